/*
 * Pins down how one line of the eight-field file becomes a register record, without any database.
 * Single-field conversions are called directly, while whole lines are split by Campos and passed
 * to Converter with their line number. Two tables of cases drive the CNPJ rules and the refused
 * lines, so a new rule usually needs just a new row. A field may be cut, padded or left null, but
 * a wrong field count, a bad municipality or a missing code refuses the line.
 */
#include "cnes/TCNESConversorLinha.h"

#include <gtest/gtest.h>

namespace
{

// Splits at each semicolon with no regard for quotes and keeps empty fields, so seven semicolons
// always make eight fields.
QStringList Campos(const QString &linha)
{
    return linha.split(QLatin1Char(';'));
}

struct TCasoCNPJ {
    // Becomes the last part of the test's name, so it must be unique within its table and made of
    // letters, digits or underscores.
    const char *Nome;
    const char *Valor;
    const char *Esperado;
};

class CNPJ : public ::testing::TestWithParam<TCasoCNPJ>
{
};

TEST_P(CNPJ, ConverteComoORegistroEspera)
{
    const TCasoCNPJ &caso = GetParam();
    EXPECT_EQ(TCNESConversorLinha::ConverterCNPJ(QString::fromUtf8(caso.Valor)),
        QString::fromUtf8(caso.Esperado));
}

// A valid CPF keeps 11 digits, and other digit strings are filled with zeros to 14. 1234567890
// passes as a CPF once it has a leading zero, while 12345678900 fails the check and becomes
// 00012345678900. With two leading blanks the cut at 14 leaves only twelve digits, 112223330001,
// which are then padded. Points or letters give 14 zeros and not an error.
INSTANTIATE_TEST_SUITE_P(Casos, CNPJ,
    ::testing::Values(TCasoCNPJ { "cnpj14", "11222333000181", "11222333000181" },
        TCasoCNPJ { "cnpj12ComZerosAEsquerda", "222333000181", "00222333000181" },
        // The first 14 characters are taken before the blanks go.
        TCasoCNPJ { "cnpjComBrancos", "  11222333000181  ", "00112223330001" },
        TCasoCNPJ { "cnpjComBrancoAoFim", "11222333000181  ", "11222333000181" },
        TCasoCNPJ { "cortadoEm14", "112223330001819999", "11222333000181" },
        TCasoCNPJ { "cpfValido", "52998224725", "52998224725" },
        TCasoCNPJ { "cpfValidoCom10Digitos", "1234567890", "01234567890" },
        TCasoCNPJ { "cpfInvalidoViraCNPJ", "12345678900", "00012345678900" },
        TCasoCNPJ { "curtoInvalido", "123", "00000000000123" },
        TCasoCNPJ { "ponto", "11.222.333/0001-81", "00000000000000" },
        TCasoCNPJ { "letra", "1122233300018A", "00000000000000" },
        TCasoCNPJ { "vazio", "", "00000000000000" }),
    [](const auto &info) { return std::string(info.param.Nome); });

TEST(TCNESConversorLinha, LinhaCompletaPreencheTodasAsColunas)
{
    TCNESRegistro registro;
    QString erro;
    const QString razao = QString(70, QLatin1Char('R'));
    const QString fantasia = QStringLiteral("Clínica São José ") + QString(60, QLatin1Char('F'));
    // Each field breaks its limit or carries blanks: a nine-digit code is cut to seven, names to
    // 60 characters, and spx to two letters in upper case. The line is still accepted, so excess
    // length is no error here.
    ASSERT_TRUE(TCNESConversorLinha::Converter(
        Campos(QStringLiteral("123456789;") + razao + QLatin1Char(';') + fantasia
            + QStringLiteral(";11222333000181; 3550308 ;spx;31/12/2010; X ")),
        3, registro, erro))
        << erro.toStdString();
    EXPECT_EQ(registro.CNES, QStringLiteral("1234567"));
    EXPECT_EQ(registro.RazaoSocial, razao.left(60));
    EXPECT_EQ(registro.NomeFantasia, fantasia.left(60));
    EXPECT_EQ(registro.CNPJ, QStringLiteral("11222333000181"));
    EXPECT_TRUE(registro.TemMunicipio);
    EXPECT_EQ(registro.Municipio_ID, 3550308);
    EXPECT_EQ(registro.UF, QStringLiteral("SP"));
    EXPECT_EQ(registro.DtInclusao, QDate(2010, 12, 31));
    EXPECT_EQ(registro.Urgencia24H, QStringLiteral("S"));
    // No field of the line supplies this value; the converter marks each record it fills here as
    // not typed in by hand.
    EXPECT_EQ(registro.InclusaoManual, QStringLiteral("N"));
}

TEST(TCNESConversorLinha, DatasEUrgencia)
{
    EXPECT_EQ(
        TCNESConversorLinha::ConverterData(QStringLiteral("2010-12-31")), QDate(2010, 12, 31));
    // The day comes first, so this is 1 February, and single digits are accepted. An impossible
    // day such as 31 February gives an invalid date and is not moved into March.
    EXPECT_EQ(TCNESConversorLinha::ConverterData(QStringLiteral("1/2/2010")), QDate(2010, 2, 1));
    EXPECT_FALSE(TCNESConversorLinha::ConverterData(QStringLiteral("31/02/2010")).isValid());
    EXPECT_FALSE(TCNESConversorLinha::ConverterData(QStringLiteral("ontem")).isValid());
    EXPECT_FALSE(TCNESConversorLinha::ConverterData(QString()).isValid());
    // Only a lone x, in either case and with blanks around it, means yes. The register's own S is
    // not a yes in the file and gives N.
    EXPECT_EQ(TCNESConversorLinha::ConverterUrgencia(QStringLiteral("x")), QStringLiteral("S"));
    EXPECT_EQ(TCNESConversorLinha::ConverterUrgencia(QStringLiteral(" X ")), QStringLiteral("S"));
    EXPECT_EQ(TCNESConversorLinha::ConverterUrgencia(QStringLiteral("xx")), QStringLiteral("N"));
    EXPECT_EQ(TCNESConversorLinha::ConverterUrgencia(QStringLiteral("S")), QStringLiteral("N"));
    EXPECT_EQ(TCNESConversorLinha::ConverterUrgencia(QString()), QStringLiteral("N"));
}

TEST(TCNESConversorLinha, MunicipioVazioFicaNulo)
{
    TCNESRegistro registro;
    QString erro;
    // The fifth field is empty. That is no error: TemMunicipio stays false, which sets a missing
    // municipality apart from a number. The empty date and urgency are accepted as well.
    ASSERT_TRUE(TCNESConversorLinha::Converter(
        Campos(QStringLiteral("1234567;A;B;1;;SP;;")), 1, registro, erro));
    EXPECT_FALSE(registro.TemMunicipio);
}

struct TCasoLinhaRuim {
    const char *Nome;
    const char *Linha;
    const char *Trecho; // part of the message
};

class LinhaRuim : public ::testing::TestWithParam<TCasoLinhaRuim>
{
};

TEST_P(LinhaRuim, EhRecusadaComMensagemDaLinha)
{
    const TCasoLinhaRuim &caso = GetParam();
    TCNESRegistro registro;
    QString erro;
    // The 7 passed here is the line number, which has to reach the message so that the user can
    // find the line.
    EXPECT_FALSE(
        TCNESConversorLinha::Converter(Campos(QString::fromUtf8(caso.Linha)), 7, registro, erro));
    EXPECT_TRUE(erro.contains(QString::fromUtf8(caso.Trecho))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("7"))) << erro.toStdString();
}

