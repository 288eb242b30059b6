/*
 * Lists the plans of one operator and answers the actions of the list window. The operator is read
 * once, in the constructor, and the same value narrows both the list query and the search dialog.
 * Editing and deleting start from the key of the current row. Storing, deleting or importing is
 * followed by a reload, while a cancelled dialog leaves the rows as they are.
 */
#include "TfrmPlanoView.h"

#include <importacao/TFrmImportaPlano.h>
#include <relatorio/TFrmRelPlano.h>

#include "TfrmLocalizarPlano.h"
#include "TfrmPlano.h"

#include <TMVApplication.h>
#include <base/MVWindows.h>
#include <lista/TMVListaModel.h>
#include <plano/TPlanoDAL.h>
#include <plano/TPlanoExclusao.h>
#include <plano/TPlanoLista.h>

#include <QTableView>

TfrmPlanoView::TfrmPlanoView(QWidget *parent)
    : TMVFrmLista(parent), FOperadoraID(TMVApplication::GetInstance().GetVarText(QStringLiteral("Operadora_ID")))
{
    setWindowTitle(QStringLiteral("Planos"));
    Configurar(TPlanoLista::Planos(FOperadoraID),
               TAcoes(acNovo) | acEditar | acExcluir | acLocalizar | acFiltrar | acImprimir | acImportar,
               TAcoes(acEditar) | acExcluir | acLocalizar | acImprimir);
}

void TfrmPlanoView::Novo()
{
    AbrirEditor(0);
}

void TfrmPlanoView::Editar()
{
    AbrirEditor(ChaveAtual().toInt());
}

void TfrmPlanoView::AbrirEditor(int planoId)
{
    auto *editor = new TfrmPlano(planoId, this);
    // With free-on-exit off the editor outlives ExecModal, so the plan's key can still be read
    // before the delete. For a new plan that key is not the 0 passed in, and Recarregar needs it.
    editor->SetFreeOnExit(false);
    const bool salvo = MVWindows::ExecModal(editor) == MVWindows::mrOK;
    const int salvoId = editor->Plano().Plano_ID();
    delete editor;
    if (salvo)
        Recarregar(salvoId);
    Grade()->setFocus();
}

void TfrmPlanoView::Excluir()
{
    const int planoId = ChaveAtual().toInt();
    TPlanoExclusao exclusao;
    // An obstacle ends the deletion before any question is asked, so the user never confirms
    // something that is then refused.
    const TPlanoMensagem impedimento = exclusao.Impedimento(planoId);
    if (!impedimento.Vazia()) {
        MVWindows::MessageBox(this, impedimento.Texto, impedimento.Titulo, QMessageBox::Warning);
        return;
    }
    TPlanoModel plano;
    if (!TPlanoDAL().Find(plano, planoId))
        return;
    const TPlanoMensagem pergunta = TPlanoExclusao::Pergunta(plano);
    if (!MVWindows::Pergunta(this, pergunta.Texto, pergunta.Titulo))
        return;
    exclusao.Excluir(planoId);
    Recarregar();
}

void TfrmPlanoView::Localizar()
{
    auto *dialogo = new TfrmLocalizarPlano(FOperadoraID, this);
    dialogo->SetFreeOnExit(false);
    if (MVWindows::ExecModal(dialogo) == MVWindows::mrOK) {
        const int linha = Model()->LinhaDaChave(dialogo->PlanoEncontrado());
        if (linha < 0) {
            // Found in the file but left out by the filter: shown again without it.
            LimparFiltro();
            // The second lookup of the row below must run on the reloaded list, because the first
            // one gave a negative position.
            AguardarCarga();
        }
        SelecionarLinha(Model()->LinhaDaChave(dialogo->PlanoEncontrado()));
    }
    delete dialogo;
    Grade()->setFocus();
}

void TfrmPlanoView::Importar()
{
    // The list shows what the import wrote once the wizard ends well.
    if (MVWindows::ExecModal(new TFrmImportaPlano(this)) == MVWindows::mrOK)
        Recarregar();
    Grade()->setFocus();
}

void TfrmPlanoView::Imprimir()
{
    MVWindows::ExecModal(new TFrmRelPlano(this));
}
