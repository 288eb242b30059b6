#include "TLumoScreenshot.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

bool TLumoScreenshot::ScheduleIfAsked(QWidget *window)
{
    const QString target = qEnvironmentVariable("LUMO_SCREENSHOT");
    if (target.isEmpty())
        return false;
    bool ok = false;
    int delayMs = qEnvironmentVariableIntValue("LUMO_SCREENSHOT_DELAY_MS", &ok);
    if (!ok || delayMs < 0)
        delayMs = 1500;
    QTimer::singleShot(delayMs, window, [window, target] {
        QDir().mkpath(QFileInfo(target).absolutePath());
        bool saved = window->grab().save(target, "PNG");
        // A window in front of the main one (a message, a dialog) is saved
        // beside it, named after the window.
        int extra = 0;
        for (QWidget *other : QApplication::topLevelWidgets()) {
            if (other == window || !other->isVisible() || other->windowTitle().isEmpty())
                continue;
            const QFileInfo info(target);
            const QString name = info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
                                 + QStringLiteral("-janela%1.png").arg(++extra);
            saved = other->grab().save(name, "PNG") && saved;
        }
        QApplication::exit(saved ? 0 : 3);
    });
    return true;
}
