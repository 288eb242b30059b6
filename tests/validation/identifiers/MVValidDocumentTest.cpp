/*
 * Checks the CNPJ and CPF validators of MVValid together with the error text they leave behind.
 * Each row of the two tables goes through a parameterised test that calls the validator first and
 * reads GetErrors() afterwards, since the text belongs to the last call. The plain tests at the
 * end cover the message builders, the clearing of an earlier error and its separation between
 * threads.
 */
#include "MVValid.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{

// One row for either suite. A valid row expects an empty message, because a successful call leaves
// no error.
struct DocumentCase {
    const char *value;
    bool required;
    bool valid;
    const char *message; // the last error after the call
};

// GoogleTest calls this to describe the parameter of a failed case, which would otherwise print as
// raw bytes.
void PrintTo(const DocumentCase &c, std::ostream *os)
{
    *os << '"' << c.value << "\" required=" << c.required;
}

class ValidCNPJTest : public ::testing::TestWithParam<DocumentCase>
{
};

TEST_P(ValidCNPJTest, ResultAndMessage)
{
    const DocumentCase &c = GetParam();
    EXPECT_EQ(MVValid::ValidCNPJ(QString::fromUtf8(c.value), c.required), c.valid);
    EXPECT_EQ(MVValid::GetErrors(), QString::fromUtf8(c.message));
    EXPECT_EQ(MVValid::HasErrors(), !c.valid);
}

// For 112223330001 the weighted sums are 102 and 120: the remainders 3 and 10 modulo 11 give the
// check digits 8 and 1. Fourteen zeros also satisfy the arithmetic, yet are refused. The minimum
// length applies to the text as typed: "11.222.333/0001" has 15 characters, so it gets the other
// message, with blanks for the two missing digits. A fifteenth digit is refused as well, though
// the message shows only the first 14.
INSTANTIATE_TEST_SUITE_P(Values, ValidCNPJTest,
    ::testing::Values(DocumentCase { "11222333000181", true, true, "" },
        DocumentCase { "11.222.333/0001-81", true, true, "" },
        DocumentCase { "11222333000181", false, true, "" },
        DocumentCase { "12345678000195", true, true, "" },
        DocumentCase { "11222333000182", true, false, "O CNPJ 11.222.333/0001-82 é inválido." },
        DocumentCase { "11.222.333/0001-82", true, false, "O CNPJ 11.222.333/0001-82 é inválido." },
        DocumentCase { "", true, false, "O preenchimento do campo CNPJ é obrigatório" },
        DocumentCase { "   ", true, false, "O preenchimento do campo CNPJ é obrigatório" },
        DocumentCase { "", false, false, "CNPJ inválido, deve ter no minímo 14 dígitos." },
        DocumentCase { "1234", true, false, "CNPJ inválido, deve ter no minímo 14 dígitos." },
        DocumentCase {
            "1122233300018", true, false, "CNPJ inválido, deve ter no minímo 14 dígitos." },
        DocumentCase { "00000000000000", true, false, "O CNPJ 00.000.000/0000-00 é inválido." },
        DocumentCase { "112223330001811", true, false, "O CNPJ 11.222.333/0001-81 é inválido." },
        DocumentCase { "1122233300018A", true, false, "O CNPJ 11.222.333/0001-8A é inválido." },
        DocumentCase { "A1222333000181", true, false, "O CNPJ A1.222.333/0001-81 é inválido." },
        DocumentCase { "11.222.333/0001", true, false, "O CNPJ 11.222.333/0001-   é inválido." },
        DocumentCase { "11111111111111", true, false, "O CNPJ 11.111.111/1111-11 é inválido." }));

class ValidCPFTest : public ::testing::TestWithParam<DocumentCase>
{
};

TEST_P(ValidCPFTest, ResultAndMessage)
{
    const DocumentCase &c = GetParam();
    EXPECT_EQ(MVValid::ValidCPF(QString::fromUtf8(c.value), c.required), c.valid);
    EXPECT_EQ(MVValid::GetErrors(), QString::fromUtf8(c.message));
}

