/*
 * Lists the providers of one operator, under a standing notice about the regulator's register, and
 * answers the list's actions. The constructor first prepares the filing history that the situation
 * column draws on, then sets up the query, then adds the notices below the grid. Editing and
 * deleting start from the current row's key. Storing, deleting or importing is followed by a
 * reload.
 */
#include "TfrmPrestadorView.h"

#include <importacao/TFrmImportaPrestador.h>
#include <relatorio/TFrmRelPrestador.h>

#include "TfrmPrestador.h"

#include <EMVException.h>
#include <TMVApplication.h>
#include <base/MVIcons.h>
#include <base/MVWindows.h>
#include <historico/TfrmRemessaPreparo.h>
#include <lista/TMVListaModel.h>
#include <pesquisa/TMVFrmDBLocate.h>
#include <prestador/TPrestadorCadastro.h>
#include <prestador/TPrestadorDAL.h>
#include <prestador/TPrestadorLista.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

TfrmPrestadorView::TfrmPrestadorView(QWidget *parent)
    : TMVFrmLista(parent)
{
    setWindowTitle(QStringLiteral("Prestadores Serviço"));
    const QString operadora = TMVApplication::GetInstance().GetVarText(QStringLiteral("Operadora_ID"));
    // The situation column reads the filing history's rows. When they cannot
    // be made the list still opens (a file that cannot be read says so in
    // the list itself), and the notice below tells what the column lacks.
    QString semSituacao;
    try {
        // Has to run before Configurar, so that the query finds the rows already made. A failure
        // is kept as text, because the area for it is filled further down.
        TfrmRemessaPreparo::Executar(this, operadora);
    } catch (const EMVException &erro) {
        semSituacao = QStringLiteral("A coluna \"Situação na ANS\" não inclui a última geração: ") + erro.message();
    }
    Configurar(TPrestadorLista::Prestadores(operadora),
               TAcoes(acNovo) | acEditar | acExcluir | acLocalizar | acFiltrar | acImportar | acImprimir);
    SetSelecaoMultipla(true);

    auto *aviso = new QWidget(this);
    auto *layout = new QHBoxLayout(aviso);
    layout->setContentsMargins(2, 4, 2, 2);
    auto *icone = new QLabel(aviso);
    icone->setPixmap(MVIcons::Pixmap(QStringLiteral("aviso"), 24));
    icone->setAlignment(Qt::AlignTop);
    auto *texto = new QLabel(
        QStringLiteral("Este cadastro deve espelhar (ser idêntico) ao cadastro de Prestadores junto a ANS. Ele não é "
                       "obrigatório, porém é necessário para que seja possível aprimorar as validações. Caso o mesmo não "
                       "seja preenchido, alguns erros poderão ser reportados diretamente pela ANS após o processamento "
                       "dos arquivos."),
        aviso);
    texto->setObjectName(QStringLiteral("lblAviso"));
    texto->setWordWrap(true);
    layout->addWidget(icone);
    // The stretch gives the text all the width the icon leaves, so it wraps over as few lines as
    // possible.
    layout->addWidget(texto, 1);
    AreaInferior()->addWidget(aviso);
    if (!semSituacao.isEmpty()) {
        // Only the first line of the message is shown. Text without a line break comes back from
        // split as a single piece, so first() always has something to return.
        auto *falha = new QLabel(semSituacao.split(QStringLiteral("\r\n")).first(), this);
        falha->setObjectName(QStringLiteral("lblSemSituacao"));
        falha->setWordWrap(true);
        AreaInferior()->addWidget(falha);
    }
}

void TfrmPrestadorView::Novo()
{
    AbrirEditor(0);
}

void TfrmPrestadorView::Editar()
{
    AbrirEditor(ChaveAtual().toInt());
}

void TfrmPrestadorView::AbrirEditor(int prestadorId)
{
    auto *editor = new TfrmPrestador(prestadorId, this);
    // The editor must survive its own closing, since the stored key is read from it. For a new
    // provider this is how the reload learns which row to go to.
    editor->SetFreeOnExit(false);
    const bool salvo = MVWindows::ExecModal(editor) == MVWindows::mrOK;
    const int salvoId = editor->Prestador().Prestador_ID();
    delete editor;
    if (salvo)
        Recarregar(salvoId);
    Grade()->setFocus();
}

void TfrmPrestadorView::Excluir()
{
    const int prestadorId = ChaveAtual().toInt();
    const QString motivo = TPrestadorCadastro::MotivoParaNaoExcluir(prestadorId);
    // An empty reason means the provider may be deleted. Any other text is shown as it is and ends
    // the action before the confirmation.
    if (!motivo.isEmpty()) {
        MVWindows::Aviso(this, motivo);
        return;
    }
    // The whole provider is needed for the wording of the question. If it can no longer be found,
    // nothing is asked or deleted.
    const auto prestador = TPrestadorDAL().Find(prestadorId);
    if (!prestador)
        return;
    if (!MVWindows::Pergunta(this, TPrestadorCadastro::ConfirmacaoExclusao(*prestador), QStringLiteral("Excluir")))
        return;
    TPrestadorCadastro::Excluir(prestadorId);
    Recarregar();
}

void TfrmPrestadorView::Localizar()
{
    // The search works on this list's own model and grid, and its result is not read here, so the
    // dialog needs no handling after it closes, unlike the editor above.
    MVWindows::ExecModal(new TMVFrmDBLocate(Model(), Grade(), QStringLiteral("RazaoSocial"), QString(), this));
    Grade()->setFocus();
}

void TfrmPrestadorView::Importar()
{
    // The list shows what the import wrote once the wizard ends well.
    if (MVWindows::ExecModal(new TFrmImportaPrestador(this)) == MVWindows::mrOK)
        Recarregar();
    Grade()->setFocus();
}

void TfrmPrestadorView::Imprimir()
{
    MVWindows::ExecModal(new TFrmRelPrestador(this));
}
