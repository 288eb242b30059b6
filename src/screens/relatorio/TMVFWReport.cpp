/*
 * Opens the report in a modal preview with its file name and address.
 */
#include "TMVFWReport.h"

#include "TMVfrmFastReport.h"
#include "base/MVWindows.h"

void TMVFWReport::Preview(QWidget *parent) const
{
    auto *preview = new TMVfrmFastReport(FRelatorio, NomeArquivo, Email, parent);
    MVWindows::ExecModal(preview);
}
