#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QSpinBox;
class TOpcoesEdicao;

// Options page "Servidor Proxy": "Ativar Proxy" and the server, port, user
// and password (masked) of the proxy the downloads and cloud calls go
// through. The four fields are enabled only while the box is ticked; their
// values stay when it is unticked.
class TQBFWFrmOpcaoProxy : public QWidget
{
    Q_OBJECT

public:
    explicit TQBFWFrmOpcaoProxy(TOpcoesEdicao &edicao, QWidget *parent = nullptr);

    void Mostrar();
    void Ler();

    QCheckBox *CkAtivar() const { return FCkAtivar; }
    QLineEdit *EdServidor() const { return FEdServidor; }
    QSpinBox *EdPorta() const { return FEdPorta; }
    QLineEdit *EdUsuario() const { return FEdUsuario; }
    QLineEdit *EdSenha() const { return FEdSenha; }

private:
    void Habilitar();

    TOpcoesEdicao &FEdicao;
    QCheckBox *FCkAtivar = nullptr;
    QLineEdit *FEdServidor = nullptr;
    QSpinBox *FEdPorta = nullptr;
    QLineEdit *FEdUsuario = nullptr;
    QLineEdit *FEdSenha = nullptr;
};
