#pragma once

#include "TReportFileType.h"

#include <QString>
#include <QStringList>

class TMVRelatorio;

// Class operations over the kinds of report file: the look-ups the save and
// mail commands use, and the writing of a report in one of the kinds.
class TMVReportLib
{
public:
    TMVReportLib() = delete;

    // Descriptions of every kind, in the list's order ("PDF", "Excel", "HTML", "Word").
    static QStringList GetFileTypesDescription();
    // Look-ups by exact comparison; an empty text when nothing matches.
    static QString FileTypeToFileTypeSTR(TReportFileTypeEnum tipo);
    static QString FileTypeSTRToFileExtension(const QString &reportFileTypeSTR);
    static QString DescriptionToFileTypeStr(const QString &description);
    // The save dialog's filter: description and extension of every kind,
    // all joined by "|" ("PDF|PDF|Excel|XLSX|HTML|HTML|Word|DOCX").
    static QString FiltroArquivos();
    // The name the report is written to: the chosen name, a dot and the
    // kind's extension, appended even when the name already has one.
    static QString NomeArquivoComExtensao(const QString &arquivo, const QString &reportFileTypeSTR);

    // Writes the report by the upper-cased kind text ("PDF", "XLSREPORT",
    // "HTMLFILE", "DOC"). Returns true; raises EMVException carrying the
    // cause when the file cannot be written (no file is left under the name).
    static bool SaveToFile(const TMVRelatorio &relatorio, const QString &fileName, const QString &reportFileTypeSTR);
    // The message the save command shows for a failed SaveToFile.
    static QString MensagemErroSalvar(const QString &causa)
    {
        return QStringLiteral("Ocorreu um erro ao tentar salvar o arquivo. ") + causa;
    }
};
