#include "TApiClientFixture.h"
#include "api/TANS_CNES.h"
#include "api/TANS_Operadora.h"

TEST_F(TApiClientFixture, OperatorLookupGivesOneRowWithItsRegistrationDate)
{
    TANS_Operadora lookup(FClient);
    const auto table = lookup.GetANSOperadora(QStringLiteral("123456"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->RecordCount(), 1);
    EXPECT_EQ(table->Value(0, QStringLiteral("OperadoraID")).toString(), "123456");
    EXPECT_EQ(table->Value(0, QStringLiteral("CNPJ")).toString(), "11222333000181");
    EXPECT_EQ(table->Value(0, QStringLiteral("RazaoSocial")).toString(), QString::fromUtf8("OPERADORA DE SAÚDE EXEMPLO S.A."));
    EXPECT_EQ(table->Value(0, QStringLiteral("dataregistro")).toDate(), QDate(2001, 5, 20));
    // Columns the service adds pass through.
    EXPECT_EQ(table->Value(0, QStringLiteral("modalidade")).toString(), "Medicina de Grupo");
    // The code went in as text but is sent as a JSON number, 123456 without quotes. The raw body
    // is compared, so key order and spacing count too.
    EXPECT_EQ(Recorded(1).value("body").toString(),
              R"({"method":"getansoperadora","params":{"operadoraid":123456}})");

    // Not found is a null table with no error set, which is how a caller tells it from a failed
    // call.
    EXPECT_EQ(lookup.GetANSOperadora(QStringLiteral("999999")), nullptr);
    EXPECT_FALSE(lookup.GetHasError());
}

TEST_F(TApiClientFixture, EstablishmentLookupFillsTheRecord)
{
    TANS_CNES lookup(FClient);
    const auto found = lookup.GetCNES(QStringLiteral(" 1234567 "));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->CNES, "1234567");
    EXPECT_EQ(found->RazaoSocial, QString::fromUtf8("HOSPITAL SÃO LUCAS LTDA"));
    EXPECT_EQ(found->CNPJ, "11222333000181");
    EXPECT_EQ(found->Municipio_ID, 3550308);
    EXPECT_EQ(found->UF, "SP");
    EXPECT_EQ(found->DTInclusao, QDate(2010, 3, 15));
    EXPECT_TRUE(found->Urgencia24h);
    EXPECT_EQ(found->NaturezaJuridica, "2062");
    EXPECT_FALSE(lookup.GetCNES(QStringLiteral("7654321")).has_value());
    // An empty code does not call.
    EXPECT_FALSE(lookup.GetCNES(QStringLiteral("  ")).has_value());
    // Three lookups were made, but the blank one is turned away before the network, which leaves
    // two recorded requests.
    EXPECT_EQ(FServer->Lines(2).size(), 2);
}

TEST(TANS_CNES, UrgencyIsOnlySOrSim)
{
    // Blanks and case are ignored: " sim " is true, while "true" and "1" are not.
    const QList<std::pair<const char *, bool>> cases = {
        {"S", true}, {" sim ", true}, {"SIM", true}, {"N", false}, {"", false}, {"true", false}, {"1", false},
    };
    for (const auto &[value, expected] : cases) {
        const QString json = QStringLiteral(R"({"CNES":"1","URGENCIA24H":"%1"})").arg(QString::fromLatin1(value));
        EXPECT_EQ(TANS_CNES::FromJSON(json).Urgencia24h, expected) << value;
    }
}
