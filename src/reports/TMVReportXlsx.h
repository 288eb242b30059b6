#pragma once

#include <QString>

class TMVRelatorio;

// A listing as an Excel workbook (.xlsx): the header lines at the top of the
// sheet, then the column captions and one cell per value.
class TMVReportXlsx
{
public:
    TMVReportXlsx() = delete;
    // Raises EMVFileError with the cause; the file is replaced only when complete.
    static void Salvar(const TMVRelatorio &relatorio, const QString &arquivo);
    // A sheet name Excel accepts: at most 31 characters, none of []:*?/\ .
    static QString NomePlanilha(const QString &titulo);
};
