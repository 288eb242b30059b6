/*
 * Computes and checks modulus-based check digits for two kinds of code. The validator rebuilds the
 * whole registration from its first five characters and compares it with the input, so both paths
 * share one calculation. Nothing is kept between calls.
 */
#include "TQBFWLib.h"

#include "MVString.h"

namespace
{

// Municipalities whose published code does not follow the check-digit rule.
const QString MunicipioExceptions
    = QStringLiteral("|2201919|2202251|2201988|2611533|3117836|3152131|4305871|5203939|5203962|");

} // namespace

QString TQBFWLib::RegistroANSComDV(const QString &RegistroANS)
{
    QString base = MVString::Trim(RegistroANS.left(5));
    if (!MVString::IsNumeric(base))
        base = QStringLiteral("0");
    base = base.rightJustified(5, QLatin1Char('0'));
    static const int weights[] = { 6, 5, 4, 3, 2 };
    int sum = 0;
    for (int i = 0; i < 5; ++i)
        sum += (base.at(i).unicode() - '0') * weights[i];
    // Remainder 1 gives 10, reduced to 0, and remainder 0 gives 11, reduced to 1, so the result
    // stays one digit.
    const int digit = (11 - sum % 11) % 10;
    return base + QChar(u'0' + digit);
}

bool TQBFWLib::RegistroANSValidar(const QString &RegistroANS)
{
    if (MVString::Empty(RegistroANS))
        return false;
    return MVString::Equals(RegistroANSComDV(RegistroANS.left(5)), RegistroANS);
}

int TQBFWLib::GetMunicipioDigitoVerificador(int MunicipioID)
{
    if (MunicipioID == 0)
        return 0;
    const QString code = QString::number(MunicipioID);
    if (MunicipioID < 0 || code.size() < 6)
        return MunicipioID;
    const QString six = code.left(6);
    // The leading bar makes a match start at a code's first digit: 220191 finds 2201919.
    const qsizetype exception = MunicipioExceptions.indexOf(QLatin1Char('|') + six);
    if (exception >= 0)
        return MunicipioExceptions.mid(exception + 1, 7).toInt();
    int sum = 0;
    for (int i = 0; i < 6; ++i) {
        int product = (six.at(i).unicode() - '0') * (i % 2 == 0 ? 1 : 2);
        if (product >= 10)
            product = product / 10 + product % 10;
        sum += product;
    }
    // For 355030 the sum is 3+1+5+0+3+0 = 12, giving 8 and 3550308.
    const int digit = (10 - sum % 10) % 10;
    return (six + QChar(u'0' + digit)).toInt();
}
