#pragma once

#include "TMVfrmForm.h"

#include <TMVAlertList.h>

class QLabel;
class QPushButton;
class QTableWidget;

// "Erros e Avisos": every alert of a list, errors and warnings with their
// icons and counts. OK ("Continuar") is only possible without errors, so the
// user can go on past warnings but never past an error.
class TMVFrmAlertList : public TMVfrmForm
{
    Q_OBJECT

public:
    TMVFrmAlertList(const TMVAlertList *alertList, bool showErrorCode, const QString &headerText,
                    const QString &caption, const QString &reportTitle, QWidget *parent = nullptr);

    // The printed report, as HTML for the report preview.
    QString ReportHtml() const;

private:
    void BuildGrid(bool showErrorCode);
    void Imprimir();

    TMVAlertList FAlertList; // a copy: the caller's list only lives as long as its owner
    QString FReportTitle;
    QTableWidget *FGrid = nullptr;
    QPushButton *FBtnImprimir = nullptr;
    QPushButton *FBtnOK = nullptr;
    QPushButton *FBtnCancelar = nullptr;
    QLabel *FLblErros = nullptr;
    QLabel *FLblAvisos = nullptr;
};
