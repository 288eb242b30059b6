#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QTableView;
class TGerenciarVinculoBase;

// The "Vinculação Planos" page of the movement editors: the operator's
// plans with a tick box each (the only thing that can be changed; Space
// ticks the current row), "(Todos)" that ticks or clears every plan, and
// an optional notice above them.
class TFrameVinculoPlanos : public QWidget
{
    Q_OBJECT

public:
    TFrameVinculoPlanos(TGerenciarVinculoBase *vinculos, QWidget *parent = nullptr);

    void SetAviso(const QString &texto);
    QTableView *Grade() const { return FGrade; }
    QCheckBox *CkTodos() const { return FCkTodos; }
    QLabel *LblAviso() const { return FLblAviso; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void AtualizarTodos();

    TGerenciarVinculoBase *FVinculos;
    QLabel *FLblAviso = nullptr;
    QTableView *FGrade = nullptr;
    QCheckBox *FCkTodos = nullptr;
};
