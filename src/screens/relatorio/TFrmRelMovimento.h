#pragma once

#include "base/TMVfrmDialog.h"

class QCheckBox;

// "Relatório de Movimento": the kinds to show (" Tipos de Movimento
// mostrar "), all ticked at start. OK refuses a competence without
// movement first, then an empty choice of kinds.
class TFrmRelMovimento : public TMVfrmDialog
{
    Q_OBJECT

public:
    explicit TFrmRelMovimento(QWidget *parent = nullptr);

    QList<int> Tipos() const; // TRptRelMovimento::TTipo of the ticked boxes
    QCheckBox *CkInclusao() const { return FCkInclusao; }
    QCheckBox *CkAlteracao() const { return FCkAlteracao; }
    QCheckBox *CkExclusao() const { return FCkExclusao; }
    QCheckBox *CkVinculacao() const { return FCkVinculacao; }

public slots:
    void accept() override;

private:
    QCheckBox *FCkInclusao = nullptr;
    QCheckBox *FCkAlteracao = nullptr;
    QCheckBox *FCkExclusao = nullptr;
    QCheckBox *FCkVinculacao = nullptr;
};
