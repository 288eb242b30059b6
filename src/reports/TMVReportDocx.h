#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class TMVRelatorio;

// A listing as a Word document (.docx, WordprocessingML): the header lines
// as paragraphs, then the listing as a table whose caption row repeats on
// every page. The package is zipped in memory and written in one go.
class TMVReportDocx
{
public:
    TMVReportDocx() = delete;
    // Raises EMVFileError with the cause; the file is replaced only when complete.
    static void Salvar(const TMVRelatorio &relatorio, const QString &arquivo);
    // The parts of the package, name and content.
    static QList<QPair<QString, QByteArray>> Partes(const TMVRelatorio &relatorio);
    // The zip archive of the parts; raises EMVException when it cannot be made.
    static QByteArray Compactar(const QList<QPair<QString, QByteArray>> &partes);

private:
    static QByteArray Documento(const TMVRelatorio &relatorio);
};
