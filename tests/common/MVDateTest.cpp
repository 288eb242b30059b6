/*
 * Fixes what MVDate and MVTime give for ordinary, boundary and empty dates. Two values count as
 * the empty date, the invalid QDate and 1899-12-30, and several tests feed one or both of them to
 * check that the result is then zero, an empty text or an invalid date. The month bounds and the
 * rejected XML texts are tables run through parameterized tests; the others are direct checks.
 */
#include "MVDate.h"
#include "EMVException.h"
#include "MVTime.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace
{

// The empty date is a single day, not a limit: 1899-12-30 is empty even with a time of 10:00,
// while the next day, 1899-12-31, is a real date.
TEST(MVDateEmpty, InvalidAndZeroDatesAreEmpty)
{
    EXPECT_TRUE(MVDate::Empty(QDate()));
    EXPECT_TRUE(MVDate::Empty(QDate(1899, 12, 30)));
    EXPECT_TRUE(MVDate::Empty(QDateTime(QDate(1899, 12, 30), QTime(10, 0))));
    EXPECT_FALSE(MVDate::Empty(QDate(1899, 12, 31)));
    EXPECT_FALSE(MVDate::Empty(QDate(2024, 1, 1)));
}

TEST(MVDateParts, DayMonthYearAndZeroForTheEmptyDate)
{
    const QDate d(2024, 2, 15);
    EXPECT_EQ(MVDate::Day(d), 15);
    EXPECT_EQ(MVDate::Month(d), 2);
    EXPECT_EQ(MVDate::Year(d), 2024);
    EXPECT_EQ(MVDate::Day(QDate()), 0);
    EXPECT_EQ(MVDate::Year(QDate()), 0);
}

TEST(MVDateEquals, ComparesTheWrittenDateIgnoringTime)
{
    EXPECT_TRUE(MVDate::Equals(QDate(2024, 3, 1), QDate(2024, 3, 1)));
    EXPECT_FALSE(MVDate::Equals(QDate(2024, 3, 1), QDate(2024, 3, 2)));
    // Only the calendar day counts, so 08:00 and 23:59 of 1 March are equal although almost
    // sixteen hours apart.
    EXPECT_TRUE(MVDate::Equals(
        QDateTime(QDate(2024, 3, 1), QTime(8, 0)), QDateTime(QDate(2024, 3, 1), QTime(23, 59))));
    // Both forms of the empty date are the same date.
    EXPECT_TRUE(MVDate::Equals(QDate(), QDate(1899, 12, 30)));
    EXPECT_FALSE(MVDate::Equals(QDate(), QDate(2024, 3, 1)));
}

struct MonthCase {
    QDate date;
    QDate first;
    QDate last;
};

class MonthBoundsTest : public ::testing::TestWithParam<MonthCase>
{
};

TEST_P(MonthBoundsTest, FirstAndLastDayOfTheMonth)
{
    const MonthCase &c = GetParam();
    EXPECT_EQ(MVDate::FirstDayOfMonth(c.date), c.first);
    EXPECT_EQ(MVDate::LastDayOfMonth(c.date), c.last);
}

// The leap year decides the first two rows: February ends on 29 in 2024 and on 28 in 2023. 31
// December must stay in its own year, and the invalid date comes back invalid for both bounds
// instead of turning into some real month.
INSTANTIATE_TEST_SUITE_P(Dates, MonthBoundsTest,
    ::testing::Values(MonthCase { QDate(2024, 2, 15), QDate(2024, 2, 1), QDate(2024, 2, 29) },
        MonthCase { QDate(2023, 2, 28), QDate(2023, 2, 1), QDate(2023, 2, 28) },
        MonthCase { QDate(2024, 12, 31), QDate(2024, 12, 1), QDate(2024, 12, 31) },
        MonthCase { QDate(2024, 4, 1), QDate(2024, 4, 1), QDate(2024, 4, 30) },
        MonthCase { QDate(), QDate(), QDate() }));

TEST(MVDateMonthBounds, KeepTheTimeOfDay)
{
    // The overloads for QDateTime move only the day: 13:45:01 on the 15th becomes 13:45:01 on the
    // 1st and on the 29th.
    const QDateTime d(QDate(2024, 2, 15), QTime(13, 45, 1));
    EXPECT_EQ(MVDate::FirstDayOfMonth(d), QDateTime(QDate(2024, 2, 1), QTime(13, 45, 1)));
    EXPECT_EQ(MVDate::LastDayOfMonth(d), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 1)));
}

