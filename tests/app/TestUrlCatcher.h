#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Receives, while it lives, what the program asks the desktop to open with
// http addresses.
class TestUrlCatcher : public QObject
{
    Q_OBJECT

public:
    TestUrlCatcher();
    ~TestUrlCatcher() override;

    QList<QUrl> Opened;

public slots:
    void open(const QUrl &url) { Opened << url; }
};
