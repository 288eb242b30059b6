#pragma once

#include "TCNESRegistro.h"

#include <QString>
#include <QStringList>

// Turns the fields of one line of the CNES update file into a register row:
//   1 CNES code: first 7 characters (never empty);
//   2 company name, 3 trade name: first 60 characters;
//   4 CNPJ or CPF: first 14 characters, trimmed; not all digits gives 14
//     zeros; more than 11 digits is padded to 14; otherwise padded to 11 and
//     kept when it is a valid CPF, else padded to 14;
//   5 IBGE municipality code: an integer (empty: NULL);
//   6 state: first 2 characters in upper case;
//   7 date of inclusion (dd/mm/yyyy or yyyy-mm-dd; empty: NULL; anything
//     else: NULL with a warning);
//   8 24-hour emergency care: "S" when the field is "x" (letter case and outer
//     blanks ignored), otherwise "N".
// Rows from the file are never manual ("N").
class TCNESConversorLinha
{
public:
    static constexpr int QuantidadeCampos = 8;

    TCNESConversorLinha() = delete;

    // False, with the reason in erro, when the line cannot become a row.
    // A date of inclusion that is not a date (31/02/2020, 00/00/0000) keeps
    // the row without its date and fills aviso, so that no value is dropped
    // without a word.
    static bool Converter(const QStringList &campos, int numeroLinha, TCNESRegistro &registro, QString &erro,
                          QString *aviso = nullptr);

    static QString ConverterCNPJ(const QString &valor);
    static bool ConverterMunicipio(const QString &valor, TCNESRegistro &registro);
    static QDate ConverterData(const QString &valor);
    static QString ConverterUrgencia(const QString &valor);
};
