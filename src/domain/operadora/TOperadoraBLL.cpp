/*
 * Collects every failed check on an operator as an alert, and separately brings a typed Registro
 * ANS to its six-digit form. The alert list is a member that each check empties first, so it
 * describes the last operator checked. The check reads the key as it stands and does not pad it; a
 * caller that wants the padded form asks for it beforehand.
 */
#include "TOperadoraBLL.h"

#include "MVString.h"
#include "MVValid.h"
#include "TQBFWLib.h"

namespace
{

const QString NewLine = QStringLiteral("\r\n");

} // namespace

bool TOperadoraBLL::IsValid(const TOperadora &operadora, bool isInserting)
{
    Q_UNUSED(isInserting);
    FAlerts.Clear();
    const QString cnpj = operadora.CNPJ();
    const QString nome = operadora.Nome();
    const QString registroANS = operadora.Operadora_ID();

    if (MVString::Empty(cnpj))
        FAlerts.AddError(QStringLiteral("O CNPJ não foi informado."));
    if (MVString::Empty(nome))
        FAlerts.AddError(QStringLiteral("A razão social não foi informado."));
    else if (!MVValid::ValidRazaoSocial(nome, true))
        FAlerts.AddError(MVValid::GetErrors());
    if (MVString::Empty(registroANS))
        FAlerts.AddError(QStringLiteral("O Registro ANS não foi informado."));
    if (!TQBFWLib::RegistroANSValidar(registroANS))
        FAlerts.AddError(QStringLiteral("O Registro ANS é inválido.") + NewLine
            + QStringLiteral("Registro ANS: ")
            + MVString::FormatMask(registroANS, TFormatMask::fmRegistroANS));
    // An empty CNPJ already has its alert from the first test, so it is left out here to avoid two
    // alerts for one cause.
    if (!MVString::Empty(cnpj) && !MVValid::ValidCNPJ(cnpj, true))
        FAlerts.AddError(QStringLiteral("O CNPJ é inválido.") + NewLine + QStringLiteral("CNPJ: ")
            + MVString::FormatMask(cnpj, TFormatMask::fmCNPJ));
    return FAlerts.Count() == 0;
}

QString TOperadoraBLL::AtribuirZerosOperadora_ID(const QString &operadoraId)
{
    const QString trimmed = MVString::Trim(operadoraId);
    if (!MVString::IsNumeric(trimmed))
        return trimmed;
    // The value as a number: leading zeros beyond the six digits go away.
    qsizetype firstSignificant = 0;
    // Stops before the last character so that zeros alone still leave one digit: 0000 shrinks to 0
    // and becomes 000000, while 00001234 shrinks to 1234 and becomes 001234.
    while (
        firstSignificant < trimmed.size() - 1 && trimmed.at(firstSignificant) == QLatin1Char('0'))
        ++firstSignificant;
    return MVString::StrZero(trimmed.mid(firstSignificant), 6);
}
