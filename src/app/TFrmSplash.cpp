/*
 * Draws the start-up picture in code and puts the window in place. The base class takes its size
 * from the finished pixmap, so the constructor can then centre that frame in the primary screen's
 * available area, which leaves out task bars.
 */
#include "TFrmSplash.h"

#include <base/MVIcons.h>
#include <TMVApplication.h>

#include <QApplication>
#include <QPainter>
#include <QScreen>

TFrmSplash::TFrmSplash()
    : QSplashScreen(Picture(), Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint)
{
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// Runs as an argument of the base class constructor, so it must stay static. The application
// object has to exist by then, since a QPixmap is made here.
QPixmap TFrmSplash::Picture()
{
    QPixmap picture(440, 220);
    picture.fill(QColor(0x2f, 0x6f, 0xb0));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(32, 78, MVIcons::Pixmap(QStringLiteral("aplicativo"), 64));
    painter.setPen(Qt::white);
    QFont title = painter.font();
    title.setPointSize(22);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(116, 70, 300, 40), Qt::AlignLeft | Qt::AlignVCenter,
                     TMVApplication::GetInstance().ProductName());
    QFont small = painter.font();
    small.setPointSize(10);
    small.setBold(false);
    painter.setFont(small);
    painter.drawText(QRect(116, 110, 300, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Versão ") + QApplication::applicationVersion());
    painter.drawText(QRect(20, 180, 400, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Carregando..."));
    return picture;
}
