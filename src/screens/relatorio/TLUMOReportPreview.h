#pragma once

#include "TMVRelatorio.h"

#include <QString>

class QAbstractItemModel;
class QWidget;

// The printing of the program's lists (alerts, validation result, import
// errors) through the shared preview: a table model becomes a listing under
// the header of the current operator and competence.
class TLUMOReportPreview
{
public:
    TLUMOReportPreview() = delete;

    // Shows the report in the preview; fileName is the base name of saved files.
    static void ReportPreview(const TMVRelatorio &relatorio, const QString &fileName, QWidget *parent);

    // Every row of the model, one column per model column (the header's
    // captions, the cells' display texts), titled `titulo`.
    static TMVRelatorio RelatorioDoModelo(const QAbstractItemModel &model, const QString &titulo,
                                          const QList<double> &larguras = {});
    // The header of the current operator and competence; when no working
    // file is open (or it has no such rows) only the application's fields.
    static TcabecalhoRelatorio CabecalhoAtual();
};
