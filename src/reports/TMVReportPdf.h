#pragma once

#include <QString>

class QIODevice;
class TMVRelatorio;

// A listing as a PDF document: the same A4 pages as the preview and the
// printer, painted one after the other with their text kept as text.
class TMVReportPdf
{
public:
    TMVReportPdf() = delete;
    // Writes the whole document into the file, replacing it only once the
    // document is complete. Raises EMVFileError with the cause.
    static void Salvar(const TMVRelatorio &relatorio, const QString &arquivo);
    // Paints the document into an open device; false when the painter could
    // not start or end.
    static bool Escrever(const TMVRelatorio &relatorio, QIODevice &dispositivo);
};