TEST(MVDateToString, BrazilianFormatAndNothingForTheEmptyDate)
{
    EXPECT_EQ(MVDate::ToString(QDate(2024, 1, 5)), QStringLiteral("05/01/2024"));
    EXPECT_EQ(MVDate::ToString(QDate()), QString());
    EXPECT_EQ(MVDate::ToString(QDate(1899, 12, 30)), QString());
    EXPECT_EQ(
        MVDate::ToString(QDateTime(QDate(2024, 1, 5), QTime(9, 0))), QStringLiteral("05/01/2024"));
}

TEST(MVDateXml, WritesAndReadsYearMonthDay)
{
    EXPECT_EQ(MVDate::ToXMLDate(QDate(2024, 1, 5)), QStringLiteral("2024-01-05"));
    EXPECT_EQ(MVDate::ToXMLDate(QDate()), QString());
    EXPECT_EQ(MVDate::XMLDateToDate(QStringLiteral("2024-01-31")), QDate(2024, 1, 31));
    // Writing and reading back gives the same date for real dates only. The empty date is written
    // as an empty text, which XMLDateToDate() refuses with an error.
    EXPECT_EQ(MVDate::XMLDateToDate(MVDate::ToXMLDate(QDate(1999, 12, 31))), QDate(1999, 12, 31));
}

class XmlDateErrorTest : public ::testing::TestWithParam<const char *>
{
};

TEST_P(XmlDateErrorTest, RaisesWithTheTextInTheMessage)
{
    const QString text = QString::fromUtf8(GetParam());
    try {
        MVDate::XMLDateToDate(text);
        // Reached only when the call returns normally; the catch below then has nothing to
        // compare.
        FAIL() << "no error for " << GetParam();
    } catch (const EMVException &e) {
        EXPECT_EQ(e.message(),
            QStringLiteral("Data enviada não está no formato XML(yyyy-mm-dd) ") + text);
    }
}

// Month and day need two digits each, the text must end after the day, and the date must exist in
// the calendar: 2024-1-31 breaks the first rule, 2024-01-311 the second, 2024-02-30 and 2024-13-01
// the third. The empty text raises as well.
INSTANTIATE_TEST_SUITE_P(Texts, XmlDateErrorTest,
    ::testing::Values(
        "2024-1-31", "2024-02-30", "", "2024-01-311", "abcd-ef-gh", "31/01/2024x", "2024-13-01"));

TEST(MVTimeToString, LongTimeFormat)
{
    EXPECT_EQ(MVTime::ToString(QTime(7, 5, 3)), QStringLiteral("07:05:03"));
    EXPECT_EQ(MVTime::ToString(QDateTime(QDate(2024, 1, 1), QTime(23, 59, 59))),
        QStringLiteral("23:59:59"));
}

TEST(MVTimeElapsed, WholeSecondsAsHoursMinutesSeconds)
{
    // Milliseconds are cut, not rounded, so 4999 gives the same four seconds as 4000. 3723000 ms
    // are 3600 + 120 + 3 seconds, hence 01:02:03, and a negative time shows as zero.
    const struct {
        qint64 ms;
        const char *expected;
    } cases[] = { { 0, "00:00:00" }, { 4999, "00:00:04" }, { 4000, "00:00:04" },
        { 3723000, "01:02:03" }, { -5, "00:00:00" } };
    for (const auto &c : cases)
        EXPECT_EQ(MVTime::ElapsedToString(c.ms), QString::fromUtf8(c.expected)) << c.ms;
}

TEST(MVDateCurrentDate, IsToday)
{
    EXPECT_EQ(MVDate::CurrentDate().date(), QDate::currentDate());
}

} // namespace
