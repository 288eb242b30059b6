/*
 * Asks for a path and runs one sequence on it: the file must exist or be downloaded, then pass the
 * signature check, then it is started. Continuar() holds the sequence in a single try block, so a
 * step that fails with an exception skips the later ones and the program is not started. Its
 * result decides whether the window closes.
 */
#include "TFrmSuporteRemoto.h"

#include <EMVException.h>
#include <MVEnvironment.h>
#include <TMVFWProxySettings.h>
#include <base/MVWindows.h>
#include <base/TMVFrmAguarde.h>
#include <update/TMVFWSignedDownload.h>
#include <update/TSuporteRemoto.h>

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmSuporteRemoto::TFrmSuporteRemoto(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmSuporteRemoto"));
    setWindowTitle(QStringLiteral("Suporte Remoto"));
    // The dialog deletes itself when closed, so it must be created with new, and pointers to it
    // end with the closing.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    auto *texto = new QLabel(QStringLiteral("O aplicativo de acesso remoto permite que o suporte técnico veja a sua tela "
                                            "para ajudá-lo. Ele só é iniciado quando traz a assinatura digital do "
                                            "fabricante."),
                             this);
    texto->setWordWrap(true);
    layout->addWidget(texto);
    auto *rotulo = new QLabel(QStringLiteral("&Aplicativo de acesso remoto:"), this);
    FEdCaminho = new QLineEdit(TSuporteRemoto::CaminhoPadrao(), this);
    FEdCaminho->setObjectName(QStringLiteral("edCaminho"));
    rotulo->setBuddy(FEdCaminho);
    layout->addWidget(rotulo);
    layout->addWidget(FEdCaminho);
    layout->addStretch(1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    FBtnContinuar = new QPushButton(QStringLiteral("C&ontinuar >"), this);
    FBtnContinuar->setObjectName(QStringLiteral("btnContinuar"));
    FBtnContinuar->setDefault(true);
    auto *cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    botoes->addWidget(FBtnContinuar);
    botoes->addWidget(cancelar);
    layout->addLayout(botoes);
    connect(FBtnContinuar, &QPushButton::clicked, this, [this] {
        // Only a started tool closes the window; after a refusal or an error the path can be
        // corrected and tried again.
        if (Continuar())
            accept();
    });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 200);
}

bool TFrmSuporteRemoto::Continuar()
{
    const QString caminho = FEdCaminho->text().trimmed();
    // Tells a file fetched in this call from one that was already on the disk: only the former may
    // be deleted when its signature fails.
    bool baixado = false;
    try {
        if (!QFileInfo(caminho).isFile()) {
            const QString nl = MVEnvironment::NewLine();
            if (!MVWindows::Pergunta(this,
                                     QStringLiteral("O Aplicativo de Acesso Remoto ") + caminho
                                         + QStringLiteral(" não foi encontrado.") + nl + nl
                                         + QStringLiteral("Deseja fazer o Download ?"),
                                     QStringLiteral("Atenção")))
                return false;
            // The task below captures the proxy and the path by reference, so both must live until
            // Executar() returns.
            const TMVFWProxy proxy = TMVFWProxySettings::FromOptions();
            TMVFrmAguarde::Executar(this, QStringLiteral("Fazendo o download do aplicativo de acesso remoto..."),
                                    [&caminho, &proxy](const std::atomic_bool &cancelar) {
                                        // The address of the cancel flag goes with the two limits,
                                        // so the download can look at it while it runs.
                                        TSuporteRemoto::Baixar(caminho, proxy, {10000, 30000, &cancelar});
                                    });
            baixado = true;
        }
        // A file that already existed goes through the same check as a downloaded one, at each
        // attempt. Nothing may come between this check and Iniciar() that changes the file.
        if (!TSuporteRemoto::AssinaturaValida(caminho)) {
            if (baixado) {
                QFile::remove(caminho);
                // The signature file lies beside the program under the same name plus ".sig" and
                // is removed with it.
                QFile::remove(caminho + QStringLiteral(".sig"));
            }
            // The text from Refused() may say that the file was deleted. For a file the user
            // already had, that ending becomes a plain full stop, since it stays on the disk. The
            // replacement depends on the exact wording " e foi excluído.".
            throw EMVException(TMVFWSignedDownload::Refused(QFileInfo(caminho).fileName()).replace(
                QStringLiteral(" e foi excluído."), baixado ? QStringLiteral(" e foi excluído.") : QStringLiteral(".")));
        }
        TSuporteRemoto::Iniciar(caminho);
    } catch (const EMVCanceled &) {
        // Cancelling is the user's choice, so it shows no message.
        return false;
    } catch (const EMVException &e) {
        MVWindows::MessageBox(this, e.message(), QStringLiteral("Erro"), QMessageBox::Warning);
        return false;
    }
    return true;
}
