/*
 * Checks the name, date and email validators of MVValid, and the set of characters a name may
 * hold. The table-driven suites pass each row to one validator and then read GetErrors(), which
 * describes the last call. The two ValidNameStNome60 tests work without a table: one looks at the
 * word count and the field name in the message, the other compares IsNameCharacter() with a
 * written-out list, code by code. NameCase serves two suites; date and email rows carry no
 * message, because the test knows it or builds it from the address.
 */
#include "MVValid.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace
{

// Separates the reason from the "Informado:" line in two-line messages; a bare newline would not
// compare equal.
const QString CRLF = QStringLiteral("\r\n");

struct NameCase {
    QString value;
    bool required;
    bool valid;
    QString message;
};

void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << '"' << c.value.toStdString() << "\" required=" << c.required;
}

class ValidRazaoSocialTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(ValidRazaoSocialTest, ResultAndMessage)
{
    const NameCase &c = GetParam();
    EXPECT_EQ(MVValid::ValidRazaoSocial(c.value, c.required), c.valid);
    EXPECT_EQ(MVValid::GetErrors(), c.message);
}

// The rows also fix which message wins. " Hospital " has spaces at both ends, yet the missing
// second word is what gets reported; "Hospital  Central" has two words and gets the message about
// spaces. "]" is accepted and "[" is not, so one name with both must blame "[". The emoji takes
// two UTF-16 units, and the message has to show it whole, not half of the pair.
INSTANTIATE_TEST_SUITE_P(Values, ValidRazaoSocialTest,
    ::testing::Values(NameCase { QStringLiteral("Hospital São Lucas"), true, true, QString() },
        NameCase { QStringLiteral("CLÍNICA D'ÁVILA & FILHOS LTDA."), true, true, QString() },
        NameCase { QStringLiteral("Lab. 24/7 - Unidade ]2["), true, false,
            QStringLiteral("Caractere \"[\" inválido no Nome.") + CRLF
                + QStringLiteral("Informado: Lab. 24/7 - Unidade ]2[") },
        NameCase { QStringLiteral("Lab. 24/7 - Unidade ]2"), true, true, QString() },
        NameCase { QString(), false, true, QString() },
        NameCase { QStringLiteral("   "), false, true, QString() },
        NameCase { QString(), true, false,
            QStringLiteral("O preenchimento do campo Razão Social é obrigatório") },
        NameCase { QStringLiteral("Hospital"), true, false,
            QStringLiteral("Razão Social deve ter mais de uma palavra.") },
        NameCase { QStringLiteral(" Hospital "), true, false,
            QStringLiteral("Razão Social deve ter mais de uma palavra.") },
        NameCase { QStringLiteral("Hospital  Central"), true, false,
            QStringLiteral(
                "Mais de um espaço entre palavras e/ou espaços no final ou início do Nome.")
                + CRLF + QStringLiteral("Informado: Hospital  Central") },
        NameCase { QStringLiteral("Hospital Central@"), true, false,
            QStringLiteral("Caractere \"@\" inválido no Nome.") + CRLF
                + QStringLiteral("Informado: Hospital Central@") },
        // Above code 255 nothing is accepted, accented or not.
        NameCase { QStringLiteral("Clínica Ŝanto"), true, false,
            QStringLiteral("Caractere \"Ŝ\" inválido no Nome.") + CRLF
                + QStringLiteral("Informado: Clínica Ŝanto") },
        NameCase { QStringLiteral("Clínica \U0001F600"), true, false,
            QStringLiteral("Caractere \"\U0001F600\" inválido no Nome.") + CRLF
                + QStringLiteral("Informado: Clínica \U0001F600") },
        // A Latin-1 letter outside the list.
        NameCase { QStringLiteral("Clínica Ñandu"), true, false,
            QStringLiteral("Caractere \"Ñ\" inválido no Nome.") + CRLF
                + QStringLiteral("Informado: Clínica Ñandu") }));

// The space at the end of "Maria " does not open a second word. The message starts with the field
// name passed in and repeats the value with its trailing space.
TEST(ValidNameStNome60, CountsAWordBeforeEverySpace)
{
    EXPECT_FALSE(
        MVValid::ValidNameStNome60(QStringLiteral("Maria "), QStringLiteral("Nome do Prestador")));
    EXPECT_EQ(MVValid::GetErrors(),
        QStringLiteral("Nome do Prestador deve ter mais de uma palavra.") + CRLF
            + QStringLiteral("Informado: Maria "));
    EXPECT_FALSE(MVValid::ValidNameStNome60(QStringLiteral("Maria"), QStringLiteral("Nome")));
    EXPECT_TRUE(MVValid::ValidNameStNome60(QStringLiteral("Maria Silva"), QStringLiteral("Nome")));
    EXPECT_EQ(MVValid::GetErrors(), QString());
}

TEST(ValidNameStNome60, AcceptsExactlyTheNameCharacters)
{
    const QString accepted
        = QStringLiteral(" &'+,-./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\\]"
                         "ÀÁÂÃÄÇÈÉÊËÍÓÔÕÖÚÜàáâãäçèéêëíóôõöúü");
    // 72 ASCII characters and 34 accented letters. A source file read in the wrong encoding would
    // change this size, and the test would say so here.
    EXPECT_EQ(accepted.size(), 106);
    int count = 0;
    // The range goes past 0xFF so that letters beyond Latin-1 are tried as well.
    for (char32_t c = 0; c <= 0x2FF; ++c) {
        // The bound keeps the cast to char16_t from cutting a code, should the range ever be
        // raised above 0xFFFF.
        const bool inList = c <= 0xFFFF && accepted.contains(QChar(static_cast<char16_t>(c)));
        EXPECT_EQ(MVValid::IsNameCharacter(c), inList) << "code " << static_cast<unsigned>(c);
        count += MVValid::IsNameCharacter(c) ? 1 : 0;
    }
    // As many accepted codes as list entries: together with the loop this shows that no character
    // is listed twice.
    EXPECT_EQ(count, 106);
}

class ValidSimpleNameTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(ValidSimpleNameTest, ResultAndMessage)
{
    const NameCase &c = GetParam();
    EXPECT_EQ(MVValid::ValidSimpleName(c.value), c.valid);
    EXPECT_EQ(MVValid::GetErrors(), c.message);
}

// This check is looser: a double space and "@" pass. ValidSimpleName takes no flag, so the
// required field of these rows only appears in the output of a failed case, and a blank name is
// refused.
INSTANTIATE_TEST_SUITE_P(Values, ValidSimpleNameTest,
    ::testing::Values(NameCase { QStringLiteral("José  da Silva@"), true, true, QString() },
        NameCase { QStringLiteral("  "), true, false,
            QStringLiteral("O preenchimento do campo Razão Social é obrigatório") },
        NameCase { QStringLiteral(" José "), true, false,
            QStringLiteral("Razão Social deve ter mais de uma palavra.") }));

struct DateCase {
    const char *text;
    bool canEmpty;
    bool valid;
};

class ValidDateTest : public ::testing::TestWithParam<DateCase>
{
};

// A refused date shows in the result alone: the error text is expected to stay empty for every
// row.
TEST_P(ValidDateTest, BrazilianShortDateFrom1900)
{
    const DateCase &c = GetParam();
    EXPECT_EQ(MVValid::ValidDate(QString::fromUtf8(c.text), c.canEmpty), c.valid) << c.text;
    EXPECT_EQ(MVValid::GetErrors(), QString());
}

// The first two rows are the days on either side of the lower limit. 29/02/2024 passes because
// 2024 is a leap year. Spaces around the date and one-digit days and months are accepted, the
// year-first form is not. canEmpty excuses blank text only: "abc" fails with it set.
INSTANTIATE_TEST_SUITE_P(Values, ValidDateTest,
    ::testing::Values(DateCase { "31/12/1899", true, false }, DateCase { "01/01/1900", true, true },
        DateCase { "", true, true }, DateCase { "  ", true, true }, DateCase { "", false, false },
        DateCase { "31/02/2024", false, false }, DateCase { "29/02/2024", false, true },
        DateCase { " 5/1/2024 ", false, true }, DateCase { "2024-01-31", false, false },
        DateCase { "abc", true, false }));

struct EmailCase {
    const char *address;
    bool required;
    bool valid;
};

class ValidEmailTest : public ::testing::TestWithParam<EmailCase>
{
};

TEST_P(ValidEmailTest, ScansTheWholeAddress)
{
    const EmailCase &c = GetParam();
    const QString address = QString::fromUtf8(c.address);
    EXPECT_EQ(MVValid::ValidEmail(address, c.required), c.valid) << c.address;
    // Built the way the validator words it: " x " would be shown as "Email x é inválido", without
    // the spaces. A blank address is refused only when required, and then gets the message for a
    // missing field.
    QString expected;
    if (!c.valid)
        expected = address.trimmed().isEmpty()
            ? QStringLiteral("O preenchimento do campo Email é obrigatório")
            : QStringLiteral("Email ") + address.trimmed() + QStringLiteral(" é inválido");
    EXPECT_EQ(MVValid::GetErrors(), expected);
}

// A quoted part before the @ may hold a space or an escaped quote, but must be closed. The domain
// needs a dot, and its labels may end in a digit but not start with one; hyphens may be doubled
// inside a label but not end it. An underscore passes before the @ and fails after it. The UTF-8
// bytes C3 A9 are "é", code 233, and pass; C5 9C are "Ŝ", code 348, and fail.
INSTANTIATE_TEST_SUITE_P(Values, ValidEmailTest,
    ::testing::Values(EmailCase { "joao.silva@mail.empresa.com", true, true },
        EmailCase { " contato@meridov.com.br ", true, true },
        EmailCase { "a-b_c+d@x-y.com", true, true },
        EmailCase { "jos\xC3\xA9@exemplo.com", true, true },
        EmailCase { "\"joao silva\"@exemplo.com", true, true },
        EmailCase { "\"a\\\"b\"@exemplo.com", true, true }, EmailCase { "a@b2.c3", true, true },
        EmailCase { "", false, true }, EmailCase { "   ", false, true },
        EmailCase { "", true, false }, EmailCase { "joao@localhost", true, false },
        EmailCase { "joao@1empresa.com", true, false },
        EmailCase { "joao@empresa.1com", true, false },
        EmailCase { "joao@empresa.com.", true, false },
        EmailCase { "joao@empresa..com", true, false },
        EmailCase { "joao@empresa-.com", true, false },
        EmailCase { "joao@empresa--x.com", true, true },
        EmailCase { "joao@empresa.com-", true, false },
        EmailCase { ".joao@empresa.com", true, false },
        EmailCase { "jo..ao@empresa.com", true, false },
        EmailCase { "joao@@empresa.com", true, false },
        EmailCase { "joao empresa.com", true, false },
        EmailCase { "joao@empresa_x.com", true, false }, EmailCase { "joao", true, false },
        EmailCase { "\"aberto@empresa.com", true, false },
        EmailCase { "jo\xC5\x9C@empresa.com", true, false }));

} // namespace
