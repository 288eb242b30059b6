#pragma once

#include "TReportFileType.h"

#include <QList>

// Every kind of report file, in the order the save and mail commands offer
// them: PDF, Excel, HTML, Word.
//
// The Excel and Word files carry the extensions of what they hold (XLSX and
// DOCX): office programs refuse, or warn about, a workbook or a document
// whose extension names the older binary format.
class TReportFileTypeList
{
public:
    TReportFileTypeList();
    const QList<TReportFileType> &Items() const { return FItems; }

private:
    QList<TReportFileType> FItems;
};
