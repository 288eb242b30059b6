#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;
class TMVEditDigitos;

// A municipality: its IBGE code (digits), a search button (F3 in the code)
// that opens the municipality look-up, and the name and state shown
// read-only beside it ("?" when no municipality has that code), refreshed
// when the code is left, chosen or set.
class TMVEditMunicipio : public QWidget
{
    Q_OBJECT

public:
    explicit TMVEditMunicipio(QWidget *parent = nullptr);

    // 0 when empty.
    int Codigo() const;
    void SetCodigo(int codigo);
    QString Nome() const;
    QString UF() const;

    TMVEditDigitos *EdCodigo() const { return FEdCodigo; }
    QToolButton *BtnPesquisar() const { return FBtnPesquisar; }
    QLineEdit *EdNome() const { return FEdNome; }
    QLineEdit *EdUF() const { return FEdUF; }

    // Runs the look-up; the code chosen (if any) comes in.
    void Pesquisar();
    void Atualizar();
    // The look-up used by Pesquisar (by default TPesquisa::Pesquisa_Municipio).
    using TFuncaoPesquisa = std::function<QString(QWidget *parent)>;
    static void SetPesquisa(TFuncaoPesquisa pesquisa);

signals:
    void Alterado();

private:
    TMVEditDigitos *FEdCodigo = nullptr;
    QToolButton *FBtnPesquisar = nullptr;
    QLineEdit *FEdNome = nullptr;
    QLineEdit *FEdUF = nullptr;
    int FUltimo = -1;
};
