#pragma once

#include "base/TMVfrmDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TQBFWMain;

// "Abrir do Servidor": a working file served by a Firebird server, typed
// as its server, port, path (or alias) there, user and password, with a
// connection test before opening. The password is kept protected (the
// secret store) and never shown; left blank, the stored one is used.
//
// On "Abrir" the dialog checks the fields and leaves the login set for the
// opening (the caller opens Endereco()); on "Cancelar" the login that was
// set before comes back.
class TFrmAbrirServidor : public TMVfrmDialog
{
    Q_OBJECT

public:
    TFrmAbrirServidor(TQBFWMain &main, QWidget *parent = nullptr);

    // "servidor/porta:caminho" (no "/porta" when the default one is used).
    QString Endereco() const;
    QString Resultado() const; // the text of the last connection test

    QLineEdit *EdtServidor() const { return FServidor; }
    QLineEdit *EdtPorta() const { return FPorta; }
    QLineEdit *EdtBanco() const { return FBanco; }
    QLineEdit *EdtUsuario() const { return FUsuario; }
    QLineEdit *EdtSenha() const { return FSenha; }
    QPushButton *BtnTestar() const { return FTestar; }

    void accept() override;
    void reject() override;

    // The windows' way of waiting for a server database (TQBFWMain's
    // opening and connection test): the waiting window (TMVFrmAguarde) over
    // the active window, with "&Cancelar", while the attach runs on a thread
    // of its own.
    static void InstalarEspera();

private:
    void Preencher();
    QString Falta() const;
    void AplicarLogin();
    void Testar();

    TQBFWMain &FMain;
    QLineEdit *FServidor = nullptr;
    QLineEdit *FPorta = nullptr;
    QLineEdit *FBanco = nullptr;
    QLineEdit *FUsuario = nullptr;
    QLineEdit *FSenha = nullptr;
    QPushButton *FTestar = nullptr;
    QLabel *FResultado = nullptr;
    QString FUsuarioAntes;
    QString FSenhaAntes;
};
