/*
 * Fills the fixed list of report file kinds.
 */
#include "TReportFileTypeList.h"

TReportFileTypeList::TReportFileTypeList()
{
    // The order differs from the enum's: rftXLS has the value 2 but sits at index 1, so an enum
    // value can't serve as an index here.
    FItems = {
        {TReportFileTypeEnum::rftPDF, QStringLiteral("PDF"), QStringLiteral("PDF"), QStringLiteral("PDF")},
        {TReportFileTypeEnum::rftXLS, QStringLiteral("XLSX"), QStringLiteral("XLSReport"), QStringLiteral("Excel")},
        {TReportFileTypeEnum::rftHTML, QStringLiteral("HTML"), QStringLiteral("HTMLFile"), QStringLiteral("HTML")},
        {TReportFileTypeEnum::rftDOC, QStringLiteral("DOCX"), QStringLiteral("DOC"), QStringLiteral("Word")},
    };
}
