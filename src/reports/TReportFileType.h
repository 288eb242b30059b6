#pragma once

#include <QString>

// The kinds of file a report is saved or mailed as, in their own order.
enum class TReportFileTypeEnum { rftPDF, rftDOC, rftXLS, rftHTML };

// One kind of report file: its extension, the text that names its export and
// the description the user picks.
class TReportFileType
{
public:
    TReportFileTypeEnum ReportFileType;
    QString FileExtension;
    QString ReportFileTypeSTR;
    QString Description;
};
