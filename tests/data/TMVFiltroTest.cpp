// The filter of the lists: the LIKE rewrite and the SQL it becomes.
#include <lista/TMVFiltro.h>

#include <EMVException.h>

#include <QDate>
#include <gtest/gtest.h>

using TOperador = TMVFiltro::TOperador;

// ConfigurarLike rewrites the whole filter once it holds a Like or NotLike, and otherwise returns
// false and changes nothing. That is why "UF equal to SP" becomes a like for "%SP%" beside another
// like, while a filter of only Igual and Maior stays exact. A value is trimmed, loses its quotes
// and gets its percent signs, so "  d'avila " ends as "%davila%"; one that already has a percent
// sign gets no more.
TEST(TMVFiltroTest, LikeRewriteLooksForEachValueAnywhereIgnoringCase)
{
    struct Case
    {
        const char *Name;
        QList<TMVFiltro::TCondicao> Antes;
        bool Reconstruido;
        QList<TMVFiltro::TCondicao> Depois;
    };
    const Case cases[] = {
        {"a like gets percent signs", {{"NOME", TOperador::Like, "silva"}}, true, {{"NOME", TOperador::Like, "%silva%"}}},
        {"quotes removed, blanks trimmed", {{"NOME", TOperador::Like, "  d'avila "}}, true,
         {{"NOME", TOperador::Like, "%davila%"}}},
        {"a value with percent stays as typed", {{"NOME", TOperador::Like, "silva%"}}, true,
         {{"NOME", TOperador::Like, "silva%"}}},
        {"every condition becomes a like",
         {{"NOME", TOperador::Like, "silva"}, {"UF", TOperador::Igual, "SP"}}, true,
         {{"NOME", TOperador::Like, "%silva%"}, {"UF", TOperador::Like, "%SP%"}}},
        {"not like stays a negation", {{"NOME", TOperador::NotLike, "ltda"}}, true,
         {{"NOME", TOperador::NotLike, "%ltda%"}}},
        {"is empty keeps its meaning", {{"NOME", TOperador::Like, "a"}, {"CNES", TOperador::Vazio, ""}}, true,
         {{"NOME", TOperador::Like, "%a%"}, {"CNES", TOperador::Vazio, ""}}},
        {"no like: left as built", {{"NOME", TOperador::Igual, "silva"}, {"UF", TOperador::Maior, "3"}}, false,
         {{"NOME", TOperador::Igual, "silva"}, {"UF", TOperador::Maior, "3"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TMVFiltro filtro;
        for (const auto &condicao : c.Antes)
            filtro.Adicionar(condicao.Campo, condicao.Operador, condicao.Valor);
        // Set before the rewrite, since the point is that rebuilding the conditions does not reset
        // it.
        filtro.SetUsarOu(true);
        EXPECT_EQ(filtro.ConfigurarLike(), c.Reconstruido);
        EXPECT_EQ(filtro.IgnorarMaiusculas(), c.Reconstruido);
        EXPECT_TRUE(filtro.UsarOu()); // the AND/OR of the former filter is kept
        // Stops here on a different count, because the loop below reads both lists by the same
        // index.
        ASSERT_EQ(filtro.Condicoes().size(), c.Depois.size());
        for (int i = 0; i < c.Depois.size(); ++i) {
            EXPECT_EQ(filtro.Condicoes().at(i).Campo, c.Depois.at(i).Campo);
            EXPECT_EQ(filtro.Condicoes().at(i).Operador, c.Depois.at(i).Operador);
            EXPECT_EQ(filtro.Condicoes().at(i).Valor, c.Depois.at(i).Valor);
        }
    }
}

TEST(TMVFiltroTest, ValuesAreBoundNeverWrittenIntoTheSql)
{
    TMVFiltro filtro;
    filtro.Adicionar(QStringLiteral("NOME"), TOperador::Like, QStringLiteral("x' or 1=1 --"));
    filtro.Adicionar(QStringLiteral("DTINCLUSAO"), TOperador::Maior, QStringLiteral("31/12/2020"));
    filtro.Adicionar(QStringLiteral("CNES"), TOperador::Vazio);
    // The list arrives with the query's own parameter in it and Sql appends after that one. The
    // like lands at index 1 and the date at index 2, so three entries are expected.
    QList<QPair<QString, QVariant>> parametros{{QStringLiteral(":pOperadora_ID"), QStringLiteral("123456")}};
    const QString sql = filtro.Sql(QStringLiteral("T"), parametros);
    EXPECT_FALSE(sql.contains(QStringLiteral("1=1")));
    ASSERT_EQ(parametros.size(), 3); // the empty check takes no value
    EXPECT_EQ(parametros.at(1).first, QStringLiteral(":pFiltro1"));
    EXPECT_EQ(parametros.at(1).second.toString(), QStringLiteral("x' or 1=1 --"));
    EXPECT_EQ(parametros.at(2).second.toDate(), QDate(2020, 12, 31)); // a typed date is bound as a date
    EXPECT_TRUE(sql.contains(QStringLiteral("T.CNES is null")));

    // A field name cannot be bound as a parameter and has to go into the SQL text, so one that is
    // not a plain name must be refused with an exception.
    TMVFiltro ruim;
    ruim.Adicionar(QStringLiteral("NOME; drop table x"), TOperador::Igual, QStringLiteral("a"));
    EXPECT_THROW(ruim.Sql(QStringLiteral("T"), parametros), EMVDatabaseError);
}

TEST(TMVFiltroTest, TextReadsWithTheColumnCaptions)
{
    TMVFiltro filtro;
    filtro.Adicionar(QStringLiteral("RAZAOSOCIAL"), TOperador::Like, QStringLiteral("%silva%"));
    // Has no caption in the map given to Texto, so the field name itself is expected in the
    // sentence.
    filtro.Adicionar(QStringLiteral("CNES"), TOperador::NaoVazio);
    filtro.SetUsarOu(true);
    EXPECT_EQ(filtro.Texto({{QStringLiteral("RAZAOSOCIAL"), QStringLiteral("Razão Social")}}),
              QStringLiteral("Razão Social contém '%silva%' ou CNES não está vazio"));
}
