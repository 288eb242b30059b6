/*
 * Checks the limit of 64 attributes per element, first on the guard alone and then through the
 * schema check. The table test builds small documents and passes them to Veredito, which feeds
 * each one whole and in pieces and compares the reasons; an empty reason means accepted. The
 * remaining tests use 200000 attributes to check the text of the refusal and that TMVXMLValid
 * reports it as its single error.
 */
#include "XsdTestSupport.h"
#include "xsd/TMVXMLShapeGuard.h"
#include "xsd/TMVXMLValid.h"


// An element with an unreasonable number of attributes is refused before the
// parser spends minutes on it; nothing an RPS file (or any sane XML) holds is.
namespace {

// Each attribute starts with a space, so the result can follow a tag name directly: 2 gives a0 and
// a1. The names differ because XML forbids repeating one in a tag.
QByteArray Atributos(int quantidade)
{
    QByteArray texto;
    for (int i = 0; i < quantidade; ++i)
        texto += " a" + QByteArray::number(i) + "=\"x\"";
    return texto;
}

// Feeds the document whole and in pieces of every small size: the verdict
// must not depend on where the pieces end.
QString Veredito(const QByteArray &documento)
{
    TMVXMLShapeGuard inteiro;
    inteiro.Feed(documento.constData(), documento.size());
    for (int pedaco : { 1, 2, 3, 7, 64 }) {
        TMVXMLShapeGuard guarda;
        // The last piece is cut to what is left: 10 bytes in pieces of 7 are fed as 7 and 3.
        for (qsizetype i = 0; i < documento.size(); i += pedaco)
            guarda.Feed(documento.constData() + i, qMin<qsizetype>(pedaco, documento.size() - i));
        EXPECT_EQ(guarda.Reason(), inteiro.Reason()) << "pieces of " << pedaco;
    }
    return inteiro.Reason();
}

} // namespace

TEST(TMVXMLShapeGuard, CountsOnlyTheAttributesOfStartTags)
{
    const QByteArray muitosIguais(500, '=');
    // The limit is pinned from both sides: 64 pass, 65 are refused. The mixed quotes case has two
    // attributes of its own plus 62, so one miscounted equals sign would tip it over. The case of
    // 100 elements with 60 each holds 6000 in all and passes, as the count restarts with each
    // element.
    const struct {
        const char *Nome;
        QByteArray Documento;
        bool Recusado;
    } casos[] = {
        { "namespaces on the root",
          "<?xml version=\"1.0\"?><operadora xmlns=\"a\" xmlns:xsi=\"b\" xsi:noNamespaceSchemaLocation=\"c\">"
          "<registroANS>123455</registroANS></operadora>",
          false },
        { "64 attributes", "<operadora" + Atributos(64) + "/>", false },
        { "65 attributes", "<operadora" + Atributos(65) + "/>", true },
        { "quoted equals signs", "<a b=\"" + muitosIguais + "\" c='" + muitosIguais + "'/>", false },
        { "quotes of the other kind inside a value", "<a b=\"it's=\" c='say \"=\"'" + Atributos(62) + "/>", false },
        { "equals signs in text", "<a>" + muitosIguais + "</a>", false },
        { "comment", "<a><!-- " + Atributos(500) + " --></a>", false },
        { "CDATA", "<a><![CDATA[<b" + Atributos(500) + ">]]></a>", false },
        { "processing instruction", "<?pi" + Atributos(500) + "?><a/>", false },
        { "declaration with an internal subset",
          "<!DOCTYPE a [<!ENTITY e \"x\"><!ELEMENT a ANY>]><a" + Atributos(3) + "/>", false },
        { "after a comment and CDATA", "<r><!-- > --><![CDATA[ ]] > ]]><a" + Atributos(65) + "/></r>", true },
        { "many elements with few attributes", QByteArray("<r>") + QByteArray("<a" + Atributos(60) + "/>").repeated(100) + "</r>",
          false },
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.Nome);
        EXPECT_EQ(!Veredito(caso.Documento).isEmpty(), caso.Recusado) << Veredito(caso.Documento).toStdString();
    }
}

TEST(TMVXMLShapeGuard, TheReasonNamesTheElementAndItsLine)
{
    const QByteArray documento = "<?xml version=\"1.0\"?>\n<operadora>\n<solicitacao\n" + Atributos(200000)
                                 + "></solicitacao></operadora>";
    TMVXMLShapeGuard guarda;
    EXPECT_FALSE(guarda.Feed(documento.constData(), documento.size()));
    EXPECT_EQ(guarda.Reason(), QStringLiteral("O elemento <solicitacao> da linha 3 tem mais de 64 atributos. Os "
                                              "elementos de um arquivo RPS não têm atributos; o arquivo foi recusado."));
    // A refusal is final: even a harmless element fed afterwards gets false.
    EXPECT_FALSE(guarda.Feed("<a/>", 4));
}

using XmlValidShape = XsdFixture;

// The schema check refuses the attribute bomb with the guard's reason in
// both modes, instead of parsing it for minutes.
TEST_F(XmlValidShape, AnAttributeBombIsRefusedWithTheReason)
{
    QByteArray bytes = Sample(QStringLiteral("valido.RPI"));
    bytes.replace("<operadora>", "<operadora" + Atributos(200000) + ">");
    const QString file = Write(QStringLiteral("bomba.RPI"), bytes);
    for (const bool validAll : { true, false }) {
        SCOPED_TRACE(validAll ? "every error" : "first error");
        TMVXMLValid valid;
        EXPECT_FALSE(valid.ValidFromFileXML(file, BuiltIn(QStringLiteral("SolicitacaoInclusaoPrestador.xsd")), validAll));
        EXPECT_EQ(valid.ErrosCount(), 1) << valid.ObterErro().toStdString();
        EXPECT_TRUE(valid.ObterErro().startsWith(QStringLiteral("O elemento <operadora> da linha 1 tem mais de 64 atributos")))
            << valid.ObterErro().toStdString();
    }
}
