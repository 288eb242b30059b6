/*
 * Checks how an XML file gets its XSD and what the check reports about it. The first tests fill a
 * list of schemas and ask which entry a file name selects, with no file on disk. The later ones
 * write a sample file into the fixture's temporary folder, run the check once over a schema list,
 * and read the outcome from three places: the result of Run(), the alerts for errors in the XML,
 * and the message for a check that could not be carried out.
 */
#include "LoopbackHttpServer.h"
#include "XsdTestSupport.h"
#include "xsd/TQBFWValidaXMLCheck.h"
#include "xsd/TQBFWValidaXMLSchemas.h"

namespace {

// An empty base yields the schemas built into the program, under the qrc:/xsd/ prefix. Any other
// base is taken as the server's address.
TQBFWValidaXMLSchemas RPSSchemas(const QString &base = QString())
{
    TQBFWValidaXMLSchemas schemas;
    schemas.AddRPSSchemas(base);
    return schemas;
}

// Position matters here as well as content: the entry at index 0 also serves files whose extension
// matches nothing, so .RPI has to stay first.
TEST(ValidaXMLSchemas, TheFourRPSSchemasInTheGenerationOrder)
{
    const TQBFWValidaXMLSchemas schemas = RPSSchemas(QStringLiteral("https://exemplo.com.br/"));
    ASSERT_EQ(schemas.Count(), 4);
    // Address, complement and extension are joined with a bar so that one comparison covers all
    // three. The base given above ends in a slash, yet the addresses must hold a single slash
    // before padroes.
    const QStringList expected{
        QStringLiteral("https://exemplo.com.br/padroes/rps/schemas/SolicitacaoInclusaoPrestador.xsd|(Inclusao)|.RPI"),
        QStringLiteral("https://exemplo.com.br/padroes/rps/schemas/SolicitacaoAlteracaoPrestador.xsd|(Alteração)|.RPA"),
        QStringLiteral("https://exemplo.com.br/padroes/rps/schemas/SolicitacaoVinculacaoPrestadorRede.xsd|(Vinculação)|.RPV"),
        QStringLiteral("https://exemplo.com.br/padroes/rps/schemas/SolicitacaoExclusaoPrestador.xsd|(Exclusão)|.RPE")};
    for (int i = 0; i < 4; ++i) {
        const TQBFWValidaXMLModel &m = schemas.at(i);
        EXPECT_EQ(m.XSD + QLatin1Char('|') + m.Complement + QLatin1Char('|') + m.Extension, expected.at(i));
        // Adding the schemas fills in their addresses only; the Schema field stays empty at this
        // point.
        EXPECT_TRUE(m.Schema.isEmpty());
    }
    EXPECT_EQ(RPSSchemas().at(3).XSD, QStringLiteral("qrc:/xsd/SolicitacaoExclusaoPrestador.xsd"));
}

struct PickCase
{
    const char *File;
    const char *Schema; // document name expected, or "" for none
};

class ValidaXMLPick : public ::testing::TestWithParam<PickCase>
{
};

// Matching ignores letter case and blanks around the file name, so .RpV and a padded .RPE still
// find their entries. An extension outside the list, or none at all, falls back to the first
// entry, the inclusion schema.
TEST_P(ValidaXMLPick, TheFileExtensionChoosesTheSchema)
{
    const TQBFWValidaXMLSchemas schemas = RPSSchemas();
    const TQBFWValidaXMLModel *model = schemas.SchemaFor(QString::fromUtf8(GetParam().File));
    // A fatal assertion, because the next line dereferences the pointer.
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->XSD.endsWith(QString::fromLatin1(GetParam().Schema))) << model->XSD.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValidaXMLPick,
    ::testing::Values(PickCase{"/tmp/R12345620240101120000.RPI", "SolicitacaoInclusaoPrestador.xsd"},
                      PickCase{"/tmp/arquivo.rpa", "SolicitacaoAlteracaoPrestador.xsd"},
                      PickCase{"/tmp/arquivo.RpV", "SolicitacaoVinculacaoPrestadorRede.xsd"},
                      PickCase{"  /tmp/arquivo.RPE  ", "SolicitacaoExclusaoPrestador.xsd"},
                      PickCase{"/tmp/arquivo.xml", "SolicitacaoInclusaoPrestador.xsd"},
                      PickCase{"/tmp/sem-extensao", "SolicitacaoInclusaoPrestador.xsd"}));

// SchemaFor gives null only while the list is empty; after that the first entry is the fallback.
// Two entries match .RPI here, one of them registered as " .rpi ", and the later one, b.xsd, is
// chosen. Caption works differently: it joins the complements of both matches, giving "y.RPI (A)
// (B)", and adds nothing for .RPE, which only the fallback serves.
TEST(ValidaXMLSchemas, TheLastMatchingEntryWinsAndCaptionsCollectComplements)
{
    TQBFWValidaXMLSchemas schemas;
    EXPECT_EQ(schemas.SchemaFor(QStringLiteral("a.RPI")), nullptr);
    schemas.AddSchema(QStringLiteral("primeiro.xsd"));
    schemas.AddSchema(QStringLiteral("a.xsd"), QString(), QStringLiteral("(A)"), QStringLiteral(" .rpi "));
    schemas.AddSchema(QStringLiteral("b.xsd"), QString(), QStringLiteral("(B)"), QStringLiteral(".RPI"));
    EXPECT_EQ(schemas.SchemaFor(QStringLiteral("/x/y.RPI"))->XSD, QStringLiteral("b.xsd"));
    EXPECT_EQ(schemas.SchemaFor(QStringLiteral("/x/y.RPE"))->XSD, QStringLiteral("primeiro.xsd"));
    EXPECT_EQ(schemas.Caption(QStringLiteral("/x/y.RPI")), QStringLiteral("y.RPI (A) (B)"));
    EXPECT_EQ(schemas.Caption(QStringLiteral("/x/y.RPE")), QStringLiteral("y.RPE"));
    EXPECT_EQ(RPSSchemas().Caption(QStringLiteral("/pasta/R1.RPA")), QStringLiteral("R1.RPA (Alteração)"));
}

