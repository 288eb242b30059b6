#pragma once

#include <QWidget>

class QListWidget;
class TOpcoesEdicao;

// Options page "Tema Visual": the names of the looks; the one in effect is
// chosen at first; choosing another applies it at once to every window and
// keeps its internal name for the settings row.
class TQBFWFrmTema : public QWidget
{
    Q_OBJECT

public:
    explicit TQBFWFrmTema(TOpcoesEdicao &edicao, QWidget *parent = nullptr);

    void Mostrar();
    QListWidget *Lista() const { return FLista; }
    // Chooses (and applies) a look by the name shown; false for an unknown name.
    bool Escolher(const QString &nomeExibido);

private:
    TOpcoesEdicao &FEdicao;
    QListWidget *FLista = nullptr;
};
