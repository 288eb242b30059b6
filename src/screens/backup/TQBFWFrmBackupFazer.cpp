/*
 * Turns the general wizard into the one that makes a backup: it supplies the file field of the
 * first page, the check behind "Próximo" and the copy behind "Concluir". The destination is read
 * from FEdArquivo at each of these steps. FArquivoBackup is filled at the very end of a successful
 * copy, so a path in it is the sign of success that MostrarGerarBackup looks for.
 */
#include "TQBFWFrmBackupFazer.h"

#include "base/MVIcons.h"
#include "base/MVWindows.h"
#include "TQBFWFrmBackupMensagem.h"

#include <EMVException.h>
#include <TMVApplication.h>
#include <TMVBackup.h>
#include <TQBFWBackupFileChecks.h>
#include <TQBFWBackupLib.h>

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

TQBFWFrmBackupFazer::TQBFWFrmBackupFazer(QWidget *parent)
    : TQBFWFrmBackupWizard(parent)
{
    setWindowTitle(QStringLiteral("Fazer Backup"));
    setObjectName(QStringLiteral("QBFWFrmBackupFazer"));

    // Has to come first: it creates the field and the button and returns them through the two
    // members, which the lines below use.
    QWidget *campos = MontarCampoArquivo(QStringLiteral("&Informe o nome do arquivo de Backup a ser gerado"),
                                         FEdArquivo, FBtnProcurar);
    FEdArquivo->setText(TQBFWBackupFileChecks::NomeInicialBackup(TQBFWBackupLib()));
    connect(FBtnProcurar, &QToolButton::clicked, this, &TQBFWFrmBackupFazer::Procurar);

    MontarPaginas(QStringLiteral("Fazer Backup"), QStringLiteral("Informe o nome do arquivo para ser gerado o  Backup"),
                  campos, FEdArquivo, QStringLiteral("Clique no botão Concluir para gerar o backup"));
}

int TQBFWFrmBackupFazer::MostrarGerarBackup(QWidget *parent, bool mostrarResultado)
{
    auto wizard = std::make_unique<TQBFWFrmBackupFazer>(parent);
    // The unique_ptr owns the wizard, and ArquivoBackup is still read after the window closes, so
    // the window must not delete itself on exit.
    wizard->SetFreeOnExit(false);
    if (MVWindows::ExecModal(wizard.get()) != MVWindows::mrOK || wizard->ArquivoBackup().isEmpty())
        return 2;
    // The result window takes the caller's window as parent, since the wizard has already closed.
    if (mostrarResultado)
        MVWindows::ExecModal(new TQBFWFrmBackupMensagem(wizard->ArquivoOrigem(), wizard->ArquivoBackup(), parent));
    return 1;
}

QString TQBFWFrmBackupFazer::ArquivoOrigem() const
{
    return TMVApplication::GetInstance().GetVarText(QStringLiteral("nome_banco_dados"));
}

void TQBFWFrmBackupFazer::Procurar()
{
    const QString path = MVWindows::GetSaveFileName(this, windowTitle(), FEdArquivo->text().trimmed(),
                                                    TQBFWBackupLib().GetFilterBKDefault());
    // An empty path means the dialog was cancelled; the name in the field then stays.
    if (!path.isEmpty())
        FEdArquivo->setText(QDir::toNativeSeparators(path));
}

bool TQBFWFrmBackupFazer::VerificarArquivo()
{
    return AceitarVerificacao(TQBFWBackupFileChecks::VerificarArquivoBackup(FEdArquivo->text().trimmed()), FEdArquivo);
}

bool TQBFWFrmBackupFazer::ExecutarCopia(::IObserver *observer)
{
    const QString destino = FEdArquivo->text().trimmed();
    const QString erro = QStringLiteral("Erro ao gerar o Backup\r\n");
    const QString titulo = QStringLiteral("Erro ao gerar Backup");
    // The cancel exception is caught first, so stopping the copy shows no error box. Returning
    // false from a handler keeps the wizard on its last page for another try.
    try {
        TMVBackup backup(ArquivoOrigem(), TMVApplication::GetInstance().ProductKey(), destino);
        backup.AddObserver(observer);
        backup.Backup();
        // Recorded after Backup has returned, so a failed or stopped copy does not count as the
        // last backup. The folder gets a closing slash: "/dados/a.bak" is recorded as "/dados/".
        TQBFWBackupLib().SalvarDadosBackup(QFileInfo(destino).absolutePath() + QLatin1Char('/'));
    } catch (const EMVCanceled &) {
        // Stopped by the user: no file was written and the wizard stays.
        return false;
    } catch (const EMVException &e) {
        MVWindows::MessageBox(this, erro + e.message(), titulo, QMessageBox::Critical);
        return false;
    } catch (const std::exception &e) {
        MVWindows::MessageBox(this, erro + QString::fromUtf8(e.what()), titulo, QMessageBox::Critical);
        return false;
    }
    FArquivoBackup = destino;
    return true;
}
