/*
 * Checks Brazilian tax numbers, names, dates and e-mail addresses typed as text. Each public
 * validator first clears an error store kept per thread, then returns its verdict and may leave a
 * message there for GetErrors(). The CNPJ and CPF checks strip the punctuation and recompute both
 * check digits with one shared mod-11 routine, while e-mails go through a small state machine.
 * Since the next validator wipes the store, a caller must read the message before checking another
 * field, and on the same thread.
 */
#include "MVValid.h"

#include "MVEnvironment.h"
#include "MVFormat.h"
#include "MVString.h"

namespace
{

// The last error of the calling thread.
struct TErrorStore {
    QString Text;
    bool HasError = false;
};

// One store per thread, so validations running in parallel do not mix messages; a message left by
// a worker cannot be read from the window's thread.
thread_local TErrorStore gErrors;

// The value is taken by copy, so the caller's text keeps its punctuation.
QString RemoveCharacters(QString value, const QString &characters)
{
    for (QChar c : characters)
        value.remove(c);
    return value;
}

// Check digit of the mod-11 rule shared by CNPJ and CPF: 0 when the rest is
// 0 or 1, else 11 minus the rest. False when a character is not a digit.
bool Mod11Digit(QStringView digits, const QList<int> &weights, int &digit)
{
    // The weights are read by the index of the digit, so both lists must have the same length.
    if (digits.size() != weights.size())
        return false;
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const QChar c = digits.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        sum += (c.unicode() - '0') * weights.at(i);
    }
    // For the CPF base 123456789 with weights 10 down to 2 the sum is 210, the rest 1 and the
    // digit 0. With that 0 appended and weights 11 down to 2 the sum is 255, the rest 2 and the
    // digit 9, which gives 12345678909.
    const int rest = sum % 11;
    digit = rest < 2 ? 0 : 11 - rest;
    return true;
}

// True when cleaned is its first `base` digits followed by both check digits.
bool CheckDigitsMatch(const QString &cleaned, qsizetype base, const QList<int> &firstWeights,
    const QList<int> &secondWeights)
{
    // left() returns the whole text when it is shorter than base, so short input is refused here.
    if (cleaned.size() < base)
        return false;
    QString expected = cleaned.left(base);
    int digit = 0;
    if (!Mod11Digit(expected, firstWeights, digit))
        return false;
    // The second digit is computed over the base plus the first digit, which is why its weight
    // list is one longer.
    expected += QChar(u'0' + digit);
    if (!Mod11Digit(expected, secondWeights, digit))
        return false;
    expected += QChar(u'0' + digit);
    // Comparing the whole text also refuses anything left after the second check digit.
    return cleaned == expected;
}

QString CleanCNPJ(const QString &value)
{
    // Only the mask characters go; a letter or a space stays and makes the digit check fail.
    return RemoveCharacters(value, QStringLiteral(".-/"));
}

QString CleanCPF(const QString &value)
{
    return RemoveCharacters(value, QStringLiteral(".-"));
}

// The value shown in a message: the digits the user meant, under the mask.
QString ShownCNPJ(const QString &value)
{
    return MVString::FormatMask(CleanCNPJ(MVString::Trim(value)), TFormatMask::fmCNPJ);
}

QString ShownCPF(const QString &value)
{
    return MVString::FormatMask(CleanCPF(MVString::Trim(value)), TFormatMask::fmCPF);
}

bool AllCharactersEqual(const QString &value)
{
    // An empty text has no first character to compare with, and counts as not repeated.
    if (value.isEmpty())
        return false;
    for (QChar c : value) {
        if (c != value.at(0))
            return false;
    }
    return true;
}