// For 529982247 the sums are 295 and 347: the remainders 9 and 6 give the check digits 2 and 5.
// The rows ending in 26 and 35 spoil one check digit each, so both have to be compared. The last
// row adds a twelfth digit to a valid number; it is refused while the message shows the first 11.
INSTANTIATE_TEST_SUITE_P(Values, ValidCPFTest,
    ::testing::Values(DocumentCase { "52998224725", true, true, "" },
        DocumentCase { "529.982.247-25", true, true, "" }, DocumentCase { "", false, true, "" },
        DocumentCase { "  ", false, true, "" },
        DocumentCase { "", true, false, "O preenchimento do campo CPF é obrigatório" },
        DocumentCase { "5299822472", true, false, "CPF inválido, deve ter no minímo 11 dígitos" },
        DocumentCase { "52998224726", true, false, "CPF 529.982.247-26 é inválido" },
        DocumentCase { "52998224735", true, false, "CPF 529.982.247-35 é inválido" },
        // Pass the arithmetic, refused all the same.
        DocumentCase { "11111111111", true, false, "CPF 111.111.111-11 é inválido" },
        DocumentCase { "00000000191", true, false, "CPF 000.000.001-91 é inválido" },
        DocumentCase { "111.111.111-11", true, false, "CPF 111.111.111-11 é inválido" },
        DocumentCase { "000.000.001-91", true, false, "CPF 000.000.001-91 é inválido" },
        DocumentCase { "5299822472X", true, false, "CPF 529.982.247-2X é inválido" },
        DocumentCase { "529982247250", true, false, "CPF 529.982.247-25 é inválido" }));

TEST(MVValidMessages, Builders)
{
    // The CPF rows above expect the form these builders give; the refused CNPJ numbers expect
    // another, with an article and a full stop.
    EXPECT_EQ(MVValid::GetRequeridMSG(QStringLiteral("CNPJ")),
        QStringLiteral("O preenchimento do campo CNPJ é obrigatório"));
    EXPECT_EQ(MVValid::GetInvalidMSG(QStringLiteral("CPF"), QStringLiteral("1")),
        QStringLiteral("CPF 1 é inválido"));
}

// Follows one error through calls whose order matters: a refused CNPJ sets it, an accepted CPF
// clears it, a refused email sets it again and ClearErrors() empties it.
TEST(MVValidErrors, EveryValidatorClearsTheLastError)
{
    EXPECT_FALSE(MVValid::ValidCNPJ(QStringLiteral("1"), true));
    EXPECT_TRUE(MVValid::HasErrors());
    EXPECT_TRUE(MVValid::ValidCPF(QStringLiteral("52998224725"), true));
    EXPECT_FALSE(MVValid::HasErrors());
    EXPECT_EQ(MVValid::GetErrors(), QString());
    EXPECT_FALSE(MVValid::ValidEmail(QStringLiteral("x"), true));
    EXPECT_TRUE(MVValid::HasErrors());
    MVValid::ClearErrors();
    EXPECT_FALSE(MVValid::HasErrors());
    EXPECT_EQ(MVValid::GetErrors(), QString());
}

TEST(MVValidErrors, EachThreadHasItsOwnLastError)
{
    // Set before the worker starts, so that an error shared between threads would show up in
    // workerBefore.
    EXPECT_FALSE(MVValid::ValidCPF(QStringLiteral("123"), true));
    const QString mainError = MVValid::GetErrors();

    QString workerBefore;
    QString workerAfter;
    // The worker only records what it sees. The comparisons wait for join(), after which its
    // writes to the captured strings can be read without a race.
    std::thread worker([&] {
        workerBefore = MVValid::GetErrors();
        MVValid::ValidCNPJ(QStringLiteral("11222333000182"), true);
        workerAfter = MVValid::GetErrors();
    });
    worker.join();

    EXPECT_EQ(workerBefore, QString());
    EXPECT_EQ(workerAfter, QStringLiteral("O CNPJ 11.222.333/0001-82 é inválido."));
    // The worker's failure must not have replaced the error of this thread.
    EXPECT_EQ(MVValid::GetErrors(), mainError);
    EXPECT_EQ(mainError, QStringLiteral("CPF inválido, deve ter no minímo 11 dígitos"));
}

} // namespace
