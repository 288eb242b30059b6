/*
 * Checks the small helpers for numbers, environment, booleans, lists and formats by giving them
 * fixed inputs and comparing whole results. The tests don't depend on one another, and only the
 * number patterns come from a table. Expected texts follow Brazilian habits: a comma before the
 * decimals, dots between thousands, and the day before the month.
 */
#include "MVArray.h"
#include "MVBoolean.h"
#include "MVEnvironment.h"
#include "MVFormat.h"
#include "MVNumeric.h"
#include "QtPrinters.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace
{

TEST(MVNumericStrZero, PadsWithZerosNeverCuts)
{
    EXPECT_EQ(MVNumeric::StrZero(7, 2), QStringLiteral("07"));
    EXPECT_EQ(MVNumeric::StrZero(12, 5), QStringLiteral("00012"));
    EXPECT_EQ(MVNumeric::StrZero(123456, 3), QStringLiteral("123456"));
    EXPECT_EQ(MVNumeric::StrZero(0, 3), QStringLiteral("000"));
    // The width counts the minus sign, and the zeros go after it: -5 in three places is -05.
    EXPECT_EQ(MVNumeric::StrZero(-5, 3), QStringLiteral("-05"));
}

TEST(MVEnvironmentNewLine, IsCarriageReturnLineFeed)
{
    EXPECT_EQ(MVEnvironment::NewLine(), QStringLiteral("\r\n"));
    EXPECT_EQ(MVEnvironment::NewLine(2), QStringLiteral("\r\n\r\n"));
    EXPECT_EQ(MVEnvironment::NewLine(0), QString());
}

TEST(MVEnvironmentAppDirectory, IsTheExecutablesFolderWithOrWithoutSlash)
{
    // The expected folder is worked out from the running test binary, so the check holds wherever
    // the build puts it.
    const QString expected = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    EXPECT_EQ(MVEnvironment::GetAppDirectory(false), expected);
    EXPECT_EQ(MVEnvironment::GetAppDirectory(true), expected + QLatin1Char('/'));
    EXPECT_EQ(MVEnvironment::GetTargetPlatform(),
        sizeof(void *) == 8 ? QStringLiteral("64-bit") : QStringLiteral("32-bit"));
}

TEST(MVBooleanToString, SNAndGivenTexts)
{
    EXPECT_EQ(MVBoolean::ToString(true), QStringLiteral("S"));
    EXPECT_EQ(MVBoolean::ToString(false), QStringLiteral("N"));
    EXPECT_EQ(MVBoolean::ToString(true, QStringLiteral("Sim")), QStringLiteral("Sim"));
    // The given text replaces only the one for true; false keeps its default N until a third
    // argument is passed.
    EXPECT_EQ(MVBoolean::ToString(false, QStringLiteral("Sim")), QStringLiteral("N"));
    EXPECT_EQ(MVBoolean::ToString(false, QStringLiteral("Sim"), QStringLiteral("Não")),
        QStringLiteral("Não"));
    EXPECT_EQ(MVBoolean::IIF(true, 1, 2), 1);
    EXPECT_EQ(MVBoolean::IIF(false, "a", "b"), QStringLiteral("b"));
}

TEST(MVArrayMatchStr, UsesTrimmedCaseInsensitiveEquality)
{
    const QStringList kinds { QStringLiteral("I"), QStringLiteral("A"), QStringLiteral("E") };
    EXPECT_TRUE(MVArray::MatchStr(QStringLiteral(" a "), kinds));
    EXPECT_FALSE(MVArray::MatchStr(QStringLiteral("V"), kinds));
    EXPECT_FALSE(MVArray::MatchStr(QStringLiteral("I"), {}));
    // The third argument is put before each list entry: "RPS." and "I" make "RPS.I", which equals
    // "rps.i" when case is ignored. With the prefix given, a bare "i" no longer matches.
    EXPECT_TRUE(MVArray::MatchStr(QStringLiteral("rps.i"), kinds, QStringLiteral("RPS.")));
    EXPECT_FALSE(MVArray::MatchStr(QStringLiteral("i"), kinds, QStringLiteral("RPS.")));
}

struct FloatCase {
    const char *pattern;
    double value;
    const char *expected;
};

class FormatFloatTest : public ::testing::TestWithParam<FloatCase>
{
};

TEST_P(FormatFloatTest, BrazilianSeparators)
{
    const FloatCase &c = GetParam();
    EXPECT_EQ(
        MVFormat::FormatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.expected))
        << c.pattern << " " << c.value;
}

INSTANTIATE_TEST_SUITE_P(Patterns, FormatFloatTest,
    ::testing::Values(FloatCase { "###,###,###,###,##0.00", 1234.5, "1.234,50" },
        FloatCase { "###,###,###,###,##0.00", 0, "0,00" },
        FloatCase { "###,###,###,###,##0.00", -1234567.891, "-1.234.567,89" },
        FloatCase { "###,###,###,###,##0.00", 0.125, "0,13" },
        FloatCase { "###,###0", 1234567, "1.234.567" }, FloatCase { "###,###0", 0, "0" },
        FloatCase { "0.##", 1.5, "1,5" }, FloatCase { "0.##", 2, "2" }, FloatCase { "#", 0, "" },
        FloatCase { "0.00", -0.001, "0,00" }));

TEST(MVFormatDate, ParsesOneOrTwoDigitDayAndMonth)
{
    EXPECT_EQ(MVFormat::ParseDate(QStringLiteral("05/01/2024")), QDate(2024, 1, 5));
    EXPECT_EQ(MVFormat::ParseDate(QStringLiteral("5/1/2024")), QDate(2024, 1, 5));
    // The year needs four digits and the order is day, month, year; other texts give an invalid
    // QDate.
    EXPECT_FALSE(MVFormat::ParseDate(QStringLiteral("5/1/24")).isValid());
    EXPECT_FALSE(MVFormat::ParseDate(QStringLiteral("2024-01-05")).isValid());
    EXPECT_EQ(MVFormat::FormatPeriodo(QStringLiteral("201307")), QStringLiteral("2013/07"));
}

} // namespace
