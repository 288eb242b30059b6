#pragma once

#include "TMVfrmForm.h"

class QPushButton;
class QVBoxLayout;
class QHBoxLayout;

// A dialog with "&OK" (accepts) and "&Cancelar" (rejects) at the bottom right,
// centred on the window that opened it. Subclasses put their fields in
// ClientLayout() and may add buttons to ButtonLayout() on the left of OK.
class TMVfrmDialog : public TMVfrmForm
{
    Q_OBJECT

public:
    explicit TMVfrmDialog(QWidget *parent = nullptr);

    QPushButton *BtnOK() const { return FBtnOK; }
    QPushButton *BtnCancelar() const { return FBtnCancelar; }

protected:
    QVBoxLayout *ClientLayout() const { return FClientLayout; }
    QHBoxLayout *ButtonLayout() const { return FButtonLayout; }
    QVBoxLayout *RootLayout() const { return FRootLayout; }

private:
    QVBoxLayout *FRootLayout = nullptr;
    QVBoxLayout *FClientLayout = nullptr;
    QHBoxLayout *FButtonLayout = nullptr;
    QPushButton *FBtnOK = nullptr;
    QPushButton *FBtnCancelar = nullptr;
};
