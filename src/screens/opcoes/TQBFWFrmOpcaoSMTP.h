#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TOpcaoSMTPModel;
class TOpcoesEdicao;

// Options page "Servidor SMTP": "Habilitar SMTP", the server, port, account
// (password masked) and connection type ("Nenhum", "SSL", "TLS"), the
// sender's name and address, and "Testar Configurações da Conta...", which
// sends a test message with the values typed (not yet saved). Unticking
// "Habilitar SMTP" clears the seven fields.
class TQBFWFrmOpcaoSMTP : public QWidget
{
    Q_OBJECT

public:
    explicit TQBFWFrmOpcaoSMTP(TOpcoesEdicao &edicao, QWidget *parent = nullptr);

    void Mostrar();
    void Ler();
    // The values typed, as a settings row.
    TOpcaoSMTPModel Valores() const;
    void Testar();

    QCheckBox *CkHabilitar() const { return FCkHabilitar; }
    QLineEdit *EdServidor() const { return FEdServidor; }
    QSpinBox *EdPorta() const { return FEdPorta; }
    QLineEdit *EdUsuario() const { return FEdUsuario; }
    QLineEdit *EdSenha() const { return FEdSenha; }
    QComboBox *CbTipoConexao() const { return FCbTipoConexao; }
    QLineEdit *EdNome() const { return FEdNome; }
    QLineEdit *EdEmail() const { return FEdEmail; }
    QPushButton *BtnTestar() const { return FBtnTestar; }

private:
    void AoMarcar();
    void Habilitar();

    TOpcoesEdicao &FEdicao;
    QCheckBox *FCkHabilitar = nullptr;
    QLineEdit *FEdServidor = nullptr;
    QSpinBox *FEdPorta = nullptr;
    QLineEdit *FEdUsuario = nullptr;
    QLineEdit *FEdSenha = nullptr;
    QComboBox *FCbTipoConexao = nullptr;
    QLineEdit *FEdNome = nullptr;
    QLineEdit *FEdEmail = nullptr;
    QPushButton *FBtnTestar = nullptr;
};
