/*
 * Checks the text handling of monthly competences, which come as "yyyyMM" or "yyyy/MM". Both forms
 * go in, and a flag chooses the form that comes out. The list tests cover year changes, the length
 * of a range, months to skip and a range given backwards; no database is needed.
 */
#include "competencia/TCompetenciaMensal.h"

#include "EMVException.h"

#include <gtest/gtest.h>

TEST(CompetenciaMensal, PartsAndSlashAcceptBothForms)
{
    for (const QString &comp : { QStringLiteral("201307"), QStringLiteral("2013/07") }) {
        EXPECT_EQ(TCompetenciaMensal::GetAno(comp), QStringLiteral("2013"));
        EXPECT_EQ(TCompetenciaMensal::GetMes(comp), QStringLiteral("07"));
        EXPECT_EQ(TCompetenciaMensal::ExcluirBarra(comp), QStringLiteral("201307"));
        EXPECT_EQ(TCompetenciaMensal::IncluirBarra(comp), QStringLiteral("2013/07"));
    }
}

TEST(CompetenciaMensal, DataParaCompetenciaPadsYearAndMonth)
{
    EXPECT_EQ(TCompetenciaMensal::DataParaCompetencia(true, QDate(2024, 1, 31)),
        QStringLiteral("2024/01"));
    EXPECT_EQ(TCompetenciaMensal::DataParaCompetencia(false, QDate(2024, 12, 1)),
        QStringLiteral("202412"));
    // A year below 1000 is padded to four digits, so the text keeps its fixed width: 987 and month
    // 3 give "098703".
    EXPECT_EQ(
        TCompetenciaMensal::DataParaCompetencia(false, QDate(987, 3, 1)), QStringLiteral("098703"));
}

TEST(CompetenciaMensal, GetListaCrossesTheYear)
{
    EXPECT_EQ(
        TCompetenciaMensal::GetLista(QStringLiteral("201311"), QStringLiteral("201402"), true),
        QStringList({ "2013/11", "2013/12", "2014/01", "2014/02" }));
    EXPECT_EQ(
        TCompetenciaMensal::GetLista(QStringLiteral("2013/11"), QStringLiteral("2014/02"), false),
        QStringList({ "201311", "201312", "201401", "201402" }));
}

TEST(CompetenciaMensal, GetListaOfOneMonthAndOfTheDialogRange)
{
    EXPECT_EQ(
        TCompetenciaMensal::GetLista(QStringLiteral("202405"), QStringLiteral("202405"), true),
        QStringList({ "2024/05" }));
    const QStringList dialog
        = TCompetenciaMensal::GetLista(QStringLiteral("201307"), QStringLiteral("203012"), true);
    // Six months of 2013 plus 17 full years from 2014 to 2030 make 6 + 17 * 12 = 210; both ends
    // are included.
    EXPECT_EQ(dialog.size(), 210);
    EXPECT_EQ(dialog.first(), QStringLiteral("2013/07"));
    EXPECT_EQ(dialog.last(), QStringLiteral("2030/12"));
}

TEST(CompetenciaMensal, GetListaSkipsMonthsAndConsumesTheSkipList)
{
    // Skipped months match in either form. Those found in the range are removed from the caller's
    // list, so what is left, here "209901", are the months that matched nothing.
    QStringList pular { QStringLiteral("2013/12"), QStringLiteral("201401"),
        QStringLiteral("209901") };
    const QStringList lista = TCompetenciaMensal::GetLista(
        QStringLiteral("201311"), QStringLiteral("201402"), false, &pular);
    EXPECT_EQ(lista, QStringList({ "201311", "201402" }));
    EXPECT_EQ(pular, QStringList({ "209901" }));
}

TEST(CompetenciaMensal, GetListaRefusesAnInvertedRange)
{
    // The two ends are given in different forms, yet the message shows both with the slash. Equal
    // ends are no error and give a list of one month.
    try {
        TCompetenciaMensal::GetLista(QStringLiteral("201402"), QStringLiteral("2013/11"), true);
        FAIL() << "an inverted range must raise";
    } catch (const EMVException &e) {
        EXPECT_EQ(e.message(),
            QStringLiteral("Competência Inicial maior que Competência final informada no método "
                           "TCompetenciaMensalBase.GetLista().\r\n\r\n"
                           "Competência Inicial: 2014/02\r\nCompetência Final: 2013/11"));
    }
}
