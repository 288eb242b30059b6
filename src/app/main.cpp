#include "TFrmSplash.h"
#include "TLumoApplication.h"
#include "TLumoFileArgument.h"
#include "TLumoLook.h"
#include "TLumoScreenshot.h"
#include "TMVInstanceManager.h"
#include "TViewMain.h"
#include "TViewMainController.h"
#include "TViewMainWorkspace.h"

#include <MVFormat.h>
#include <base/MVIcons.h>
#include <base/MVWindows.h>
#include <TMVApplication.h>
#include <security/TMVSecretStore.h>
#include <TMVFWDBConnection.h>
#include <TMVFWDBInterrupt.h>
#include <TMVSignalWatch.h>
#include <TQBFWAppFolder.h>
#include <TQBFWAppInfo.h>
#include <update/TMVAppRestart.h>
#include <update/TMVUpdateFolder.h>

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

namespace {

// A termination signal (logout, kill): every event loop ends, the modal ones
// first, and so does any loop started afterwards (a message box shown on the
// way out, or the main loop when the signal came before it started).
void LeaveEventLoops(QApplication &app)
{
    const int code = TMVSignalWatch::ExitCode();
    QCoreApplication::exit(code);
    auto *again = new QTimer(&app);
    QObject::connect(again, &QTimer::timeout, &app, [code] { QCoreApplication::exit(code); });
    again->start(50);
}

} // namespace

int main(int argc, char *argv[])
{
    // 1. The Brazilian formats, for the whole run whatever the machine says.
    MVFormat::SetDefaultFormatDate();
    TLumoApplication app(argc, argv);
    // SIGTERM, SIGINT, SIGHUP: the running statement is cancelled and the
    // program leaves its loops, closes the file and ends (TMVSignalWatch).
    TMVSignalWatch signalWatch;
    signalWatch.AddInterrupt([] { TMVFWDBInterrupt::Cancel(); });
    QObject::connect(&signalWatch, &TMVSignalWatch::Signaled, &app, [&app] { LeaveEventLoops(app); });

    // 2. The application object (it also reads "/usuario" and "/senha").
    TMVApplication &lumo = TMVApplication::GetInstance();
    // 3. The connection registry exists before any window.
    TMVFWDBConnection::GetInstance();
    // 4. Which product this is.
    {
        const TQBFWAppInfo info;
        lumo.SetProductKey(info.AppKeySTR());
        lumo.SetProductName(info.AppName());
    }
    // A server database's password is stored protected.
    TMVSecretStore::ServeDatabaseLogin();
    // No display name: the window manager would append it to every window's
    // title ("MERIDOV LUMO (1.6.9.0) — MERIDOV LUMO").
    QApplication::setApplicationName(lumo.ProductKey());
    QApplication::setApplicationVersion(lumo.ProductVersion());
    // The desktop entry the program belongs to (its icon and name on Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral(LUMO_APP_ID));
    TLumoLook::Apply(app);
    TLumoLook::LoadQtTranslations(app);

    // The file of a double click: a working file or a backup.
    const QStringList parameters = QApplication::arguments().mid(1);
    const TLumoFileArgument file = TLumoFileArgument::FromParameters(parameters);

    // 5. One instance per application folder, unless the user wants another;
    // the one that stays opens the file this one was given.
    TMVInstanceManager instance(QFileInfo(QApplication::applicationFilePath()).fileName(), TQBFWAppFolder::Path());
    if (instance.InstanceAlredyActive()) {
        const auto answer = MVWindows::MessageBox(nullptr, TMVInstanceManager::GetMsgAlert(lumo.ProductName()),
                                                  TMVInstanceManager::GetTitleAlert(), QMessageBox::NoIcon,
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            instance.ReloadInstance(file.Path());
            return 0;
        }
    }

    // What an update of this folder left: the replaced files' "*.old" and the
    // staging folder, or the undoing of one that ended halfway.
    TMVUpdateFolder::RemoverSobrasDe(QFileInfo(QApplication::applicationFilePath()).absolutePath());

    // 6. The icon the window manager and the task bar show.
    QApplication::setWindowIcon(MVIcons::Icon(QStringLiteral("aplicativo")));

    // 7. The splash, painted before the windows are built.
    TFrmSplash splash;
    splash.show();
    QApplication::processEvents();

    // 8. The main window and its controller.
    TViewMainWorkspace workspace(TLumoFileArgument::DatabaseParameters(parameters));
    TViewMain window;
    TViewMainController controller(&window, &workspace);
    if (file.Kind() == TLumoFileArgument::TKind::Backup)
        controller.SetBackupInicial(file.Path());
    QObject::connect(&instance, &TMVInstanceManager::RaiseRequested, &window, &TViewMain::BringToFront);
    QObject::connect(&instance, &TMVInstanceManager::OpenRequested, &controller,
                     &TViewMainController::AbrirArquivoInformado);
    // Before showing: showing may already run the first activation, which
    // can wait on a message for the user.
    TLumoScreenshot::ScheduleIfAsked(&window);

    // 9. Away with the splash before the window shows: its first activation
    // may ask the user something, and a splash that stays on top would
    // cover that question.
    splash.close();
    window.ShowMaximizedAtTopLeft();

    // 10. The message loop; the window's first activation opens the database.
    // The registry releases itself with the application object.
    const int result = QApplication::exec();
    // The file is closed before the process ends: the engine's own clean-up
    // at exit may otherwise wait on a connection still attached.
    workspace.FecharBancoDados();
    TMVFWDBConnection::GetInstance().DisconnectAll();
    // After an update the new program starts once this one let go of the
    // folder, so it does not find this one still running.
    if (TMVAppRestart::Pedido()) {
        instance.Liberar();
        TMVAppRestart::IniciarSePedido();
    }
    return TMVSignalWatch::Terminating() ? TMVSignalWatch::ExitCode() : result;
}
