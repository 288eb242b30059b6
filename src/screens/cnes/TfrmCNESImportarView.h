#pragma once

#include "base/TMVfrmForm.h"

#include <cnes/TCNESDecisaoConflito.h>
#include <cnes/TCNESLinhaConflito.h>

#include <QList>

class QPushButton;
class QTableWidget;

// "Atualização CNES": the update file brings codes the user typed in by
// hand. The manual rows of the register and the file's rows for the same
// codes are listed, and the user keeps the manual rows ("&Manter") or takes
// the file's ("&Substituir"). Closing the window otherwise abandons the
// whole update, leaving the register as it was.
class TfrmCNESImportarView : public TMVfrmForm
{
    Q_OBJECT

public:
    explicit TfrmCNESImportarView(const QList<TCNESLinhaConflito> &linhas, QWidget *parent = nullptr);

    // Asks the user (modally) and returns the decision.
    static TCNESDecisaoConflito Perguntar(QWidget *parent, const QList<TCNESLinhaConflito> &linhas);

    TCNESDecisaoConflito Decisao() const { return FDecisao; }
    QTableWidget *Grid() const { return FGrid; }
    QPushButton *BtnSubstituir() const { return FBtnSubstituir; }
    QPushButton *BtnManter() const { return FBtnManter; }

    static QString Caption() { return QStringLiteral("Atualização CNES"); }

private:
    void Decidir(TCNESDecisaoConflito decisao);

    TCNESDecisaoConflito FDecisao = TCNESDecisaoConflito::Cancelar;
    QTableWidget *FGrid = nullptr;
    QPushButton *FBtnSubstituir = nullptr;
    QPushButton *FBtnManter = nullptr;
};
