#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

// A municipality field: the seven-digit IBGE code, a lookup button (also F3
// in the field) and, read-only beside them, the municipality's name and
// state ("?" when no municipality has that code), refreshed as the code
// changes.
class TMVMunicipioCampo : public QWidget
{
    Q_OBJECT

public:
    // The lookup window: the chosen municipality's code as text, or "" when
    // closed without a choice.
    using TPesquisa = std::function<QString(QWidget *parent)>;

    explicit TMVMunicipioCampo(QWidget *parent = nullptr);

    void SetPesquisa(TPesquisa pesquisa) { FPesquisa = std::move(pesquisa); }

    // 0 when empty.
    int Codigo() const;
    void SetCodigo(int codigo);
    void Limpar();
    void SetReadOnly(bool readOnly);

    QLineEdit *Edit() const { return FEdit; }
    QToolButton *BotaoPesquisa() const { return FBotao; }
    QLabel *LblNome() const { return FLblNome; }
    QString NomeUF() const;

    void Pesquisar();

signals:
    // The code changed by typing or by the lookup.
    void CodigoAlterado(int codigo);
    // A municipality was chosen in the lookup window.
    void Pesquisado(int codigo);
    // The field was left (the focus went elsewhere).
    void Saiu();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void MostrarNome();

    QLineEdit *FEdit = nullptr;
    QToolButton *FBotao = nullptr;
    QLabel *FLblNome = nullptr;
    TPesquisa FPesquisa;
};
