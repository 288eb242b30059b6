#pragma once

#include <QSplashScreen>

// The start-up picture: a borderless window in front of the others, the
// size of its picture, centred in the work area, painted at once.
class TFrmSplash : public QSplashScreen
{
    Q_OBJECT

public:
    TFrmSplash();

    static QPixmap Picture();
};
