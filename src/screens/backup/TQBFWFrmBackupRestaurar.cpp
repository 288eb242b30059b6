/*
 * Turns the general wizard into the one that restores a backup over the database in use. It
 * supplies the file field, the check behind "Próximo" and the copy behind "Concluir". The roles
 * are the reverse of those in TQBFWFrmBackupFazer: the chosen file is the source and the
 * application's database file is the destination.
 */
#include "TQBFWFrmBackupRestaurar.h"

#include "base/MVIcons.h"
#include "base/MVWindows.h"

#include <EMVException.h>
#include <TMVApplication.h>
#include <TMVBackup.h>
#include <TQBFWBackupFileChecks.h>
#include <TQBFWBackupLib.h>

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TQBFWFrmBackupRestaurar::TQBFWFrmBackupRestaurar(QWidget *parent)
    : TQBFWFrmBackupWizard(parent)
{
    setWindowTitle(QStringLiteral("Restaurar Backup"));
    setObjectName(QStringLiteral("QBFWFrmBackupRestaurar"));

    // Creates the field and the button through the two members, so it must run before the
    // connection and before MontarPaginas. The field starts empty, as no name can be proposed
    // here.
    QWidget *campos = MontarCampoArquivo(QStringLiteral("&Nome do arquivo"), FEdArquivo, FBtnProcurar);
    connect(FBtnProcurar, &QToolButton::clicked, this, &TQBFWFrmBackupRestaurar::Procurar);

    MontarPaginas(QStringLiteral("Restaurar Backup"),
                  QStringLiteral("Escolha o nome do arquivo de Backup a ser Restaurado"), campos, FEdArquivo,
                  QStringLiteral("Clique no botão Concluir para importar os dados"));
}

int TQBFWFrmBackupRestaurar::MostrarRestaurarBackup(QWidget *parent, const QString &arquivo)
{
    auto *wizard = new TQBFWFrmBackupRestaurar(parent);
    // A given file just fills the field. The wizard still opens on the first page, and "Próximo"
    // checks the name as if it had been typed.
    if (!arquivo.isEmpty())
        wizard->EdArquivo()->setText(QDir::toNativeSeparators(arquivo));
    return MVWindows::ExecModal(wizard);
}

void TQBFWFrmBackupRestaurar::Procurar()
{
    const TQBFWBackupLib lib;
    // The search starts in the configured folder, whatever the field holds at the moment.
    const QString path = MVWindows::GetOpenFileName(this, windowTitle(), lib.GetPasta(), lib.GetFilterBKDialog());
    if (!path.isEmpty())
        FEdArquivo->setText(QDir::toNativeSeparators(path));
}

bool TQBFWFrmBackupRestaurar::VerificarArquivo()
{
    return AceitarVerificacao(TQBFWBackupFileChecks::VerificarArquivoRestaurar(FEdArquivo->text().trimmed()), FEdArquivo);
}

bool TQBFWFrmBackupRestaurar::ExecutarCopia(::IObserver *observer)
{
    const QString origem = FEdArquivo->text().trimmed();
    const TMVApplication &app = TMVApplication::GetInstance();
    // The same variable from which TQBFWFrmBackupFazer takes its source, so a restore goes to the
    // place backups are made from.
    const QString destino = app.GetVarText(QStringLiteral("nome_banco_dados"));
    const QString titulo = QStringLiteral("Erro ao Restaurar Backup");
    try {
        // Source first, destination last, with the same product key that is used to make the
        // backup.
        TMVBackup backup(origem, app.ProductKey(), destino);
        backup.AddObserver(observer);
        backup.Restore();
    } catch (const EMVCanceled &) {
        // Stopped by the user: the open file was not touched.
        return false;
    } catch (const EMVException &e) {
        // After an error the wizard stays on its last page, from where "Voltar" leads back to the
        // choice of another file.
        MVWindows::MessageBox(this, e.message(), titulo, QMessageBox::Critical);
        return false;
    } catch (const std::exception &e) {
        MVWindows::MessageBox(this, QString::fromUtf8(e.what()), titulo, QMessageBox::Critical);
        return false;
    }
    // Shown before returning, so the wizard is still open behind the message and is accepted once
    // the user has dismissed it.
    MVWindows::MessageBox(this,
                          QStringLiteral("O arquivo de backup foi restaurado com sucesso.\r\n\r\nBackup: ") + origem
                              + QStringLiteral("\r\n\r\nRestaurado: ") + destino,
                          QStringLiteral("Backup Restaurado"), QMessageBox::Information);
    return true;
}
