/*
 * Covers the parts that read the national extract: splitting quoted lines, converting dates and
 * identifiers, recognising the header and turning state codes into abbreviations. The parsing
 * tests work on literal text alone, whereas the state test compares the built-in abbreviations
 * with the UF table of a test database. The date rules here are stricter than those of the
 * eight-field file, so the two converters are not interchangeable.
 */
#include "TTestDatabase.h"
#include "TTestSql.h"
#include "cnes/TCNESEstados.h"
#include "cnes/TCNESExtratoLayout.h"
#include "cnes/TCNESExtratoLinha.h"

#include <gtest/gtest.h>

namespace
{

struct TCasoSeparar {
    const char *Linha;
    const char *Campos; // joined by "|"; nullptr when the line is refused
};

TEST(TCNESExtratoLinha, SeparaCamposEntreAspas)
{
    // Within quotes a semicolon is data and a doubled quote stands for one, so a field written as
    // four quotes is a single quote. In the line that never closes, the final pair is read as such
    // a doubled quote, which leaves the field open. A quote in the middle of an unquoted field is
    // refused too.
    const TCasoSeparar casos[] = {
        { "\"a\";\"b\";\"\"", "a|b|" },
        { "\"rua; 10\";\"x\"", "rua; 10|x" },
        { "\"o \"\"bom\"\"\";\"\"\"\"", "o \"bom\"|\"" },
        { "1;\"a\";", "1|a|" }, // unquoted and a last empty field
        { "", "" },
        { "\"aberta;\"b\"", nullptr }, // text after a closing quote
        { "\"nunca fecha;\"\"", nullptr },
        { "\"a\";meio\"aspas", nullptr },
    };
    for (const TCasoSeparar &caso : casos) {
        const QString linha = QString::fromLatin1(caso.Linha);
        TCNESExtratoLinha campos;
        QString erro;
        const bool ok = campos.Separar(linha, erro);
        EXPECT_EQ(ok, caso.Campos != nullptr) << caso.Linha;
        // EXPECT does not stop the test, so this also covers a case whose result was not the
        // expected one. It keeps a null Campos from being used as the expected text.
        if (!ok || !caso.Campos) {
            EXPECT_FALSE(erro.isEmpty()) << caso.Linha;
            continue;
        }
        QStringList textos;
        for (int i = 0; i < campos.Quantidade(); ++i)
            textos << campos.Texto(i);
        // The joined text is unambiguous because no field in the table contains a bar.
        EXPECT_EQ(textos.join(u'|'), QString::fromLatin1(caso.Campos)) << caso.Linha;
    }
}

TEST(TCNESExtratoLayout, DatasIdentificadoresEMesDoNome)
{
    EXPECT_EQ(TCNESExtratoLayout::ConverterData(u"05/11/2018"), QDate(2018, 11, 5));
    // Month names are the Portuguese ones in either case, and a time after the date is ignored.
    // The English sep is refused below, as are a one-digit day and the year-first form.
    EXPECT_EQ(TCNESExtratoLayout::ConverterData(u"28-set-2017 00:00:00"), QDate(2017, 9, 28));
    EXPECT_EQ(TCNESExtratoLayout::ConverterData(u"01-DEZ-2020"), QDate(2020, 12, 1));
    for (const char16_t *ruim : { u"", u"31/02/2019", u"5/11/2018", u"2018-11-05", u"28-sep-2017", u"00/00/0000" })
        EXPECT_FALSE(TCNESExtratoLayout::ConverterData(ruim).isValid()) << QString::fromUtf16(ruim).toStdString();

    // Thirteen digits gain a leading zero to reach 14. A number longer than the width is not cut
    // but gives an empty string, as does one with punctuation.
    EXPECT_EQ(TCNESExtratoLayout::Identificador(u"6553564000146", 14), QStringLiteral("06553564000146"));
    EXPECT_EQ(TCNESExtratoLayout::Identificador(u"52998224725", 11), QStringLiteral("52998224725"));
    EXPECT_EQ(TCNESExtratoLayout::Identificador(u"529.982.247-25", 11), QString());
    EXPECT_EQ(TCNESExtratoLayout::Identificador(u"123456789012", 11), QString());
    EXPECT_EQ(TCNESExtratoLayout::Identificador(u"", 14), QString());

    // The month comes from the end of the file name, whatever its case, and is given as its first
    // day. Month 13 or a name without a month gives an invalid date.
    EXPECT_EQ(TCNESExtratoLayout::MesDoNomeArquivo(QStringLiteral("/tmp/x/tbEstabelecimento202603.csv")), QDate(2026, 3, 1));
    EXPECT_EQ(TCNESExtratoLayout::MesDoNomeArquivo(QStringLiteral("TBESTABELECIMENTO201912.CSV")), QDate(2019, 12, 1));
    EXPECT_FALSE(TCNESExtratoLayout::MesDoNomeArquivo(QStringLiteral("tbEstabelecimento202613.csv")).isValid());
    EXPECT_FALSE(TCNESExtratoLayout::MesDoNomeArquivo(QStringLiteral("cnes.csv")).isValid());
}

TEST(TCNESExtratoLayout, ReconheceOCabecalhoPeloNomeDasColunas)
{
    // Two known names are enough, and an unknown column does no harm. The last case has CO_CNES
    // but lacks CO_UNIDADE, and is refused.
    EXPECT_TRUE(TCNESExtratoLayout::Reconhece(QStringLiteral("\"CO_UNIDADE\";\"CO_CNES\";\"NOVA\"")));
    EXPECT_TRUE(TCNESExtratoLayout::Reconhece(QStringLiteral("co_unidade;co_cnes")));
    // The eight-field file has no header: its first line is data.
    EXPECT_FALSE(TCNESExtratoLayout::Reconhece(QStringLiteral("1234567;Hospital;F;11222333000181;3550308;SP;;x")));
    EXPECT_FALSE(TCNESExtratoLayout::Reconhece(QStringLiteral("\"CO_CNES\";\"NO_RAZAO_SOCIAL\"")));
}

// The abbreviations kept for the CNES update are the UF register's.
TEST(TCNESEstados, SiglasSaoAsDoCadastroDeUF)
{
    TTestDatabase banco;
    TTestSql sql(banco.Database());
    const QList<QVariantList> ufs = sql.Rows(QStringLiteral("select UF_ID, UF from UF order by UF_ID"));
    // Stops here if the table is not the expected one; with no rows the loop would pass without
    // comparing anything.
    ASSERT_EQ(ufs.size(), 28);
    for (const QVariantList &uf : ufs) {
        // The number and its text form go through separate overloads, and both must agree with the
        // table.
        EXPECT_EQ(TCNESEstados::Sigla(uf.at(0).toInt()), uf.at(1).toString().trimmed()) << uf.at(0).toInt();
        EXPECT_EQ(TCNESEstados::Sigla(QString::number(uf.at(0).toInt())), uf.at(1).toString().trimmed());
    }
    // Codes outside the table give an empty string, and 3a is refused whole, not read as 3.
    for (const char16_t *fora : { u"", u"10", u"99", u"3a" })
        EXPECT_EQ(TCNESEstados::Sigla(QStringView(fora)), QString());
}

} // namespace
