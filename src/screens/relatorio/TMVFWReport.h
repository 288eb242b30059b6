#pragma once

#include "TMVRelatorio.h"

#include <QString>

class QWidget;

// A report handed to the shared preview, with the base name of the files it
// is saved or mailed as and the address it is mailed to.
class TMVFWReport
{
public:
    explicit TMVFWReport(TMVRelatorio relatorio) : FRelatorio(std::move(relatorio)) {}

    QString NomeArquivo;
    QString Email;

    const TMVRelatorio &Relatorio() const { return FRelatorio; }
    // Opens the preview modally; it is freed when it closes.
    void Preview(QWidget *parent = nullptr) const;

private:
    TMVRelatorio FRelatorio;
};
