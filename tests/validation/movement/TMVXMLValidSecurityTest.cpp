#include "EMVException.h"
#include "LoopbackHttpServer.h"
#include "XsdTestSupport.h"
#include "xsd/TMVXMLValid.h"

#include <QDir>

namespace {

// A checked file may name files and addresses in a DTD, in entities, in
// schema hints or in XInclude elements: none of them may ever be opened or
// asked for. A named pipe shows whether a file was opened, a loopback server
// whether an address was asked for.
struct HostileCase
{
    const char *Name;
    const char *Prolog;      // between the XML declaration and <operadora>
    const char *RootExtra;   // attributes of <operadora>
    const char *NameContent; // content of the first razaoSocial
};

const HostileCase HostileCases[] = {
    {"entity_on_a_file", "<!DOCTYPE operadora [<!ENTITY xxe SYSTEM \"file://@FIFO@\">]>", "", "&xxe;"},
    {"entity_on_etc_passwd", "<!DOCTYPE operadora [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>", "", "&xxe;"},
    {"entity_on_a_plain_path", "<!DOCTYPE operadora [<!ENTITY xxe SYSTEM \"@FIFO@\">]>", "", "&xxe;"},
    {"entity_on_http", "<!DOCTYPE operadora [<!ENTITY xxe SYSTEM \"@HTTP@/entity\">]>", "", "&xxe;"},
    {"external_dtd_on_http", "<!DOCTYPE operadora SYSTEM \"@HTTP@/dtd\">", "", "Nome"},
    {"external_dtd_on_a_file", "<!DOCTYPE operadora SYSTEM \"@FIFO@\">", "", "Nome"},
    {"parameter_entity_on_http",
     "<!DOCTYPE operadora [<!ENTITY % pe SYSTEM \"@HTTP@/pe\"> %pe;]>", "", "Nome"},
    {"parameter_entity_on_a_file", "<!DOCTYPE operadora [<!ENTITY % pe SYSTEM \"@FIFO@\"> %pe;]>", "", "Nome"},
    {"schema_hint_on_http", "",
     " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"@HTTP@/hint.xsd\"",
     "Nome"},
    {"schema_hint_on_a_file", "",
     " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"@FIFO@\"", "Nome"},
    {"xinclude_of_a_file", "", " xmlns:xi=\"http://www.w3.org/2001/XInclude\"",
     "<xi:include href=\"@FIFO@\" parse=\"text\"/>"},
    {"xinclude_of_http", "", " xmlns:xi=\"http://www.w3.org/2001/XInclude\"",
     "<xi:include href=\"@HTTP@/xi\" parse=\"text\"/>"},
};

class XmlValidHostile : public XsdFixture, public ::testing::WithParamInterface<HostileCase>
{
};

TEST_P(XmlValidHostile, NothingTheFileNamesIsEverOpened)
{
    const HostileCase &c = GetParam();
    LoopbackHttpServer server;
    for (const char *path : {"/entity", "/dtd", "/pe", "/hint.xsd", "/xi"})
        server.Serve(QString::fromLatin1(path), "<!ENTITY % x \"y\">LEAKED");
    const QString fifo = FDir.filePath(QStringLiteral("segredo"));
    FifoWatch watch(fifo);

    auto fill = [&](const char *text) {
        return QByteArray(text).replace("@FIFO@", fifo.toUtf8()).replace("@HTTP@", server.BaseUrl().toUtf8());
    };
    QByteArray bytes = Sample(QStringLiteral("valido.RPI"));
    bytes.replace("<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + fill(c.Prolog));
    bytes.replace("<operadora>", "<operadora" + fill(c.RootExtra) + ">");
    bytes.replace("<razaoSocial>Hospital Santa &amp; Cia Ação</razaoSocial>",
                  "<razaoSocial>" + fill(c.NameContent) + "</razaoSocial>");
    const QString file = Write(QStringLiteral("hostil.RPI"), bytes);

    for (bool validAll : {true, false}) {
        TMVXMLValid valid;
        valid.ValidFromFileXML(file, BuiltIn(QStringLiteral("SolicitacaoInclusaoPrestador.xsd")), validAll);
        const QString errors = valid.ObterErro();
        EXPECT_FALSE(errors.contains(QStringLiteral("root:"))) << c.Name;
        EXPECT_FALSE(errors.contains(QStringLiteral("LEAKED"))) << c.Name;
    }
    EXPECT_FALSE(watch.Opened()) << c.Name << ": the named file was opened";
    EXPECT_EQ(server.Requests(), QStringList()) << c.Name << ": the address was asked for";
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlValidHostile, ::testing::ValuesIn(HostileCases),
                         [](const auto &info) { return std::string(info.param.Name); });

// The watch itself must notice an opening, or the test above proves nothing.
TEST_F(XsdFixture, TheFifoWatchNoticesAnOpening)
{
    const QString fifo = FDir.filePath(QStringLiteral("sonda"));
    FifoWatch watch(fifo);
    QFile file(fifo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)); // blocks until the watch opens the other end
    file.readAll();
    EXPECT_TRUE(watch.Opened());
}

// A schema may include only documents beside it: an include that climbs out
// of its folder or points at another host is refused, and nothing is asked.
TEST_F(XsdFixture, ASchemaCannotIncludeDocumentsOutsideItsFolder)
{
    LoopbackHttpServer server;
    const QByteArray schemaHead =
        "<?xml version=\"1.0\"?><xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:include schemaLocation=\"";
    const QByteArray schemaTail = "\"/><xs:element name=\"operadora\" type=\"xs:string\"/></xs:schema>";
    server.Serve(QStringLiteral("/outro/Tipos.xsd"), schemaHead + "x.xsd" + schemaTail);
    server.Serve(QStringLiteral("/padroes/rps/schemas/Sobe.xsd"), schemaHead + "../../outro/Tipos.xsd" + schemaTail);
    server.Serve(QStringLiteral("/padroes/rps/schemas/Passwd.xsd"), schemaHead + "file:///etc/passwd" + schemaTail);
    const QString file = XsdFixture::Write(QStringLiteral("a.RPI"), "<operadora>x</operadora>");
    for (const char *name : {"Sobe.xsd", "Passwd.xsd"}) {
        TMVXMLValid valid;
        try {
            valid.ValidFromFileXML(file, server.BaseUrl() + QStringLiteral("/padroes/rps/schemas/") + QLatin1String(name),
                                   true);
            FAIL() << name;
        } catch (const EMVException &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("Endereço recusado"))) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QStringLiteral("root:")));
        }
    }
    EXPECT_EQ(server.Requests(), (QStringList{QStringLiteral("/padroes/rps/schemas/Sobe.xsd"),
                                              QStringLiteral("/padroes/rps/schemas/Passwd.xsd")}));
}

