/*
 * Runs TMVXMLValid on sample files, intact or damaged by byte replacement, and checks the result,
 * the error texts and the progress it reports. Each test writes its file through the fixture,
 * passes it with a schema address to ValidFromFileXML and then reads the state kept in that
 * object. Three outcomes are told apart: true for a valid file, false with a list of errors for a
 * bad or malformed one, and an EMVException when the check cannot run. The last argument picks the
 * mode, true for every error and false for the first one with its line and position.
 */
#include "EMVException.h"
#include "LoopbackHttpServer.h"
#include "XsdTestSupport.h"
#include "xsd/TMVXMLValid.h"

#include <QDir>
#include <thread>

namespace {

struct KindCase
{
    // Must begin with the seven characters of "valido.", which the suite's name generator cuts
    // off.
    const char *Sample;
    const char *Schema;
};

// Both tests of the suite use this table: each row is checked against its own schema and against
// the schemas of the other rows, so a new kind needs just one line here.
const KindCase Kinds[] = {
    {"valido.RPI", "SolicitacaoInclusaoPrestador.xsd"},
    {"valido.RPA", "SolicitacaoAlteracaoPrestador.xsd"},
    {"valido.RPE", "SolicitacaoExclusaoPrestador.xsd"},
    {"valido.RPV", "SolicitacaoVinculacaoPrestadorRede.xsd"},
};

class XmlValidKinds : public XsdFixture, public ::testing::WithParamInterface<KindCase>
{
};

TEST_P(XmlValidKinds, AFileAsTheWriterMakesItPassesItsSchemaInBothModes)
{
    const QString file = Write(QString::fromLatin1(GetParam().Sample), Sample(QString::fromLatin1(GetParam().Sample)));
    for (bool validAll : {true, false}) {
        TMVXMLValid valid;
        EXPECT_TRUE(valid.ValidFromFileXML(file, BuiltIn(QString::fromLatin1(GetParam().Schema)), validAll))
            << GetParam().Sample << " validAll " << validAll << ": " << valid.ObterErro().toStdString();
        EXPECT_EQ(valid.ErrosCount(), 0);
        EXPECT_TRUE(valid.ObterErro().isEmpty());
        EXPECT_TRUE(valid.TimeIni().isValid());
        // Equality is allowed because a quick check can start and end on the same clock reading.
        EXPECT_GE(valid.TimeEnd(), valid.TimeIni());
    }
}

// Every file fails the schemas of the other kinds.
TEST_P(XmlValidKinds, AFileFailsTheOtherKindsSchemas)
{
    const QString file = Write(QString::fromLatin1(GetParam().Sample), Sample(QString::fromLatin1(GetParam().Sample)));
    for (const KindCase &other : Kinds) {
        // Compared as QString, since == on the raw char pointers would compare addresses instead
        // of text.
        if (QString::fromLatin1(other.Schema) == QString::fromLatin1(GetParam().Schema))
            continue;
        TMVXMLValid valid;
        EXPECT_FALSE(valid.ValidFromFileXML(file, BuiltIn(QString::fromLatin1(other.Schema)), true))
            << GetParam().Sample << " against " << other.Schema;
        EXPECT_GE(valid.ErrosCount(), 1);
    }
}

// Names each case after its extension, "valido.RPI" becoming "RPI", because a test name may not
// contain a dot.
INSTANTIATE_TEST_SUITE_P(Kinds, XmlValidKinds, ::testing::ValuesIn(Kinds),
                         [](const auto &info) { return std::string(info.param.Sample).substr(7); });

// Base of the plain tests and of the truncated and failure suites below, which share the inclusion
// schema.
class XmlValid : public XsdFixture
{
protected:
    QString Inclusion() const { return BuiltIn(QStringLiteral("SolicitacaoInclusaoPrestador.xsd")); }

