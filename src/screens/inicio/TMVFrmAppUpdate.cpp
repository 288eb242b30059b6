#include "TMVFrmAppUpdate.h"

#include <EMVException.h>
#include <MVEnvironment.h>
#include <TMVApplication.h>
#include <base/MVWindows.h>
#include <base/TMVFrmAguarde.h>
#include <update/TMVAppUpdateCheck.h>

#include <QFutureWatcher>
#include <QPointer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

void TMVFrmAppUpdate::Informar(QWidget *parent, const TMVAppUpdateResult &resultado)
{
    const QString nl = MVEnvironment::NewLine();
    const TMVApplication &app = TMVApplication::GetInstance();
    MVWindows::MessageBox(parent,
                          QStringLiteral("Uma  nova versão está disponível") + nl + nl + QStringLiteral("Versão atual: ")
                              + app.ProductVersion() + nl + QStringLiteral("Nova versão: ") + resultado.Versao + nl + nl
                              + QStringLiteral("A página de download será aberta para que você instale a nova versão."),
                          QStringLiteral("Atualização automática ") + app.ProductName(), QMessageBox::Information);
    MVWindows::AbrirNoDesktop(parent, QUrl(resultado.Pagina), QStringLiteral("da página de download"));
}

void TMVFrmAppUpdate::ExecutarSilencioso(QWidget *parent)
{
    auto check = std::make_shared<TMVAppUpdateCheck>();
    auto *watcher = new QFutureWatcher<TMVAppUpdateResult>(parent);
    QPointer<QWidget> janela(parent);
    QObject::connect(watcher, &QFutureWatcher<TMVAppUpdateResult>::finished, watcher, [watcher, janela] {
        const TMVAppUpdateResult resultado = watcher->result();
        watcher->deleteLater();
        if (janela && resultado.Kind != TMVAppUpdateResult::TKind::Nothing)
            Informar(janela, resultado);
    });
    watcher->setFuture(QtConcurrent::run([check] { return check->Execute(); }));
}

void TMVFrmAppUpdate::Executar(QWidget *parent)
{
    TMVAppUpdateCheck check;
    TMVAppUpdateResult resultado;
    try {
        TMVFrmAguarde::Executar(parent, QStringLiteral("Verificando se há uma nova versão..."),
                                [&check, &resultado](const std::atomic_bool &cancelar) {
                                    check.SetCancelFlag(&cancelar);
                                    resultado = check.Execute();
                                    if (cancelar)
                                        throw EMVCanceled(QStringLiteral("Operação cancelada pelo usuário."));
                                });
    } catch (const EMVException &) {
        return;
    }
    if (resultado.Kind == TMVAppUpdateResult::TKind::Nothing) {
        MVWindows::MessageBox(parent, QStringLiteral("Não há novas versões disponíveis."),
                              QStringLiteral("Atualização automática ") + TMVApplication::GetInstance().ProductName(),
                              QMessageBox::Information);
        return;
    }
    Informar(parent, resultado);
}