class ValidaXMLCheck : public XsdFixture
{
};

TEST_F(ValidaXMLCheck, AGoodFilePassesAndABrokenOneGivesOneAlertPerError)
{
    // The extension in the name written here selects the schema, so it must agree with the kind of
    // the sample.
    const QString good = Write(QStringLiteral("R1.RPV"), Sample(QStringLiteral("valido.RPV")));
    TQBFWValidaXMLCheck ok(RPSSchemas(), good, true);
    EXPECT_TRUE(ok.Run());
    EXPECT_EQ(ok.Alerts().Count(), 0);
    EXPECT_TRUE(ok.Message().isEmpty());

    // Two values are spoiled so that two separate errors are expected. QByteArray::replace changes
    // nothing when the text is absent, so a sample edited without updating these strings makes the
    // count of 2 below fail.
    QByteArray bytes = Sample(QStringLiteral("valido.RPV"));
    bytes.replace("<isencaoOnus>N</isencaoOnus>", "<isencaoOnus>X</isencaoOnus>");
    bytes.replace("<cnes>1234567</cnes>", "<cnes>12</cnes>");
    const QString bad = Write(QStringLiteral("R2.RPV"), bytes);
    TQBFWValidaXMLCheck all(RPSSchemas(), bad, true);
    EXPECT_FALSE(all.Run());
    EXPECT_EQ(all.Alerts().Count(), 2);
    EXPECT_TRUE(all.Message().isEmpty());

    // With false as the third argument the check stops at the first error: the same file gives one
    // alert instead of two.
    TQBFWValidaXMLCheck first(RPSSchemas(), bad, false);
    EXPECT_FALSE(first.Run());
    ASSERT_EQ(first.Alerts().Count(), 1);
    EXPECT_TRUE(first.Alerts().at(0).Text.contains(QStringLiteral("\r\nLinha:1\r\nPosição:")));
}

// A missing schema is reported through the message, titled Aviso, and not as an alert, since
// nothing in the XML was examined.
TEST_F(ValidaXMLCheck, WithoutASchemaTheCheckCannotGoOn)
{
    const QString file = Write(QStringLiteral("R1.RPI"), Sample(QStringLiteral("valido.RPI")));
    TQBFWValidaXMLCheck check(TQBFWValidaXMLSchemas(), file, true);
    EXPECT_FALSE(check.Run());
    EXPECT_EQ(check.Message(),
              QStringLiteral("O arquivo XSD não foi informado. Para essa opção.\r\nA validação do XML não pode continuar"));
    EXPECT_EQ(check.MessageTitle(), QStringLiteral("Aviso"));
    EXPECT_EQ(check.Alerts().Count(), 0);
}

TEST_F(ValidaXMLCheck, AnUnreachableServerGivesTheErrorMessage)
{
    const QString file = Write(QStringLiteral("R1.RPE"), Sample(QStringLiteral("valido.RPE")));
    TQBFWValidaXMLCheck check(RPSSchemas(QStringLiteral("http://127.0.0.1:9")), file, true);
    EXPECT_FALSE(check.Run());
    // Only the beginning is compared, up to the schema's address, because the network error that
    // follows depends on the system. The base has no trailing slash this time, and the address
    // still comes out well formed.
    EXPECT_TRUE(check.Message().startsWith(QStringLiteral(
        "Erro ao tentar validar o XML\r\n\r\nErro ao tentar validar a estrutura do xml: \r\n\r\n"
        "Não foi possível obter o esquema XSD http://127.0.0.1:9/padroes/rps/schemas/SolicitacaoExclusaoPrestador.xsd")))
        << check.Message().toStdString();
    EXPECT_EQ(check.MessageTitle(), QStringLiteral("Erro"));
}

// The folder takes the place of the server: the schemas carry the server's address, yet the
// documents must come from the folder. The empty request list at the end proves it, since a
// passing check alone could also mean a download.
TEST_F(ValidaXMLCheck, ALocalFolderServesTheSchemasOfTheServerAddress)
{
    LoopbackHttpServer server;
    const QString folder = FDir.path();
    // QFile::copy fails if the target exists; it cannot here, as each test gets a new fixture and
    // so a new temporary folder.
    for (const char *name : {"SolicitacaoAlteracaoPrestador.xsd", "TiposSimplesRPS.xsd"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(":/xsd/") + QLatin1String(name), folder + QLatin1Char('/') + QLatin1String(name)));
    const QString file = Write(QStringLiteral("R1.RPA"), Sample(QStringLiteral("valido.RPA")));
    TQBFWValidaXMLCheck check(RPSSchemas(server.BaseUrl()), file, false, folder);
    EXPECT_TRUE(check.Run()) << check.Message().toStdString();
    EXPECT_EQ(server.Requests(), QStringList());
}

} // namespace
