/*
 * Looks for a newer version and leads the user to it. ExecutarSilencioso() checks in the
 * background and speaks only when something was found; Executar() checks behind a wait window and
 * also reports that nothing is new. Both hand a find to Responder(), which opens the update
 * assistant when the program can update itself and otherwise falls back to Informar() and the
 * download page.
 */
#include "TMVFrmAppUpdate.h"

#include <EMVException.h>
#include <MVEnvironment.h>
#include <TMVApplication.h>
#include <base/MVWindows.h>
#include <base/TMVFrmAguarde.h>
#include <TMVFWProxySettings.h>
#include <update/TMVAppUpdateCheck.h>
#include <update/TMVFWSignature.h>

#include "TMVFrmAppUpdateWizard.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <QFutureWatcher>
#include <QPointer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

void TMVFrmAppUpdate::Informar(QWidget *parent, const TMVAppUpdateResult &resultado)
{
    const QString nl = MVEnvironment::NewLine();
    const TMVApplication &app = TMVApplication::GetInstance();
    // The message comes first because it announces the page that the next statement opens.
    MVWindows::MessageBox(parent,
                          QStringLiteral("Uma  nova versão está disponível") + nl + nl + QStringLiteral("Versão atual: ")
                              + app.ProductVersion() + nl + QStringLiteral("Nova versão: ") + resultado.Versao + nl + nl
                              + QStringLiteral("A página de download será aberta para que você instale a nova versão."),
                          QStringLiteral("Atualização automática ") + app.ProductName(), QMessageBox::Information);
    MVWindows::AbrirNoDesktop(parent, QUrl(resultado.Pagina), QStringLiteral("da página de download"));
}

void TMVFrmAppUpdate::Responder(QWidget *parent, const TMVAppUpdateResult &resultado)
{
    // A build without the maker's key accepts no downloaded file: it sends
    // the user to the download page, as a system install does.
    if (resultado.Kind != TMVAppUpdateResult::TKind::NewerPortable || !TMVFWSignature().HasKey()) {
        Informar(parent, resultado);
        return;
    }
    const QString executavel = QCoreApplication::applicationFilePath();
    TMVAppUpdater::TSetup setup;
    // Folder and name come from the running executable: "/apps/x/prog" gives the folder "/apps/x"
    // and the name "prog".
    setup.Pasta = QFileInfo(executavel).absolutePath();
    setup.ControlUrl = QUrl(resultado.ControlUrl);
    setup.IdAplicativo = TMVAppUpdateCheck::IdAplicativo(TMVFWFileVersionInfo());
    setup.NomeExecutavel = QFileInfo(executavel).fileName();
    setup.Proxy = TMVFWProxySettings::FromOptions();
    TMVFrmAppUpdateWizard *assistente = nullptr;
    try {
        assistente = new TMVFrmAppUpdateWizard(setup, TMVFWSignature(), parent);
    } catch (const EMVException &) {
        // If the assistant cannot be built, the user still gets the download page instead of an
        // error.
        Informar(parent, resultado);
        return;
    }
    // open() returns at once, so the assistant outlives this method and has to delete itself on
    // closing. Iniciar() comes last so that the work starts with the window already open.
    assistente->setAttribute(Qt::WA_DeleteOnClose);
    assistente->open();
    assistente->Iniciar();
}

void TMVFrmAppUpdate::ExecutarSilencioso(QWidget *parent)
{
    // Shared with the worker's lambda, because this method returns while the check may still be
    // running; a local object would be destroyed under it.
    auto check = std::make_shared<TMVAppUpdateCheck>();
    // As a child of the parent, the watcher is destroyed with it, and the handler below then does
    // not run.
    auto *watcher = new QFutureWatcher<TMVAppUpdateResult>(parent);
    QPointer<QWidget> janela(parent);
    QObject::connect(watcher, &QFutureWatcher<TMVAppUpdateResult>::finished, watcher, [watcher, janela] {
        const TMVAppUpdateResult resultado = watcher->result();
        watcher->deleteLater();
        // The pointer becomes null if the window is gone, and it is null from the start for a call
        // without a parent; in both cases a new version is not announced.
        if (janela && resultado.Kind != TMVAppUpdateResult::TKind::Nothing)
            Responder(janela, resultado);
    });
    // Connecting before setFuture() makes sure that a check which ends quickly does not finish
    // unheard.
    watcher->setFuture(QtConcurrent::run([check] { return check->Execute(); }));
}

void TMVFrmAppUpdate::Executar(QWidget *parent)
{
    TMVAppUpdateCheck check;
    TMVAppUpdateResult resultado;
    try {
        TMVFrmAguarde::Executar(parent, QStringLiteral("Verificando se há uma nova versão..."),
                                [&check, &resultado](const std::atomic_bool &cancelar) {
                                    // The flag has to be set before Execute() for the check to see
                                    // a cancellation.
                                    check.SetCancelFlag(&cancelar);
                                    resultado = check.Execute();
                                    // Execute() can return normally after a cancellation. Throwing
                                    // here keeps that result from being shown as "no new
                                    // versions".
                                    if (cancelar)
                                        throw EMVCanceled(QStringLiteral("Operação cancelada pelo usuário."));
                                });
    } catch (const EMVException &) {
        // A check that fails with an EMVException ends without a message, so the text below
        // appears only after a completed check.
        return;
    }
    if (resultado.Kind == TMVAppUpdateResult::TKind::Nothing) {
        MVWindows::MessageBox(parent, QStringLiteral("Não há novas versões disponíveis."),
                              QStringLiteral("Atualização automática ") + TMVApplication::GetInstance().ProductName(),
                              QMessageBox::Information);
        return;
    }
    Responder(parent, resultado);
}
