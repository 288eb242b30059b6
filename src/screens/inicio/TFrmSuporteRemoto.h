#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Suporte Remoto": the path of the remote-access tool and "Continuar >",
// which downloads the tool when it is missing (asking first; through the
// proxy of the options), refuses a file without the maker's signature
// (deleting one it has just downloaded) and starts it. Every failure is
// shown titled "Erro" and the dialog stays.
class TFrmSuporteRemoto : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmSuporteRemoto(QWidget *parent = nullptr);

    QLineEdit *EdCaminho() const { return FEdCaminho; }
    QPushButton *BtnContinuar() const { return FBtnContinuar; }

    // What "Continuar >" does: true when the tool was started.
    bool Continuar();

private:
    QLineEdit *FEdCaminho = nullptr;
    QPushButton *FBtnContinuar = nullptr;
};
