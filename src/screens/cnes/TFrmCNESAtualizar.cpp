/*
 * Runs one CNES import behind a modal progress window and tells the user how it ended. The static
 * Atualizar chooses the file and shows the window, whose first showEvent schedules Executar.
 * Executar connects, passes the import to TMVSegundoPlano and leaves the outcome in the window's
 * fields, which are read only after exec() returns. An extract refused as too old can be run again
 * in a second window with the force flag set.
 */
#include "TFrmCNESAtualizar.h"

#include "TfrmCNESImportarView.h"
#include "base/MVWindows.h"
#include "base/TMVSegundoPlano.h"

#include <EMVException.h>
#include <MVEnvironment.h>
#include <TQBFWAppFolder.h>
#include <cnes/TCNESConnection.h>
#include <cnes/TImportaCNES.h>

#include <QPushButton>
#include <QTimer>

TFrmCNESAtualizar::TFrmCNESAtualizar(const QString &arquivo, QWidget *parent)
    : TMVFrmProgress(parent), FArquivo(arquivo)
{
    setObjectName(QStringLiteral("frmCNESAtualizar"));
    SetFreeOnExit(false);
    SetCaption(QStringLiteral("Atualizando CNES"));
    SetHeaderText(QStringLiteral("Atualizando CNES"));
    SetText(QStringLiteral("Registros Atualizados:"));
    SetShowVarText(true);
    // Drops the connections the base class made from this button to the window, so a click runs
    // just Cancelar and its question.
    disconnect(BtnCancelar(), nullptr, this, nullptr);
    connect(BtnCancelar(), &QPushButton::clicked, this, &TFrmCNESAtualizar::Cancelar);
}

void TFrmCNESAtualizar::Cancelar()
{
    if (!MVWindows::Pergunta(this, CancelTextMsg(), QStringLiteral("Cancelar"), QMessageBox::No))
        return;
    BtnCancelar()->setEnabled(false);
    // Set before the queries are interrupted, so that code coming back from an interrupted query
    // already finds UserCanceled() true.
    FCancelar = true;
    TMVSegundoPlano::InterromperConsultas();
}

void TFrmCNESAtualizar::showEvent(QShowEvent *event)
{
    TMVFrmProgress::showEvent(event);
    // A window can be shown more than once; the flag keeps it to a single import.
    if (FIniciado)
        return;
    FIniciado = true;
    // The short delay returns to the event loop first, so the window can be painted before the
    // connection is opened on its thread.
    QTimer::singleShot(50, this, &TFrmCNESAtualizar::Executar);
}

void TFrmCNESAtualizar::Executar()
{
    const TQBFWOutcome conexao = TCNESConnection::ConectarCNES();
    if (!conexao.Ok) {
        FMensagem = conexao.Message;
        FFalhou = true;
        // accept() only closes the window; success is told by FSucesso, which is still false here.
        accept();
        return;
    }
    try {
        const bool terminou = TMVSegundoPlano::Executar(
            [this] {
                // The register's connection of the run's thread.
                TImportaCNES importa(QString::fromLatin1(TCNESConnection::TableName), TCNESConnection::Database());
                // The question is asked on the window's thread; the run waits for the answer.
                importa.SetResolvedorConflito([this](const QList<TCNESLinhaConflito> &linhas) {
                    TCNESDecisaoConflito decisao = TCNESDecisaoConflito::Cancelar;
                    // The blocking call makes the captures by reference valid, since linhas and
                    // decisao outlive it. It would deadlock if made from the window's own thread,
                    // so the import must stay on another one.
                    QMetaObject::invokeMethod(
                        this, [this, &linhas, &decisao] { decisao = TfrmCNESImportarView::Perguntar(this, linhas); },
                        Qt::BlockingQueuedConnection);
                    return decisao;
                });
                importa.AddObserver(this);
                FSucesso = importa.Executar(FArquivo, !FForcar);
                FMensagem = importa.MSGErro();
                FExtratoAnterior = importa.ExtratoAnterior();
                FRegistrosGravados = importa.RegistrosGravados();
            },
            {QString::fromLatin1(TCNESConnection::ConnectionName)});
        // An interrupted run counts as cancelled, whatever result it had stored before.
        if (!terminou) {
            FSucesso = false;
            FMensagem = TImportaCNES::MensagemCancelada();
        }
    } catch (const EMVException &e) {
        FMensagem = e.message();
        FFalhou = true;
    }
    accept();
}

bool TFrmCNESAtualizar::Atualizar(QWidget *parent)
{
    const QString arquivo = MVWindows::GetOpenFileName(parent, QStringLiteral("Arquivo de Atualização da CNES"),
                                                       TQBFWAppFolder::Path(),
                                                       QStringLiteral("Arquivo Texto|*.csv;*.txt"));
    if (arquivo.isEmpty())
        return false;
    return Atualizar(parent, arquivo);
}

bool TFrmCNESAtualizar::Atualizar(QWidget *parent, const QString &arquivo)
{
    TFrmCNESAtualizar janela(arquivo, parent);
    janela.setWindowModality(Qt::ApplicationModal);
    janela.exec();
    if (janela.ExtratoAnterior()) {
        if (!MVWindows::Pergunta(parent, janela.Mensagem() + MVEnvironment::NewLine(2) + PerguntaForcar(), Titulo(),
                                 QMessageBox::No))
            return false;
        // A new window is needed because FIniciado allows each one a single run.
        TFrmCNESAtualizar forcada(arquivo, parent);
        forcada.SetForcar(true);
        forcada.setWindowModality(Qt::ApplicationModal);
        forcada.exec();
        return Informar(parent, forcada);
    }
    return Informar(parent, janela);
}

bool TFrmCNESAtualizar::Informar(QWidget *parent, const TFrmCNESAtualizar &janela)
{
    // An empty message shows no box. Otherwise a failure gets the critical icon, even before
    // success is looked at.
    if (!janela.Mensagem().isEmpty())
        MVWindows::MessageBox(parent, janela.Mensagem(), Titulo(),
                              janela.FFalhou ? QMessageBox::Critical
                                             : (janela.Sucesso() ? QMessageBox::Information : QMessageBox::Warning));
    return janela.Sucesso();
}