// A ninth field is refused and not ignored. 35503O8 has the letter O in place of a zero, -3550308
// is a number but not a valid code, and 99999999999 is beyond the 32-bit limit of 2147483647. A
// code made only of blanks counts as missing.
INSTANTIATE_TEST_SUITE_P(Casos, LinhaRuim,
    ::testing::Values(TCasoLinhaRuim { "poucosCampos", "1234567;A;B;1;3550308;SP;01/01/2010",
                          "Deveria ter 8 campos, contém 7" },
        TCasoLinhaRuim { "camposDemais", "1234567;A;B;1;3550308;SP;01/01/2010;x;9",
            "Deveria ter 8 campos, contém 9" },
        TCasoLinhaRuim {
            "municipioComLetra", "1234567;A;B;1;35503O8;SP;01/01/2010;x", "Informado: 35503O8" },
        TCasoLinhaRuim {
            "municipioNegativo", "1234567;A;B;1;-3550308;SP;01/01/2010;x", "Código do município" },
        TCasoLinhaRuim { "municipioGrandeDemais", "1234567;A;B;1;99999999999;SP;01/01/2010;x",
            "Código do município" },
        TCasoLinhaRuim {
            "semCodigo", "  ;A;B;1;3550308;SP;01/01/2010;x", "Código CNES não informado" }),
    [](const auto &info) { return std::string(info.param.Nome); });

} // namespace
