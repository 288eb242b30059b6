#pragma once

#include "text/TTextFieldDef.h"

#include <QString>
#include <QStringList>

class Tmovimento;

// The columns of a movement line, by kind (the first column, upper-cased):
//
//   I  15 columns: kind, GRU number, fee exemption, CNPJ/CPF, CNES,
//      municipality (seven-digit IBGE code), classification, name, relation
//      to the operator, contract type, intermediary registration, contract
//      date, start date, service availability, emergency care;
//   A  19 columns: those of I, then "change current key" and the current
//      CNPJ/CPF, CNES and municipality (read only when the 16th column is "S");
//   E   4 columns: kind, CNPJ/CPF, CNES, municipality;
//   V   8 columns: kind, GRU number, fee exemption, CNPJ/CPF, CNES,
//      municipality, plan type ("RPS"/"SCPA"), plan code (one line per plan).
//
// A line may have 4, 8, 15 or 19 columns; one too short for its kind is a
// layout error of that line.
class TMovimentoCSVLayout
{
public:
    TMovimentoCSVLayout() = delete;

    static constexpr int MaxCampos = 19;
    static constexpr int CampoTipoPlano = 6;   // V: plan type
    static constexpr int CampoCodigoPlano = 7; // V: plan code
    static constexpr int CampoAlteraChave = 15; // A: "S" reads the current key

    // 4, 8, 15 or 19.
    static bool QuantidadeValida(int quantidade);
    static QString MensagemQuantidade(int linha, int quantidade);
    static bool TipoConhecido(const QString &tipo);
    // Columns the kind reads (4 for an unknown kind: the CNPJ/CPF column).
    static int CamposNecessarios(const QString &tipo);
    static QString MensagemCurta(int linha, const QString &tipo, int quantidade);

    // The columns of the kind, named after the movement's fields; the plan
    // columns of V are "TipoPlano" and "CodigoPlano". Dates are tftDate,
    // municipalities tftInteger (IsRequired where an empty one is refused).
    static const TTextFieldDef &Campos(const QString &tipo);

    // The format checks of a line, one message each, in order: fee exemption,
    // CNPJ/CPF, GRU number, and the kind itself when it is not I, A, E or V.
    static QStringList VerificarFormato(const QString &tipo, const QStringList &valores);

    // Fills the movement's fields from the line (kind and columns; the
    // competence is the caller's). Returns an empty text, or the message of
    // the first column that does not convert (a date, a municipality).
    static QString Preencher(const QString &tipo, const QStringList &valores, Tmovimento &movimento);

    // A municipality column: trimmed digits that fit an integer.
    static bool ConverterMunicipio(const QString &valor, int &municipio);
};
