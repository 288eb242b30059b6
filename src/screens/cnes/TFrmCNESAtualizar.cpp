#include "TFrmCNESAtualizar.h"

#include "TfrmCNESImportarView.h"
#include "base/MVWindows.h"

#include <EMVException.h>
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
    disconnect(BtnCancelar(), nullptr, this, nullptr);
    connect(BtnCancelar(), &QPushButton::clicked, this, &TFrmCNESAtualizar::Cancelar);
}

void TFrmCNESAtualizar::Cancelar()
{
    if (!MVWindows::Pergunta(this, CancelTextMsg(), QStringLiteral("Cancelar"), QMessageBox::No))
        return;
    BtnCancelar()->setEnabled(false);
    FCancelar = true;
}

void TFrmCNESAtualizar::showEvent(QShowEvent *event)
{
    TMVFrmProgress::showEvent(event);
    if (FIniciado)
        return;
    FIniciado = true;
    QTimer::singleShot(50, this, &TFrmCNESAtualizar::Executar);
}

void TFrmCNESAtualizar::Executar()
{
    const TQBFWOutcome conexao = TCNESConnection::ConectarCNES();
    if (!conexao.Ok) {
        FMensagem = conexao.Message;
        FFalhou = true;
        accept();
        return;
    }
    TImportaCNES importa(QString::fromLatin1(TCNESConnection::TableName), TCNESConnection::Database());
    importa.SetResolvedorConflito([this](const QList<TCNESLinhaConflito> &linhas) {
        return TfrmCNESImportarView::Perguntar(this, linhas);
    });
    importa.AddObserver(this);
    try {
        FSucesso = importa.Executar(FArquivo);
        FMensagem = importa.MSGErro();
        FRegistrosGravados = importa.RegistrosGravados();
    } catch (const EMVException &e) {
        FMensagem = e.message();
        FFalhou = true;
    }
    importa.DeleteObserver(this);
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
    if (!janela.Mensagem().isEmpty())
        MVWindows::MessageBox(parent, janela.Mensagem(), Titulo(),
                              janela.FFalhou ? QMessageBox::Critical
                                             : (janela.Sucesso() ? QMessageBox::Information : QMessageBox::Warning));
    return janela.Sucesso();
}