// The schemas and their shared types fetched from the address the settings
// give, one request per document and per check.
TEST_F(XsdFixture, SchemasAreFetchedFromTheirAddress)
{
    LoopbackHttpServer server;
    for (const char *name : {"SolicitacaoInclusaoPrestador.xsd", "TiposSimplesRPS.xsd"}) {
        QFile schema(QStringLiteral(":/xsd/") + QLatin1String(name));
        ASSERT_TRUE(schema.open(QIODevice::ReadOnly)) << name;
        server.Serve(QStringLiteral("/padroes/rps/schemas/") + QLatin1String(name), schema.readAll());
    }
    const QString file = Write(QStringLiteral("valido.RPI"), Sample(QStringLiteral("valido.RPI")));
    const QString address = server.BaseUrl() + QStringLiteral("/padroes/rps/schemas/SolicitacaoInclusaoPrestador.xsd");
    for (int run = 0; run < 2; ++run) {
        TMVXMLValid valid;
        EXPECT_TRUE(valid.ValidFromFileXML(file, address, run == 0)) << valid.ObterErro().toStdString();
    }
    const QStringList once{QStringLiteral("/padroes/rps/schemas/SolicitacaoInclusaoPrestador.xsd"),
                           QStringLiteral("/padroes/rps/schemas/TiposSimplesRPS.xsd")};
    EXPECT_EQ(server.Requests(), once + once);
}

// With a local schema folder set, the address only names the document: it
// is read from the folder and nothing is fetched.
TEST_F(XsdFixture, ALocalSchemaFolderIsUsedInsteadOfTheServer)
{
    LoopbackHttpServer server;
    const QString folder = FDir.filePath(QStringLiteral("esquemas"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char *name : {"SolicitacaoExclusaoPrestador.xsd", "TiposSimplesRPS.xsd"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(":/xsd/") + QLatin1String(name), folder + QLatin1Char('/') + QLatin1String(name)));
    const QString file = Write(QStringLiteral("valido.RPE"), Sample(QStringLiteral("valido.RPE")));
    TMVXMLValid valid;
    valid.SetSchemaFolder(folder);
    EXPECT_TRUE(valid.ValidFromFileXML(
        file, server.BaseUrl() + QStringLiteral("/padroes/rps/schemas/SolicitacaoExclusaoPrestador.xsd"), true))
        << valid.ObterErro().toStdString();
    EXPECT_EQ(server.Requests(), QStringList());

    TMVXMLValid missing;
    missing.SetSchemaFolder(folder);
    EXPECT_THROW(missing.ValidFromFileXML(file, server.BaseUrl() + QStringLiteral("/x/SolicitacaoInclusaoPrestador.xsd"),
                                          true),
                 EMVException);
    EXPECT_EQ(server.Requests(), QStringList());
}

// A schema given as a plain path on disk, includes beside it.
TEST_F(XsdFixture, ASchemaOnDiskIsReadWithItsIncludes)
{
    const QString folder = FDir.filePath(QStringLiteral("pasta com espaço"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char *name : {"SolicitacaoVinculacaoPrestadorRede.xsd", "TiposSimplesRPS.xsd"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(":/xsd/") + QLatin1String(name), folder + QLatin1Char('/') + QLatin1String(name)));
    const QString file = Write(QStringLiteral("valido.RPV"), Sample(QStringLiteral("valido.RPV")));
    TMVXMLValid valid;
    EXPECT_TRUE(valid.ValidFromFileXML(file, folder + QStringLiteral("/SolicitacaoVinculacaoPrestadorRede.xsd"), false))
        << valid.ObterErro().toStdString();
}

} // namespace