bool IsAsciiLetter(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

bool IsAsciiDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

bool IsAtomCharacter(char32_t c)
{
    // The characters accepted in an unquoted local part, besides letters, digits and codes 128 to
    // 255. The dot is absent because the scanner handles it as a separator.
    static const QString specials = QStringLiteral("!#$%&'*+-=?^_`{|}~");
    return IsAsciiLetter(c) || IsAsciiDigit(c) || (c >= 128 && c <= 255)
        || (c < 128 && specials.contains(QChar(static_cast<char16_t>(c))));
}

// The e-mail scanner: a state machine over the trimmed address.
bool ScanEmail(const QString &address)
{
    int state = 0;
    int dots = 0;
    for (QChar qc : address) {
        const char32_t c = qc.unicode();
        // Stays -1 unless the character is allowed in the current state, and that ends the scan.
        int next = -1;
        switch (state) {
        case 0:
            next = IsAtomCharacter(c) ? 1 : c == U'"' ? 2 : -1;
            break;
        case 1:
            next = c == U'@' ? 6 : c == U'.' ? 5 : IsAtomCharacter(c) ? 1 : -1;
            break;
        case 2:
            next = c == U'\\' ? 3 : c == U'"' ? 4 : (c <= 255 && c != 13) ? 2 : -1;
            break;
        case 3:
            // Whatever follows the backslash is taken literally, so an escaped quote does not
            // close the quoted part.
            next = 2;
            break;
        case 4:
            next = c == U'@' ? 6 : c == U'.' ? 5 : -1;
            break;
        case 5:
            // A dot must be followed by more text, so two dots in a row or a dot right before the
            // @ are refused.
            next = IsAtomCharacter(c) ? 1 : c == U'"' ? 2 : -1;
            break;
        case 6:
            next = IsAsciiLetter(c) ? 7 : -1;
            break;
        case 7:
            if (c == U'.')
                ++dots;
            next = c == U'.' ? 6 : c == U'-' ? 8 : (IsAsciiLetter(c) || IsAsciiDigit(c)) ? 7 : -1;
            break;
        case 8:
            // Hyphens may repeat, but a label cannot end in one: neither a dot nor the end of the
            // address is accepted from this state.
            next = c == U'-' ? 8 : (IsAsciiLetter(c) || IsAsciiDigit(c)) ? 7 : -1;
            break;
        }
        if (next < 0)
            return false;
        state = next;
    }
    // Ending in state 7 rules out a missing domain and a final dot or hyphen. Only domain dots are
    // counted, so "a@b" ends in the right state but is refused with 0 dots.
    return state == 7 && dots > 0;
}

} // namespace

void MVValid::ClearErrors()
{
    gErrors.Text.clear();
    gErrors.HasError = false;
}

QString MVValid::GetErrors()
{
    return gErrors.Text;
}

bool MVValid::HasErrors()
{
    return gErrors.HasError;
}

void MVValid::AddError(const QString &message)
{
    gErrors.HasError = true;
    // Messages are joined without a separator, so a caller adding several must supply its own.
    gErrors.Text += message;
}

QString MVValid::GetRequeridMSG(const QString &FieldName)
{
    return QStringLiteral("O preenchimento do campo ") + FieldName
        + QStringLiteral(" é obrigatório");
}

QString MVValid::GetInvalidMSG(const QString &FieldName, const QString &FieldValue)
{
    return FieldName + QLatin1Char(' ') + FieldValue + QStringLiteral(" é inválido");
}

bool MVValid::ValidCNPJ(const QString &CNPJ, bool Requerid)
{
    ClearErrors();
    if (Requerid && MVString::Empty(CNPJ)) {
        AddError(GetRequeridMSG(QStringLiteral("CNPJ")));
        return false;
    }
    // The length is that of the text as typed, mask included. It only screens out short input; the
    // digits are judged below.
    if (CNPJ.size() < 14) {
        AddError(QStringLiteral("CNPJ inválido, deve ter no minímo 14 dígitos."));
        return false;
    }
    const QString cleaned = CleanCNPJ(CNPJ);
    // The weight lists have 12 and 13 entries, for the base and for the base plus the first check
    // digit.
    const bool valid = CNPJ != QLatin1String("00000000000000")
        && CheckDigitsMatch(cleaned, 12, { 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 },
            { 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 });
    if (!valid)
        AddError(QStringLiteral("O CNPJ ") + ShownCNPJ(CNPJ) + QStringLiteral(" é inválido."));
    return valid;
}

bool MVValid::ValidCPF(const QString &CPF, bool Requerid)
{
    ClearErrors();
    if (MVString::Empty(CPF)) {
        // An optional field left empty is valid and leaves no message.
        if (!Requerid)
            return true;
        AddError(GetRequeridMSG(QStringLiteral("CPF")));
        return false;
    }
    if (CPF.size() < 11) {
        AddError(QStringLiteral("CPF inválido, deve ter no minímo 11 dígitos"));
        return false;
    }
    // Repeated digits and 000.000.001-91 pass the arithmetic but are no one's
    // CPF; they are refused whether typed with or without punctuation.
    const QString cleaned = CleanCPF(CPF);
    const bool placeholder = AllCharactersEqual(CPF) || AllCharactersEqual(cleaned)
        || cleaned == QLatin1String("00000000191");
    const bool valid = !placeholder
        && CheckDigitsMatch(
            cleaned, 9, { 10, 9, 8, 7, 6, 5, 4, 3, 2 }, { 11, 10, 9, 8, 7, 6, 5, 4, 3, 2 });
    if (!valid)
        AddError(GetInvalidMSG(QStringLiteral("CPF"), ShownCPF(CPF)));
    return valid;
}

