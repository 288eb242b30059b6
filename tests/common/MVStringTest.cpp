/*
 * Pins down the text rules of MVString: what counts as blank, how values compare, and how texts
 * are converted, split, padded and masked. Most groups pair a table of inputs and expected results
 * with one parameterized test, so a new case is usually a new row. Blanks are treated differently
 * from method to method: some trim first, while others take a blank as a character that spoils the
 * value. Inputs in the tables are UTF-8 and become QString before each call.
 */
#include "MVString.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace
{

// Shared by the tests for Empty(), IsNumeric() and ToBoolean(), which all turn one text into a yes
// or no.
struct TextCase {
    const char *input;
    bool expected;
};

class EmptyTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(EmptyTest, TrimsBlanksAndControlCharactersFirst)
{
    EXPECT_EQ(MVString::Empty(QString::fromUtf8(GetParam().input)), GetParam().expected)
        << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(Texts, EmptyTest,
    ::testing::Values(TextCase { "", true }, TextCase { "   ", true }, TextCase { "\t\r\n ", true },
        TextCase { " a ", false }, TextCase { "0", false },
        // A non-breaking space is a character, not a blank.
        TextCase { "\xC2\xA0", false }));

TEST(MVStringTrim, TrailingSpacesOnlyAsTheDatabaseComparesText)
{
    EXPECT_EQ(MVString::TrimTrailingSpaces(QStringLiteral("  ab c  ")), QStringLiteral("  ab c"));
    // Only spaces are removed here, so the tab at the end stays, and so do leading spaces; Trim()
    // below takes both kinds from both ends.
    EXPECT_EQ(MVString::TrimTrailingSpaces(QStringLiteral("abc\t")), QStringLiteral("abc\t"));
    EXPECT_EQ(MVString::TrimTrailingSpaces(QStringLiteral("   ")), QString());
}

TEST(MVStringTrim, RemovesBlanksAndControlCharactersOnlyAtTheEnds)
{
    EXPECT_EQ(MVString::Trim(QStringLiteral("\t abc def \r\n")), QStringLiteral("abc def"));
    EXPECT_EQ(MVString::Trim(QStringLiteral("   ")), QString());
}

struct EqualsCase {
    const char *a;
    const char *b;
    bool expected;
};

class EqualsTest : public ::testing::TestWithParam<EqualsCase>
{
};

TEST_P(EqualsTest, ComparesTrimmedValuesIgnoringCase)
{
    const EqualsCase &c = GetParam();
    EXPECT_EQ(MVString::Equals(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.expected)
        << c.a << " / " << c.b;
}

// Case is folded for accented letters too, but accents are never dropped: "é" equals "É" and
// differs from "e". Trimming makes the empty text equal to one of blanks only, while a blank
// inside, as in "a b", still counts.
INSTANTIATE_TEST_SUITE_P(Pairs, EqualsTest,
    ::testing::Values(EqualsCase { " abc ", "ABC", true }, EqualsCase { "acao", "ação", false },
        EqualsCase { "é", "É", true }, EqualsCase { "e", "é", false },
        EqualsCase { "ação", "AÇÃO", true }, EqualsCase { "", "   ", true },
        EqualsCase { "ab", "a b", false }));

TEST(MVStringEquals, CaseSensitiveComparisonStillTrims)
{
    // The third argument switches on case sensitivity only; outer blanks are ignored either way.
    EXPECT_TRUE(MVString::Equals(QStringLiteral(" abc"), QStringLiteral("abc "), true));
    EXPECT_FALSE(MVString::Equals(QStringLiteral("abc"), QStringLiteral("ABC"), true));
}

TEST(MVStringReplace, ReplacesEveryOccurrenceIgnoringCase)
{
    EXPECT_EQ(MVString::Replace(QStringLiteral("Bem-vindo ao %APP%! %App% abre."),
                  QStringLiteral("%app%"), QStringLiteral("LUMO")),
        QStringLiteral("Bem-vindo ao LUMO! LUMO abre."));
    // An empty search text matches nothing, and the input comes back unchanged.
    EXPECT_EQ(MVString::Replace(QStringLiteral("abc"), QString(), QStringLiteral("x")),
        QStringLiteral("abc"));
}

TEST(MVStringCase, UpperAndLowerKeepAccents)
{
    EXPECT_EQ(MVString::ToUpper(QStringLiteral("ação é")), QStringLiteral("AÇÃO É"));
    EXPECT_EQ(MVString::ToLower(QStringLiteral("AÇÃO É")), QStringLiteral("ação é"));
    // Length counts characters, not bytes: "ação" has four, though its UTF-8 form takes six bytes.
    EXPECT_EQ(MVString::Length(QStringLiteral("ação")), 4);
}

class IsNumericTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(IsNumericTest, EveryCharacterOfTheUntrimmedValueIsADigit)
{
    EXPECT_EQ(MVString::IsNumeric(QString::fromUtf8(GetParam().input)), GetParam().expected)
        << GetParam().input;
}

// Only the digits 0 to 9 pass, without sign, separator or blank, and at least one is needed. A
// digit of another script is refused too.
INSTANTIATE_TEST_SUITE_P(Texts, IsNumericTest,
    ::testing::Values(TextCase { "0123", true }, TextCase { "12 ", false },
        TextCase { " 12", false }, TextCase { "-1", false }, TextCase { "", false },
        TextCase { "1,5", false }, TextCase { "1.5", false }, TextCase { "+1", false },
        TextCase { "\xD9\xA3", false })); // Arabic-Indic three

class ToBooleanTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(ToBooleanTest, OnlySSimAndTrueAreTrue)
{
    EXPECT_EQ(MVString::ToBoolean(QString::fromUtf8(GetParam().input)), GetParam().expected)
        << GetParam().input;
}

// Case is ignored but nothing is trimmed, so "s" is true while " S" and "S " are false. Unknown
// words such as "yes", and also "1", count as false and raise no error.
INSTANTIATE_TEST_SUITE_P(Texts, ToBooleanTest,
    ::testing::Values(TextCase { "S", true }, TextCase { "s", true }, TextCase { "sim", true },
        TextCase { "SIM", true }, TextCase { "True", true }, TextCase { "TRUE", true },
        TextCase { " S", false }, TextCase { "S ", false }, TextCase { "1", false },
        TextCase { "T", false }, TextCase { "N", false }, TextCase { "", false },
        TextCase { "yes", false }));

TEST(MVStringSplit, OnlyTheDelimiterSeparates)
{
    // Empty fields are kept, so ";;" yields an empty entry between c and " d", and blanks stay
    // part of their field.
    EXPECT_EQ(MVString::Split(QStringLiteral("a b;c;; d")),
        (QStringList {
            QStringLiteral("a b"), QStringLiteral("c"), QString(), QStringLiteral(" d") }));
    EXPECT_EQ(MVString::Split(QStringLiteral("a|b"), QLatin1Char('|')),
        (QStringList { QStringLiteral("a"), QStringLiteral("b") }));
    // A delimiter at the end opens one more, empty field, whereas an empty text gives no fields at
    // all.
    EXPECT_EQ(
        MVString::Split(QStringLiteral("a;")), (QStringList { QStringLiteral("a"), QString() }));
    EXPECT_TRUE(MVString::Split(QString()).isEmpty());
}

TEST(MVStringSplit, FillsTheGivenListReplacingItsContents)
{
    QStringList list { QStringLiteral("old") };
    // The list must come back with two entries; "old" would remain as a third if the call only
    // appended.
    MVString::Split(QStringLiteral("x,y"), list, QLatin1Char(','));
    EXPECT_EQ(list, (QStringList { QStringLiteral("x"), QStringLiteral("y") }));
}

// For StrZero() length is the least width, which a longer value may exceed; for Replicate() it is
// the exact length of the result.
struct PadCase {
    const char *value;
    int length;
    const char *expected;
};

class StrZeroTest : public ::testing::TestWithParam<PadCase>
{
};

TEST_P(StrZeroTest, PadsNumericValuesAndZeroesTheRest)
{
    const PadCase &c = GetParam();
    EXPECT_EQ(
        MVString::StrZero(QString::fromUtf8(c.value), c.length), QString::fromUtf8(c.expected));
}

// A value that is not made of digits alone gives zeros for the full width: "1A" in three places is
// 000, and " 12" in four is 0000 because the blank is not trimmed. The empty text is treated the
// same way. A numeric value longer than the width is kept whole, as 123456 in three places.
INSTANTIATE_TEST_SUITE_P(Values, StrZeroTest,
    ::testing::Values(PadCase { "12", 5, "00012" }, PadCase { "1A", 3, "000" },
        PadCase { "123456", 3, "123456" }, PadCase { "", 2, "00" }, PadCase { " 12", 4, "0000" },
        PadCase { "7", 0, "7" }));

class ReplicateTest : public ::testing::TestWithParam<PadCase>
{
};

TEST_P(ReplicateTest, RepeatsAndCutsToCount)
{
    const PadCase &c = GetParam();
    EXPECT_EQ(
        MVString::Replicate(QString::fromUtf8(c.value), c.length), QString::fromUtf8(c.expected));
}

// The length is that of the result, not the number of repeats: "ab" with 3 gives "aba", cut in the
// second copy. Zero, a negative length or an empty text gives an empty result.
INSTANTIATE_TEST_SUITE_P(Values, ReplicateTest,
    ::testing::Values(PadCase { "0", 3, "000" }, PadCase { "ab", 3, "aba" }, PadCase { "0", 0, "" },
        PadCase { "0", -2, "" }, PadCase { "", 3, "" }));

TEST(MVStringSpace, GivesThatManyBlanks)
{
    EXPECT_EQ(MVString::Space(3), QStringLiteral("   "));
    EXPECT_EQ(MVString::Space(0), QString());
}

TEST(MVStringToInteger, ZeroForEmptyOrNonIntegerText)
{
    // Outer blanks are accepted here, unlike in IsNumeric(). 99999999999 is past the int maximum
    // of 2147483647 and gives 0 as "abc" does, so a result of 0 does not tell a real zero from a
    // failed conversion.
    const struct {
        const char *text;
        int expected;
    } cases[] = { { "42", 42 }, { " 42 ", 42 }, { "-7", -7 }, { "", 0 }, { "abc", 0 }, { "4.2", 0 },
        { "99999999999", 0 } };
    for (const auto &c : cases)
        EXPECT_EQ(MVString::ToInteger(QString::fromUtf8(c.text)), c.expected) << c.text;
}

struct DateCase {
    const char *text;
    QDate expected;
};

class ToDateTest : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(ToDateTest, ReadsBrazilianAndIsoTextsAndGivesTheEmptyDateOtherwise)
{
    EXPECT_EQ(MVString::ToDate(QString::fromUtf8(GetParam().text)), GetParam().expected)
        << GetParam().text;
}

// With slashes the day comes first, so 1/2/2024 is 1 February, and one digit is enough; with
// hyphens month and day need two. Days missing from the calendar, such as 29/02/2023, give the
// invalid QDate instead of moving to the next month. Outer blanks are trimmed.
INSTANTIATE_TEST_SUITE_P(Texts, ToDateTest,
    ::testing::Values(DateCase { "2024-01-31", QDate(2024, 1, 31) },
        DateCase { "31/01/2024", QDate(2024, 1, 31) }, DateCase { "1/2/2024", QDate(2024, 2, 1) },
        DateCase { "31/02/2024", QDate() }, DateCase { "", QDate() }, DateCase { "   ", QDate() },
        DateCase { "abc", QDate() }, DateCase { "2024-1-31", QDate() },
        DateCase { "29/02/2023", QDate() }, DateCase { " 29/02/2024 ", QDate(2024, 2, 29) },
        DateCase { "2024/01/31", QDate() }));

TEST(MVStringQuotedStr, TrimsAndWrapsWithoutEscaping)
{
    // The outer blanks go and the one inside stays. The second argument replaces the default
    // single quote as the mark on both sides.
    EXPECT_EQ(MVString::QuotedStr(QStringLiteral(" /tmp/a b ")), QStringLiteral("'/tmp/a b'"));
    EXPECT_EQ(MVString::QuotedStr(QStringLiteral("it's"), QStringLiteral("\"")),
        QStringLiteral("\"it's\""));
}

TEST(MVStringCountOcurrs, CountsOneCharacter)
{
    EXPECT_EQ(MVString::CountOcurrs(QStringLiteral(";"), QStringLiteral("a;b;;c")), 3);
    EXPECT_EQ(MVString::CountOcurrs(QStringLiteral(";"), QString()), 0);
    // A search text of two characters counts as zero, even though "ab" occurs twice in "abab".
    EXPECT_EQ(MVString::CountOcurrs(QStringLiteral("ab"), QStringLiteral("abab")), 0);
}

struct MaskCase {
    const char *value;
    TFormatMask mask;
    const char *expected;
};

class FormatMaskTest : public ::testing::TestWithParam<MaskCase>
{
};

TEST_P(FormatMaskTest, InsertsLiteralsAroundTheValueCharacters)
{
    const MaskCase &c = GetParam();
    EXPECT_EQ(
        MVString::FormatMask(QString::fromUtf8(c.value), c.mask), QString::fromUtf8(c.expected));
}

// The literals of a mask are written whatever the value's length. "1234" as fmCEP fills four of
// the five places before the hyphen, so a blank takes the fifth and three more follow it.
// "2024011" has seven characters for the six places of fmTrimestre, and the last 1 is dropped.
// fmPlaca also turns letters into capitals.
INSTANTIATE_TEST_SUITE_P(Masks, FormatMaskTest,
    ::testing::Values(MaskCase { "123456", TFormatMask::fmRegistroANS, "12345-6" },
        MaskCase { "12345678000195", TFormatMask::fmCNPJ, "12.345.678/0001-95" },
        MaskCase { "52998224725", TFormatMask::fmCPF, "529.982.247-25" },
        MaskCase { "01310100", TFormatMask::fmCEP, "01310-100" },
        MaskCase { "1133334444", TFormatMask::fmTelefone, "(11) 3333-4444" },
        MaskCase { "202401", TFormatMask::fmTrimestre, "2024/01" },
        MaskCase { "134501", TFormatMask::fmHora, "13:45:01" },
        MaskCase { "1345", TFormatMask::fmHoraCurta, "13:45" },
        MaskCase { "abc1234", TFormatMask::fmPlaca, "ABC-1234" },
        // Short values show blanks, long ones lose their tail.
        MaskCase { "1234", TFormatMask::fmCEP, "1234 -   " },
        MaskCase { "2024011", TFormatMask::fmTrimestre, "2024/01" },
        MaskCase { "", TFormatMask::fmRegistroANS, "     - " }));

} // namespace
