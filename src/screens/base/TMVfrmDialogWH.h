#pragma once

#include "TMVfrmDialog.h"

class QLabel;
class QWidget;

// A dialog with a header: a band at the top with an HTML text and a 32×32
// picture (an information icon unless set), above the fields and the
// "&OK" / "&Cancelar" buttons.
class TMVfrmDialogWH : public TMVfrmDialog
{
    Q_OBJECT

public:
    explicit TMVfrmDialogWH(QWidget *parent = nullptr);

    // Appends one line to the header text (simple HTML such as <br> and <b>).
    void SetTextHeader(const QString &text);
    void SetImageHeader(const QString &iconName);
    void SetHeaderHeight(int pixels);
    QString TextHeader() const { return FHeaderText; }

private:
    QWidget *FHeader = nullptr;
    QLabel *FHeaderLabel = nullptr;
    QLabel *FHeaderImage = nullptr;
    QString FHeaderText;
};
