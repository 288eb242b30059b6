#pragma once

#include <QWidget>

class QLabel;

// A panel of the main window's status bar: an icon and a text, the panel
// 35 pixels wider than its text.
class TLumoStatusPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ExtraWidth = 35;

    TLumoStatusPanel(const QString &iconName, QWidget *parent = nullptr);

    void SetText(const QString &text);
    QString Text() const;

private:
    QLabel *FIcon = nullptr;
    QLabel *FText = nullptr;
};
