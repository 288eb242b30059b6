#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

// The band at the top of a wizard: the page's title in bold, what the page
// asks for below it, the wizard's picture on the right, on the colour of a
// field so that it stands apart from the page in every theme.
class TMVCabecalhoAssistente : public QWidget
{
    Q_OBJECT

public:
    TMVCabecalhoAssistente(const QString &icone, QWidget *parent);

    QLabel *Titulo() const { return FTitulo; }
    QLabel *Descricao() const { return FDescricao; }
    void Mostrar(const QString &titulo, const QString &descricao);

    // The band and a line under it at the top of the wizard's layout.
    void InserirNoTopo(QVBoxLayout *layout);

private:
    QLabel *FTitulo = nullptr;
    QLabel *FDescricao = nullptr;
};
