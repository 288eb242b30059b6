/*
 * Plays the second process of the single-instance tests. The folder and mode come from the command
 * line, the manager is asked once whether another instance is active, and the mode decides what
 * follows. The parent learns the outcome from the exit code and, in hold mode, from lines on
 * standard output.
 */
#include "InstanceChild.h"

#include <TMVInstanceManager.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

int InstanceChild::Run(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // argv[1] is the switch, so folder and mode need at least four arguments.
    if (argc < 4)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QByteArray mode = argv[3];
    TMVInstanceManager manager(QStringLiteral("LUMO"), folder);
    const bool active = manager.InstanceAlredyActive();

    if (mode == "reload") {
        if (!active)
            return 0;
        const QString file = argc > 4 ? QString::fromUtf8(argv[4]) : QString();
        return manager.ReloadInstance(file) ? 10 : 11;
    }
    if (mode == "hold") {
        if (active)
            return 12;
        QObject::connect(&manager, &TMVInstanceManager::RaiseRequested, [] {
            std::fputs("raised\n", stdout);
            // Output to a pipe is buffered, so without the flush the waiting parent would not see
            // the line in time.
            std::fflush(stdout);
        });
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, &app, [&app] {
            char buffer[64];
            // Zero means the parent closed its end and a negative value a failed read; the bytes
            // themselves are ignored.
            if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
                app.quit();
        });
        QTimer::singleShot(60000, &app, &QCoreApplication::quit); // never outlive a broken test
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        return app.exec();
    }
    return 2;
}
