#pragma once

#include <QString>

class TMVRelatorio;

// A listing as one standalone web page (styles inside, no other file): the
// header lines, then the listing as a table.
class TMVReportHtml
{
public:
    TMVReportHtml() = delete;
    // Raises EMVFileError with the cause; the file is replaced only when complete.
    static void Salvar(const TMVRelatorio &relatorio, const QString &arquivo);
};
