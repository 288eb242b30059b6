/*
 * Formats and checks identifiers held as plain text and keeps no state between calls. Formatting
 * picks a mask by length and hands it to ApplyMask, while validation tests digits and length and
 * answers with a message rather than an exception, so an empty string means no objection.
 */
#include "TLUMOLib.h"

#include "TMVApplication.h"

namespace {

bool allDigits(const QString &value)
{
    if (value.isEmpty())
        return false;
    for (const QChar c : value) {
        // Compared with '0' to '9' because QChar::isDigit would also accept digits of other
        // scripts.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

QString TLUMOLib::ApplyMask(const QString &value, const QString &mask)
{
    const QString pattern = mask.section(QLatin1Char(';'), 0, 0);
    QString result;
    qsizetype next = 0;
    for (const QChar m : pattern) {
        if (m == QLatin1Char('#')) {
            // A value shorter than its mask is padded with blanks and a longer one loses its tail:
            // "12" under "##-#;0" gives "12- ".
            result += next < value.size() ? value.at(next) : QLatin1Char(' ');
            ++next;
        } else {
            result += m;
        }
    }
    return result;
}

QString TLUMOLib::getCNPJCPFformatado(const QString &cnpjcpf)
{
    if (cnpjcpf.size() == 11)
        return ApplyMask(cnpjcpf, QStringLiteral("###.###.###-##;0"));
    if (cnpjcpf.size() == 14)
        return ApplyMask(cnpjcpf, QStringLiteral("##.###.###/####-##;0"));
    return cnpjcpf;
}

QString TLUMOLib::GetMaskIdentificador(const QString &Identificador)
{
    QString digits = Identificador.trimmed();
    digits.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
    // Only the length is judged, so letters count as digits would; "111.222.333-44" shrinks to 11
    // characters.
    if (digits.size() == 11)
        return QString::fromLatin1(MaskCPF);
    if (digits.size() >= 14)
        return QString::fromLatin1(MaskCNPJ);
    return QString();
}

QString TLUMOLib::ValidarTipoPrimarioCNPJCPF(const QString &cnpjcpf)
{
    if (cnpjcpf.trimmed().isEmpty())
        return QString();
    QString result;
    if (!allDigits(cnpjcpf))
        result = QStringLiteral("CNPJ/CPF inválido, deveria conter somente caracteres numéricos:") + cnpjcpf;
    // Runs after the digit test and replaces its message, so "12A" is reported for its length
    // only.
    if (cnpjcpf.size() != 11 && cnpjcpf.size() != 14)
        result = QStringLiteral("CNPJ/CPF inválido, deve conter 11 ou 14 dígitos.");
    return result;
}

QString TLUMOLib::GetDescricaoMovimento(const QString &TipoMovimento_ID)
{
    if (TipoMovimento_ID == QLatin1String("I"))
        return QStringLiteral("Inclusão");
    if (TipoMovimento_ID == QLatin1String("A"))
        return QStringLiteral("Alteração");
    if (TipoMovimento_ID == QLatin1String("E"))
        return QStringLiteral("Exclusão");
    if (TipoMovimento_ID == QLatin1String("V"))
        return QStringLiteral("Vinculação");
    return QString();
}
