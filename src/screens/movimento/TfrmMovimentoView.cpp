/*
 * Shows the movements of one kind and ties the list's commands to the editor, the deletion and the
 * search. The kind, fixed at construction, picks both the rows loaded and the editor class. After
 * a stored edit or a deletion the rows are read again.
 */
#include "TfrmMovimentoView.h"

#include "TFrmBase1.h"
#include "TFrmBase2.h"
#include "TfrmLocalizaMovimento.h"

#include <EMVException.h>
#include <MVEnvironment.h>
#include <TMVApplication.h>
#include <base/MVWindows.h>
#include <lista/TMVListaModel.h>
#include <movimento/TMovimentoLista.h>

#include <QTableView>

TfrmMovimentoView::TfrmMovimentoView(TTipoMovimento tipo, QWidget *parent)
    : TMVFrmLista(parent), FTipo(tipo)
{
    setWindowTitle(QStringLiteral("Movimento"));
    // Text that is not a number gives competence 0.
    const int competencia =
        TMVApplication::GetInstance().GetVarText(QStringLiteral("OperadoraCompetencia_ID")).toInt();
    Configurar(TMovimentoLista::Movimentos(tipo, competencia),
               TAcoes(acNovo) | acEditar | acExcluir | acLocalizar | acFiltrar);
    SetMostrarPosicao(true);
}

void TfrmMovimentoView::Novo()
{
    AbrirEditor(true, 0);
}

void TfrmMovimentoView::Editar()
{
    AbrirEditor(false, ChaveAtual().toInt());
}

void TfrmMovimentoView::AbrirEditor(bool novo, int Movimento_ID)
{
    // If a constructor throws, the language releases its memory and this stays null, so the early
    // return has nothing to delete.
    TFrmMovimentoEditor *editor = nullptr;
    try {
        // Inclusion and alteration share one editor; the other kinds, exclusion and plan linking,
        // use the second.
        if (FTipo == TTipoMovimento::mvInclusao || FTipo == TTipoMovimento::mvAlteracao)
            editor = new TFrmBase1(FTipo, novo, Movimento_ID, this);
        else
            editor = new TFrmBase2(FTipo, novo, Movimento_ID, this);
    } catch (const EMVException &e) {
        // Deleted meanwhile (another window or program): the list follows.
        MVWindows::Aviso(this, e.message());
        Recarregar();
        return;
    }
    // The editor must outlive ExecModal because its movement is read afterwards; that is why it is
    // deleted by hand here.
    editor->SetFreeOnExit(false);
    const bool salvo = MVWindows::ExecModal(editor) == MVWindows::mrOK;
    // Read before the delete. A new movement was opened with 0, so only the editor can tell which
    // id to pass to the reload.
    const int salvoId = editor->Movimento().Movimento_ID();
    delete editor;
    if (salvo)
        Recarregar(salvoId);
    Grade()->setFocus();
}

void TfrmMovimentoView::Excluir()
{
    // Key and description are taken from the current row before the question opens, so what is
    // confirmed is what gets deleted.
    const int movimento = ChaveAtual().toInt();
    const QString pergunta = TMovimentoLista::ConfirmacaoExclusao(
        ValorAtual(QStringLiteral("CNPJCPF")).toString().trimmed(),
        ValorAtual(QStringLiteral("RAZAOSOCIAL")).toString().trimmed(), ValorAtual(QStringLiteral("CNES")).toString().trimmed(),
        ValorAtual(QStringLiteral("MUNICIPIO_ID")).toString());
    if (!MVWindows::Pergunta(this, pergunta, TMovimentoLista::TituloExclusao()))
        return;
    try {
        TMovimentoLista::Excluir(movimento);
    } catch (const EMVException &e) {
        MVWindows::MessageBox(this, QStringLiteral("Não foi possível excluir o movimento.") + MVEnvironment::NewLine()
                                        + e.message(),
                              QStringLiteral("Erro"), QMessageBox::Critical);
        return;
    }
    Recarregar();
    Grade()->setFocus();
}

void TfrmMovimentoView::Localizar()
{
    // The callback captures this view, which is fine as the dialog is deleted before the method
    // returns.
    auto *dialogo = new TfrmLocalizaMovimento(
        [this](const QString &coluna, const QString &texto) {
            const int linha = Model()->Localizar(coluna, texto, false, true);
            // Row 0 is a valid match; only a negative number means nothing was found, and then the
            // selection stays where it was.
            if (linha < 0)
                return false;
            SelecionarLinha(linha);
            return true;
        },
        this);
    dialogo->SetFreeOnExit(false);
    MVWindows::ExecModal(dialogo);
    delete dialogo;
    Grade()->setFocus();
}
