#pragma once

#include "TMVfrmDialogWH.h"

class QPlainTextEdit;
class QPushButton;

// The window of an error the program has no answer for: what it means for
// the user's work, what to send to support, and the error's text (read-only,
// with a button that copies it). "&OK" would mail the report and stays
// disabled: no mail client is handed to it in this build; "&Cancelar" closes
// and has the focus.
class TMVFrmGlobalError : public TMVfrmDialogWH
{
    Q_OBJECT

public:
    explicit TMVFrmGlobalError(const QString &erro, QWidget *parent = nullptr);

    QPlainTextEdit *Memo() const { return FMemo; }
    QPushButton *BtnCopiar() const { return FBtnCopiar; }
    // Puts the error's text on the clipboard.
    void Copiar();

    // Shows the window modally for the error's text.
    static void Mostrar(const QString &erro, QWidget *parent = nullptr);

    static QString Titulo();
    static QString LinhaSuporte();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPlainTextEdit *FMemo = nullptr;
    QPushButton *FBtnCopiar = nullptr;
};
