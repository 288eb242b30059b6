/*
 * Checks the check digits that TQBFWLib computes for ANS registry numbers and for municipality
 * codes. Small tables cover chosen values, among them blank, short and overlong input. The last
 * test then runs GetMunicipioDigitoVerificador over the whole municipality CSV, so it needs the
 * source folder at run time.
 */
#include "TQBFWLib.h"
#include "QtPrinters.h"

#include <QFile>
#include <QStringDecoder>
#include <QTextStream>
#include <gtest/gtest.h>

namespace
{

struct RegistroCase {
    const char *input;
    const char *withDigit;
};

class RegistroANSComDVTest : public ::testing::TestWithParam<RegistroCase>
{
};

TEST_P(RegistroANSComDVTest, FiveDigitsAndTheirCheckDigit)
{
    EXPECT_EQ(TQBFWLib::RegistroANSComDV(QString::fromUtf8(GetParam().input)),
        QString::fromUtf8(GetParam().withDigit))
        << GetParam().input;
}

// "123" is filled up to 00123: with weights 6 down to 2, S = 4 + 6 + 6 = 16, r = 5 and the digit
// is 11 - 5 = 6. Remainders 0 and 1 give 1 and 0. Text that is not a number counts as 00000, and
// digits after the fifth are dropped.
INSTANTIATE_TEST_SUITE_P(Values, RegistroANSComDVTest,
    ::testing::Values(RegistroCase { "12345", "123455" }, // S = 50, r = 6
        RegistroCase { "01003", "010031" }, // S = 11, r = 0
        RegistroCase { "01009", "010090" }, // S = 23, r = 1
        RegistroCase { "", "000001" }, RegistroCase { "abcde", "000001" },
        RegistroCase { "123", "001236" }, RegistroCase { "1234567", "123455" },
        RegistroCase { " 123", "001236" }, RegistroCase { "12 34", "000001" },
        RegistroCase { "41695", "416959" }));

// "abcde1" is refused even though RegistroANSComDV turns "abcde" into a number ending in 1.
TEST(RegistroANSValidar, AcceptsOnlyTheRightCheckDigit)
{
    const struct {
        const char *value;
        bool valid;
    } cases[] = { { "123455", true }, { "123454", false }, { "", false }, { "12345", false },
        { "010031", true }, { "010090", true }, { "123455 ", true }, { "1234550", false },
        { "000001", true }, { "abcde1", false }, { "   ", false } };
    for (const auto &c : cases)
        EXPECT_EQ(TQBFWLib::RegistroANSValidar(QString::fromUtf8(c.value)), c.valid)
            << '"' << c.value << '"';
}

// Weights 1 and 2 alternate, and a product of 10 counts as 1 + 0: 355030 gives 3 + 1 + 5 + 0 + 3 +
// 0 = 12, so the digit is 8. For 220191 the sum 19 would give 1, but the listed 9 wins.
TEST(GetMunicipioDigitoVerificador, ComputedListedAndUnchangedCodes)
{
    const struct {
        int input;
        int expected;
    } cases[] = { { 355030, 3550308 }, // S = 12
        { 330455, 3304557 }, { 220191, 2201919 }, // from the list of exceptions
        { 520393, 5203939 }, { 0, 0 }, { 12345, 12345 }, { -355030, -355030 }, { 3550308, 3550308 },
        { 2201910, 2201919 }, { 100000, 1000009 } };
    for (const auto &c : cases)
        EXPECT_EQ(TQBFWLib::GetMunicipioDigitoVerificador(c.input), c.expected) << c.input;
}

QString SourceDir()
{
    // The environment variable goes before the path compiled in; an empty one counts as unset.
    const QString fromCtest = qEnvironmentVariable("LUMO_SOURCE_DIR");
    return fromCtest.isEmpty() ? QStringLiteral(LUMO_TEST_SOURCE_DIR) : fromCtest;
}

// Every IBGE code of the municipality register comes back from its first six digits.
TEST(GetMunicipioDigitoVerificador, RebuildsEveryCodeOfTheRegister)
{
    QFile file(SourceDir() + QStringLiteral("/resources/db/municipios.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << file.fileName().toStdString();
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    ASSERT_EQ(in.readLine(), QStringLiteral("municipio_id;nome;uf_id"));
    int rows = 0;
    QStringList mismatches;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char(';'));
        ASSERT_EQ(fields.size(), 3) << line.toStdString();
        bool ok = false;
        const int code = fields.at(0).toInt(&ok);
        // Seven digits are required so that code / 10 leaves exactly six.
        ASSERT_TRUE(ok && code >= 1000000 && code <= 9999999) << line.toStdString();
        ++rows;
        // 3550308 / 10 is 355030, without its check digit. Mismatches are collected, so one run
        // names them all.
        if (TQBFWLib::GetMunicipioDigitoVerificador(code / 10) != code)
            mismatches << line;
    }
    // Without this count a shortened file would pass.
    EXPECT_EQ(rows, 5571);
    EXPECT_TRUE(mismatches.isEmpty()) << mismatches.join(QLatin1Char('\n')).toStdString();
}

} // namespace
