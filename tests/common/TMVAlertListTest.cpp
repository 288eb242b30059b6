/*
 * Checks that a list of alerts keeps its error and warning counts in step with its contents, joins
 * the texts in insertion order and copies alerts from another list, itself included. The fixture
 * gives each of its tests a fresh list and one helper that compares the counts, so a test adds
 * alerts and then states two numbers. The parameterized suite at the end builds its own list,
 * because it is about the text composed from a period, labels and amounts.
 */
#include "TMVAlertList.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace
{

TEST(TMVAlert, DefaultsToAnErrorWithCodeZero)
{
    // With only the text given, the code is the string "0" and not an empty string, so testing
    // AlertID for emptiness would not find an alert without a code.
    const TMVAlert alert(QStringLiteral("falhou"));
    EXPECT_EQ(alert.AlertID, QStringLiteral("0"));
    EXPECT_EQ(alert.AlertType, TAlertType::atError);
    EXPECT_EQ(alert.Text, QStringLiteral("falhou"));
    EXPECT_TRUE(alert.Field.isEmpty());
    EXPECT_TRUE(alert.Solution.isEmpty());
}

class TMVAlertListTest : public ::testing::Test
{
protected:
    // The total and HasError are derived from the two arguments: ExpectCounts(0, 1) also demands a
    // Count of 1 and no error, since a warning alone is not one.
    void ExpectCounts(int errors, int warnings)
    {
        EXPECT_EQ(FList.GetErrorsCount(), errors);
        EXPECT_EQ(FList.GetWarningsCount(), warnings);
        EXPECT_EQ(FList.Count(), errors + warnings);
        EXPECT_EQ(FList.HasError(), errors > 0);
    }

    TMVAlertList FList;
};

TEST_F(TMVAlertListTest, StartsEmpty)
{
    ExpectCounts(0, 0);
    EXPECT_EQ(FList.ToStringMessage(), QString());
}

TEST_F(TMVAlertListTest, EveryAddCountsItsKindAndKeepsOrder)
{
    FList.AddWarning(QStringLiteral("w1"));
    ExpectCounts(0, 1);
    // AddAlert with plain text counts as an error, while an alert object counts by its own type.
    // That gives e1, e2, e3 against w1, w2, w3.
    FList.AddAlert(QStringLiteral("e1"));
    FList.AddError(QStringLiteral("e2"), QStringLiteral("I"));
    FList.AddWarning(QStringLiteral("w2"), QStringLiteral("A"));
    FList.AddAlert(QStringLiteral("e3"), QStringLiteral("E"));
    FList.AddAlert(TMVAlert(TAlertType::atWarning, QStringLiteral("w3")));
    ExpectCounts(3, 3);

    const QStringList texts { QStringLiteral("w1"), QStringLiteral("e1"), QStringLiteral("e2"),
        QStringLiteral("w2"), QStringLiteral("e3"), QStringLiteral("w3") };
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(FList.at(i).Text, texts.at(i));
    EXPECT_EQ(FList.at(2).Moviment, QStringLiteral("I"));
    EXPECT_EQ(FList.at(3).AlertType, TAlertType::atWarning);
    EXPECT_EQ(FList.at(3).Moviment, QStringLiteral("A"));
}

TEST_F(TMVAlertListTest, ClearResetsCountersAndHasError)
{
    FList.AddError(QStringLiteral("e"));
    FList.AddWarning(QStringLiteral("w"));
    FList.Clear();
    ExpectCounts(0, 0);
    EXPECT_TRUE(FList.GetAlertList().isEmpty());
    // A counter that Clear had missed would show 2 here instead of 1.
    FList.AddWarning(QStringLiteral("w"));
    ExpectCounts(0, 1);
}

TEST_F(TMVAlertListTest, ToStringMessageEndsEveryTextWithALineBreak)
{
    FList.AddError(QStringLiteral("A"));
    FList.AddWarning(QStringLiteral("B"));
    EXPECT_EQ(FList.ToStringMessage(), QStringLiteral("A\r\nB\r\n"));
}

TEST_F(TMVAlertListTest, AddAlertListCopiesEveryFieldAndCounts)
{
    TMVAlert full(TAlertType::atWarning, QStringLiteral("texto"), QStringLiteral("V"));
    full.AlertID = QStringLiteral("12");
    full.Field = QStringLiteral("CNPJ");
    full.Solution = QStringLiteral("corrigir");
    full.Content = QStringLiteral("conteúdo");
    TMVAlertList other;
    other.AddAlert(full);
    other.AddError(QStringLiteral("erro"));

    // The alert already present moves the copies to indexes 1 and 2, and the null list adds
    // nothing, so the warnings are "antes" and "texto".
    FList.AddWarning(QStringLiteral("antes"));
    FList.AddAlertList(&other);
    FList.AddAlertList(nullptr);
    ExpectCounts(1, 2);
    const TMVAlert &copy = FList.at(1);
    EXPECT_EQ(copy.AlertID, full.AlertID);
    EXPECT_EQ(copy.AlertType, full.AlertType);
    EXPECT_EQ(copy.Text, full.Text);
    EXPECT_EQ(copy.Field, full.Field);
    EXPECT_EQ(copy.Solution, full.Solution);
    EXPECT_EQ(copy.Content, full.Content);
    EXPECT_EQ(copy.Moviment, full.Moviment);
    // The source list is left as it was.
    EXPECT_EQ(other.Count(), 2);
}

TEST_F(TMVAlertListTest, AddAlertListOfItselfDoublesTheAlerts)
{
    FList.AddError(QStringLiteral("e"));
    FList.AddWarning(QStringLiteral("w"));
    // Source and destination are the same list here, so the copy must stop at the original two
    // alerts although the list grows meanwhile.
    FList.AddAlertList(&FList);
    ExpectCounts(2, 2);
    EXPECT_EQ(FList.ToStringMessage(), QStringLiteral("e\r\nw\r\ne\r\nw\r\n"));
}

struct CompetenceCase {
    // Labels and amounts pair up by index.
    QStringList descriptions;
    QList<double> values;
    const char *expected;
};

class CompetenceErrorTest : public ::testing::TestWithParam<CompetenceCase>
{
};

TEST_P(CompetenceErrorTest, FormatsPeriodAndAmounts)
{
    const CompetenceCase &c = GetParam();
    TMVAlertList list;
    list.AddError(QStringLiteral("Valor acima do limite"), QStringLiteral("201307"), c.descriptions,
        c.values);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_TRUE(list.HasError());
    EXPECT_EQ(list.at(0).Text, QString::fromUtf8(c.expected));
}

// Without pairs the text ends at the period. With them, 1234.5 becomes 1.234,50, with a dot for
// thousands, a comma for decimals and two decimal places.
INSTANTIATE_TEST_SUITE_P(Values, CompetenceErrorTest,
    ::testing::Values(CompetenceCase { {}, {}, "Valor acima do limite\r\nCompetência: 2013/07" },
        CompetenceCase { { QStringLiteral("Limite"), QStringLiteral("Informado") },
            { 1234.5, 1000000 },
            "Valor acima do limite\r\nCompetência: 2013/07     Limite: 1.234,50   Informado: "
            "1.000.000,00" }));

} // namespace