    // The inclusion sample with its first provider's CNPJ broken.
    QString BrokenCnpj()
    {
        // The final 1 becomes X, so the length stays 14 and only the digit rule is broken. A
        // replace that finds nothing changes nothing: if the sample's text is edited, this and the
        // other replacements must follow, or the file stays valid.
        QByteArray bytes = Sample(QStringLiteral("valido.RPI"));
        bytes.replace("<cnpjCpf>11222333000181</cnpjCpf>", "<cnpjCpf>1122233300018X</cnpjCpf>");
        return Write(QStringLiteral("cnpj.RPI"), bytes);
    }
};

// The pattern takes 11 digits, 14 digits or nothing; this value has 14 characters, but the last is
// no digit. The text is compared in full, so a change to the schema's pattern or to the message
// wording must be repeated here.
const QString CnpjError = QStringLiteral(
    "Element 'cnpjCpf': [facet 'pattern'] The value '1122233300018X' is not accepted by the pattern "
    "'([0-9]{11}|[0-9]{14})?'.");

// The walk visits operadora, solicitacao, inclusaoPrestador and cnpjCpf, all
// of which hold the same first error: it is listed once.
TEST_F(XmlValid, EveryErrorModeListsAnErrorOnceNotOncePerAncestor)
{
    TMVXMLValid valid;
    EXPECT_FALSE(valid.ValidFromFileXML(BrokenCnpj(), Inclusion(), true));
    EXPECT_EQ(valid.Erros(), QStringList{CnpjError});
    EXPECT_EQ(valid.ErrosCount(), 1);
    EXPECT_EQ(valid.ObterErro(), CnpjError);
}

TEST_F(XmlValid, FirstErrorModeGivesLineAndPosition)
{
    TMVXMLValid valid;
    EXPECT_FALSE(valid.ValidFromFileXML(BrokenCnpj(), Inclusion(), false));
    // An assertion, not an expectation, because at(0) below needs an entry to exist.
    ASSERT_EQ(valid.ErrosCount(), 1);
    const QString text = valid.Erros().at(0);
    // Only this mode appends line and position; the list of every error holds the bare text, as
    // the test above shows.
    EXPECT_TRUE(text.startsWith(CnpjError + QStringLiteral("\r\nLinha:1\r\nPosição:"))) << text.toStdString();
    // Takes what follows the label. toInt gives 0 for anything but a number, so this also proves
    // that nothing else trails the position.
    EXPECT_GT(text.section(QStringLiteral("Posição:"), 1).toInt(), 0);
}

// Errors in two providers and one in the header: each is listed once, in
// document order; the first-error mode lists only the first.
TEST_F(XmlValid, SeveralErrorsAreListedInDocumentOrder)
{
    QByteArray bytes = Sample(QStringLiteral("valido.RPI"));
    bytes.replace("<isencaoOnus>N</isencaoOnus>", "<isencaoOnus>X</isencaoOnus>");
    bytes.replace("<uf>SP</uf>", "<uf>sp</uf>");
    // The name is part of the searched text so that only this provider's relacaoOperadora changes;
    // the value P alone could match other providers too.
    bytes.replace("<razaoSocial>Maria da Silva</razaoSocial><relacaoOperadora>P</relacaoOperadora>",
                  "<razaoSocial>Maria da Silva</razaoSocial><relacaoOperadora>Z</relacaoOperadora>");
    const QString file = Write(QStringLiteral("varios.RPI"), bytes);
    TMVXMLValid all;
    EXPECT_FALSE(all.ValidFromFileXML(file, Inclusion(), true));
    ASSERT_EQ(all.ErrosCount(), 3) << all.ObterErro().toStdString();
    EXPECT_TRUE(all.Erros().at(0).startsWith(QStringLiteral("Element 'isencaoOnus'")));
    EXPECT_TRUE(all.Erros().at(1).startsWith(QStringLiteral("Element 'uf'")));
    EXPECT_TRUE(all.Erros().at(2).startsWith(QStringLiteral("Element 'relacaoOperadora'")));

    // The same file in the other mode must stop at the header's error, the earliest of the three.
    TMVXMLValid first;
    EXPECT_FALSE(first.ValidFromFileXML(file, Inclusion(), false));
    ASSERT_EQ(first.ErrosCount(), 1);
    EXPECT_TRUE(first.Erros().at(0).startsWith(QStringLiteral("Element 'isencaoOnus'")));
}

TEST_F(XmlValid, TheErrorLimitStopsTheWalk)
{
    QByteArray bytes = Sample(QStringLiteral("valido.RPI"));
    bytes.replace("<isencaoOnus>N</isencaoOnus>", "<isencaoOnus>X</isencaoOnus>");
    bytes.replace("<uf>SP</uf>", "<uf>sp</uf>");
    TMVXMLValid valid;
    // The file holds two errors, isencaoOnus and uf, so a count of 1 shows that the limit cut the
    // list short.
    valid.SetErrosMax(1);
    EXPECT_FALSE(valid.ValidFromFileXML(Write(QStringLiteral("limite.RPI"), bytes), Inclusion(), true));
    EXPECT_EQ(valid.ErrosCount(), 1);
}

TEST_F(XmlValid, AMissingElementIsReported)
{
    QByteArray bytes = Sample(QStringLiteral("valido.RPE"));
    // The gap is noticed at the next sibling: codigoMunicipioIBGE arrives where cnes is due, so
    // the message names the element that is present and gives the missing one as expected.
    bytes.replace("<cnes>1234567</cnes>", "");
    TMVXMLValid valid;
    EXPECT_FALSE(valid.ValidFromFileXML(Write(QStringLiteral("falta.RPE"), bytes),
                                        BuiltIn(QStringLiteral("SolicitacaoExclusaoPrestador.xsd")), true));
    EXPECT_EQ(valid.Erros(), QStringList{QStringLiteral(
                                 "Element 'codigoMunicipioIBGE': This element is not expected. Expected is ( cnes ).")});
}

struct TruncatedCase
{
    const char *Name;
    qsizetype Keep; // bytes of the sample kept; -1: cut in the middle
};

class XmlValidTruncated : public XmlValid, public ::testing::WithParamInterface<TruncatedCase>
{
};

// A file that is not well formed gives its load error, with line and
// position, in both modes, and never passes.
TEST_P(XmlValidTruncated, ANotWellFormedFileGivesItsLoadError)
{
    const QByteArray sample = Sample(QStringLiteral("valido.RPI"));
    // Zero is a real size here, the empty file, so a negative number marks the middle: a sample of
    // 1000 bytes would be cut to 500.
    const qsizetype keep = GetParam().Keep < 0 ? sample.size() / 2 : GetParam().Keep;
    const QString file = Write(QStringLiteral("cortado.RPI"), sample.left(keep));
    for (bool validAll : {true, false}) {
        TMVXMLValid valid;
        EXPECT_FALSE(valid.ValidFromFileXML(file, Inclusion(), validAll)) << GetParam().Name;
        ASSERT_EQ(valid.ErrosCount(), 1) << GetParam().Name << " " << valid.ObterErro().toStdString();
        const QString text = valid.Erros().at(0);
        EXPECT_TRUE(text.contains(QStringLiteral("\r\nLinha:"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\r\nPosição:"))) << text.toStdString();
        // A text starting with the line break would mean an empty reason, which the empty file
        // could easily cause.
        EXPECT_FALSE(text.startsWith(QStringLiteral("\r\n"))) << "the reason comes first";
    }
}

// 38 bytes is exactly the length of the UTF-8 XML declaration, which leaves a file without a root
// element.
INSTANTIATE_TEST_SUITE_P(Cuts, XmlValidTruncated,
                         ::testing::Values(TruncatedCase{"middle", -1}, TruncatedCase{"after_declaration", 38},
                                           TruncatedCase{"empty", 0}, TruncatedCase{"inside_a_tag", 60}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST_F(XmlValid, TheLoadErrorTextIsReasonLineAndPosition)
{
    const QString file =
        Write(QStringLiteral("mal.RPI"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<operadora>\n  <registroANS>1</x>");
    TMVXMLValid valid;
    EXPECT_FALSE(valid.ValidFromFileXML(file, Inclusion(), true));
    EXPECT_EQ(valid.Erros(),
              QStringList{QStringLiteral("Opening and ending tag mismatch: registroANS line 3 and x\r\nLinha:3\r\n"
                                         "Posição:21")})
        << valid.ObterErro().toStdString();
}

TEST_F(XmlValid, CancellingStopsTheWalk)
{
    QByteArray bytes = Sample(QStringLiteral("valido.RPI"));
    bytes.replace("<uf>SP</uf>", "<uf>sp</uf>");
    bytes.replace("<relacaoOperadora>P</relacaoOperadora>", "<relacaoOperadora>Z</relacaoOperadora>");
    const QString file = Write(QStringLiteral("cancela.RPI"), bytes);
    // The full run proves that there are two errors to find, so the single one below is due to
    // cancelling and not to the file.
    TMVXMLValid whole;
    whole.ValidFromFileXML(file, Inclusion(), true);
    ASSERT_EQ(whole.ErrosCount(), 2);

    TMVXMLValid valid;
    // The root already carries the first error found beneath it, which is why stopping there
    // leaves one error and not none.
    CancelAfter observer(3); // schema load, file load, then the first element
    valid.AddObserver(&observer);
    valid.ValidFromFileXML(file, Inclusion(), true);
    EXPECT_TRUE(valid.Canceled());
    EXPECT_EQ(valid.ErrosCount(), 1);
}

TEST_F(XmlValid, ObserversHearOfEveryElement)
{
    const QString file = Write(QStringLiteral("valido.RPE"), Sample(QStringLiteral("valido.RPE")));
    TMVXMLValid valid;
    // A limit far above the number of updates, so this observer counts without cancelling.
    CancelAfter observer(1000000);
    valid.AddObserver(&observer);
    EXPECT_TRUE(valid.ValidFromFileXML(file, BuiltIn(QStringLiteral("SolicitacaoExclusaoPrestador.xsd")), true));
    // operadora, registroANS, cnpjOperadora, solicitacao, 2 x (exclusaoPrestador,
    // identificacao, cnpjCpf, cnes, codigoMunicipioIBGE) = 14 elements.
    EXPECT_GE(observer.Updates(), 14);
    // Position ends equal to Max, so progress finishes at exactly 100%. The updates above are only
    // bounded from below, because loading the schema and the file notifies observers too.
    EXPECT_EQ(valid.SubjectInfo().Position, 14);
    EXPECT_EQ(valid.SubjectInfo().Max, 14);
}

struct FailureCase
{
    const char *Name;
    // When true the path is never written; otherwise a valid sample is used, so that only the
    // schema can be at fault.
    bool MissingXml;
    QString Schema;
    // Compared as a beginning, which leaves out endings that vary, such as a path or a network
    // error.
    QString Reason; // start of the text after the fixed prefix
};

class XmlValidFailure : public XmlValid, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(XmlValidFailure, ACheckThatCannotRunRaisesTheFixedPrefix)
{
    const FailureCase &c = GetParam();
    const QString file = c.MissingXml ? FDir.filePath(QStringLiteral("nao-existe.RPI"))
                                      : Write(QStringLiteral("valido.RPI"), Sample(QStringLiteral("valido.RPI")));
    TMVXMLValid valid;
    try {
        valid.ValidFromFileXML(file, c.Schema, true);
        // Reached only if nothing was thrown: a returned false would be wrong here too, as it
        // stands for a checked file with errors.
        FAIL() << c.Name;
    } catch (const EMVException &e) {
        const QString prefix = QStringLiteral("Erro ao tentar validar a estrutura do xml: \r\n\r\n");
        EXPECT_TRUE(e.message().startsWith(prefix + c.Reason)) << c.Name << ": " << e.message().toStdString();
    }
}

// The built-in case expects the qrc address to be reported as a resource path,
// ":/xsd/NaoExiste.xsd". The unreachable case relies on nothing listening on port 9 of this
// machine.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlValidFailure,
    ::testing::Values(
        FailureCase{"missing_xml", true, QStringLiteral("qrc:/xsd/SolicitacaoInclusaoPrestador.xsd"),
                    QStringLiteral("O arquivo XML não existe: ")},
        FailureCase{"missing_builtin_schema", false, QStringLiteral("qrc:/xsd/NaoExiste.xsd"),
                    QStringLiteral("O esquema XSD não foi encontrado.\r\nArquivo: :/xsd/NaoExiste.xsd")},
        FailureCase{"server_unreachable", false,
                    QStringLiteral("http://127.0.0.1:9/padroes/rps/schemas/SolicitacaoInclusaoPrestador.xsd"),
                    QStringLiteral("Não foi possível obter o esquema XSD http://127.0.0.1:9/padroes/rps/schemas/"
                                   "SolicitacaoInclusaoPrestador.xsd: ")},
        FailureCase{"not_a_schema_document", false, QStringLiteral("qrc:/xsd/"),
                    QStringLiteral("Endereço recusado")},
        FailureCase{"empty_schema", false, QString(), QStringLiteral("O arquivo XSD não foi informado.")}),
    [](const auto &info) { return std::string(info.param.Name); });

// Two checks at once on two threads each keep their own state.
TEST_F(XmlValid, ChecksOnSeveralThreadsKeepTheirOwnResults)
{
    const QString good = Write(QStringLiteral("valido.RPI"), Sample(QStringLiteral("valido.RPI")));
    const QString bad = BrokenCnpj();
    // Both flags start as the opposite of what is expected, so a thread that never ran a check
    // would fail the test. Each variable is written by one thread and read after the joins, so no
    // lock is needed.
    bool goodResult = false;
    bool badResult = true;
    QStringList badErrors;
    std::thread first([&] {
        for (int i = 0; i < 20; ++i) {
            TMVXMLValid valid;
            // Alternates the modes, ten runs each. Leaving at the first wrong result keeps a later
            // good run from hiding it.
            goodResult = valid.ValidFromFileXML(good, Inclusion(), i % 2 == 0);
            if (!goodResult)
                break;
        }
    });
    std::thread second([&] {
        for (int i = 0; i < 20; ++i) {
            TMVXMLValid valid;
            // Stays in the every-error mode, whose text equals CnpjError without line and
            // position.
            badResult = valid.ValidFromFileXML(bad, Inclusion(), true);
            badErrors = valid.Erros();
            if (badResult)
                break;
        }
    });
    first.join();
    second.join();
    EXPECT_TRUE(goodResult);
    EXPECT_FALSE(badResult);
    EXPECT_EQ(badErrors, QStringList{CnpjError});
}

} // namespace