bool MVValid::ValidRazaoSocial(const QString &RazaoSocial, bool IsRequerido)
{
    ClearErrors();
    if (MVString::Empty(RazaoSocial)) {
        if (!IsRequerido)
            return true;
        AddError(GetRequeridMSG(QStringLiteral("Razão Social")));
        return false;
    }
    // Trimming first keeps a space at either end from passing as a second word.
    if (!MVString::Trim(RazaoSocial).contains(QLatin1Char(' '))) {
        AddError(QStringLiteral("Razão Social deve ter mais de uma palavra."));
        return false;
    }
    // The character and spacing rules are shared with ValidNameStNome60(). It clears the store
    // again, which loses nothing because no error has been added up to here.
    return ValidNameStNome60(RazaoSocial, QStringLiteral("Nome"));
}

bool MVValid::ValidSimpleName(const QString &Name)
{
    ClearErrors();
    if (MVString::Empty(Name)) {
        AddError(GetRequeridMSG(QStringLiteral("Razão Social")));
        return false;
    }
    if (!MVString::Trim(Name).contains(QLatin1Char(' '))) {
        AddError(QStringLiteral("Razão Social deve ter mais de uma palavra."));
        return false;
    }
    return true;
}

bool MVValid::IsNameCharacter(char32_t c)
{
    static const QString allowed = QStringLiteral(" &'+,-./\\]ÀÁÂÃÄÇÈÉÊËÍÓÔÕÖÚÜàáâãäçèéêëíóôõöúü");
    if (IsAsciiLetter(c) || IsAsciiDigit(c))
        return true;
    // The range test must come before the cast to 16 bits: code point 0x100C0 would otherwise
    // become 0x00C0, an accepted letter.
    return c <= 255 && allowed.contains(QChar(static_cast<char16_t>(c)));
}

bool MVValid::ValidNameStNome60(const QString &Name, const QString &NomeCampo)
{
    ClearErrors();
    const QString informed = MVEnvironment::NewLine() + QStringLiteral("Informado: ") + Name;
    // Working on code points instead of QChar units lets the message show a character outside the
    // 16-bit range whole, not half of a surrogate pair.
    const QList<uint> codePoints = Name.toUcs4();
    for (const uint codePoint : codePoints) {
        const char32_t c = codePoint;
        if (!IsNameCharacter(c)) {
            AddError(QStringLiteral("Caractere \"") + QString::fromUcs4(&c, 1)
                + QStringLiteral("\" inválido no ") + NomeCampo + QLatin1Char('.') + informed);
            return false;
        }
    }
    if (Name.contains(QLatin1String("  "))) {
        AddError(
            QStringLiteral("Mais de um espaço entre palavras e/ou espaços no final ou início do ")
            + NomeCampo + QLatin1Char('.') + informed);
        return false;
    }
    // A word before every space, and the last piece when something follows
    // the last space.
    const QStringList pieces = Name.split(QLatin1Char(' '));
    // "MARIA SILVA" gives two pieces, 1 + 1 = 2 words. "MARIA " also gives two, but the last is
    // empty, so 1 + 0 = 1 and the name is refused.
    const qsizetype words = (pieces.size() - 1) + (pieces.last().trimmed().isEmpty() ? 0 : 1);
    if (words < 2) {
        AddError(NomeCampo + QStringLiteral(" deve ter mais de uma palavra.") + informed);
        return false;
    }
    return true;
}

bool MVValid::ValidDate(const QString &dateStr, bool canEmpty)
{
    ClearErrors();
    const QString text = MVString::Trim(dateStr);
    if (text.isEmpty() && canEmpty)
        return true;
    const QDate date = MVFormat::ParseDate(text);
    // Dates before 1 January 1900 are refused even when they exist in the calendar.
    return date.isValid() && date.year() >= 1900;
}

bool MVValid::ValidEmail(const QString &eMail, bool IsRequerid)
{
    ClearErrors();
    // The scanner accepts no space outside quotes, so spaces around the address are removed first;
    // the message below shows the trimmed form.
    const QString address = MVString::Trim(eMail);
    if (address.isEmpty()) {
        if (!IsRequerid)
            return true;
        AddError(GetRequeridMSG(QStringLiteral("Email")));
        return false;
    }
    if (!ScanEmail(address)) {
        AddError(GetInvalidMSG(QStringLiteral("Email"), address));
        return false;
    }
    return true;
}
