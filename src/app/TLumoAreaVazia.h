#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QPushButton;

// What the work area shows while there is no competence to work on: what
// to do next and the buttons to do it. With no database open: open one or
// create a new one; with a database but no competence: select (or create)
// one, or open another file.
class TLumoAreaVazia : public QWidget
{
    Q_OBJECT

public:
    TLumoAreaVazia(QAction *abrir, QAction *novo, QAction *selecionar, QWidget *parent = nullptr);

    // Shows the texts and buttons of the state.
    void Mostrar(bool abriuBancoDados);

    QString Titulo() const;
    QString Texto() const;
    QPushButton *BtnAbrir() const { return FBtnAbrir; }
    QPushButton *BtnNovo() const { return FBtnNovo; }
    QPushButton *BtnSelecionar() const { return FBtnSelecionar; }

private:
    QPushButton *Botao(QAction *action, const QString &texto, const char *nome);

    QLabel *FTitulo = nullptr;
    QLabel *FTexto = nullptr;
    QPushButton *FBtnAbrir = nullptr;
    QPushButton *FBtnNovo = nullptr;
    QPushButton *FBtnSelecionar = nullptr;
};
