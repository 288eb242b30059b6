/*
 * Turns the chunks of a file into a queue of start and end events by way of libxml2's SAX
 * callbacks. Proximo hands out queued events and calls Alimentar when the queue runs dry;
 * Alimentar passes one chunk through the shape guard and then to the parser, whose callbacks come
 * back into the reader and append to the queue. Problems found inside a callback are only noted in
 * fields, because an exception must not travel through the C code of libxml2. Proximo raises them
 * once the queued events are used up.
 */
#include "TMovimentoXMLLeitor.h"

#include "EMVException.h"
#include "xsd/MVLibXml.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>
#include <libxml/xmlerror.h>

#include <cstring>

namespace {

TMovimentoXMLLeitor *Leitor(void *contexto)
{
    return static_cast<TMovimentoXMLLeitor *>(contexto);
}

QString Texto(const xmlChar *texto)
{
    return texto ? QString::fromUtf8(reinterpret_cast<const char *>(texto)) : QString();
}

QString Texto(const xmlChar *inicio, const xmlChar *fim)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(inicio), static_cast<qsizetype>(fim - inicio));
}

// Declared ahead because the element callbacks use it, while its body needs ParserAtivo, defined
// further down.
int LinhaAtual(void *contexto);

void OnStartElementNs(void *contexto, const xmlChar *localname, const xmlChar *, const xmlChar *, int,
                      const xmlChar **, int nb_attributes, int, const xmlChar **attributes)
{
    QList<QPair<QString, QString>> atributos;
    for (int i = 0; i < nb_attributes; ++i) {
        // libxml2 passes five pointers per attribute: local name, prefix, namespace, start of
        // value and end of value. The second attribute thus begins at index 5, with its value
        // between the pointers at 8 and 9. The value has no terminating zero, so it must be read
        // with both ends.
        const xmlChar **atributo = attributes + 5 * i;
        atributos.append({Texto(atributo[0]), Texto(atributo[3], atributo[4])});
    }
    Leitor(contexto)->InicioElemento(Texto(localname), std::move(atributos), LinhaAtual(contexto));
}

void OnEndElementNs(void *contexto, const xmlChar *localname, const xmlChar *, const xmlChar *)
{
    Leitor(contexto)->FimElemento(Texto(localname), LinhaAtual(contexto));
}

void OnCharacters(void *contexto, const xmlChar *texto, int tamanho)
{
    Leitor(contexto)->Caracteres(reinterpret_cast<const char *>(texto), tamanho);
}

// A document type declaration is where entities (and with them external
// files and entity expansion) are declared. An RPS file never has one: the
// parser is stopped here, before the declaration's content is read.
void OnInternalSubset(void *contexto, const xmlChar *, const xmlChar *, const xmlChar *)
{
    Leitor(contexto)->DeclaracaoTipoDocumento();
}

void OnError(void *contexto, xmlErrorPtr erro)
{
    // Warnings are below this level and do not make the file fail.
    if (erro && erro->level >= XML_ERR_ERROR)
        Leitor(contexto)->ErroParser(QString::fromUtf8(erro->message ? erro->message : "").trimmed(), erro->line);
}

// The parser of the reader that is being fed: callbacks get the reader as
// their context and ask it for the line through this.
thread_local xmlParserCtxtPtr ParserAtivo = nullptr;

// The argument is the reader, not a parser context, so it cannot be given to xmlSAX2GetLineNumber;
// the active parser is used instead. Outside Alimentar none is active and the line is 0.
int LinhaAtual(void *)
{
    return ParserAtivo ? xmlSAX2GetLineNumber(ParserAtivo) : 0;
}

xmlSAXHandler Callbacks()
{
    xmlSAXHandler sax;
    // Callbacks left at null are simply not called, so no document tree is built from the
    // elements.
    std::memset(&sax, 0, sizeof(sax));
    // Without this mark libxml2 treats the structure as the older SAX1 kind and ignores the
    // namespace-aware element callbacks and serror.
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = OnStartElementNs;
    sax.endElementNs = OnEndElementNs;
    sax.characters = OnCharacters;
    // CDATA and whitespace go the same way as plain text, so a value split among them is put
    // together again in FTexto.
    sax.cdataBlock = OnCharacters;
    sax.ignorableWhitespace = OnCharacters;
    sax.internalSubset = OnInternalSubset;
    sax.serror = OnError;
    return sax;
}

// Sets the active parser for one scope and puts the former one back at the end, also when an
// exception leaves the scope.
struct TParserAtivo {
    explicit TParserAtivo(xmlParserCtxtPtr parser) : FAnterior(ParserAtivo) { ParserAtivo = parser; }
    ~TParserAtivo() { ParserAtivo = FAnterior; }
    xmlParserCtxtPtr FAnterior;
};

} // namespace

TMovimentoXMLLeitor::TMovimentoXMLLeitor(const QString &nomeArquivo) : FArquivo(nomeArquivo)
{
    if (!FArquivo.open(QIODevice::ReadOnly))
        throw EMVFileError(QStringLiteral("Não foi possível abrir o arquivo ") + nomeArquivo + QStringLiteral(": ")
                           + FArquivo.errorString());
    FTamanho = FArquivo.size();
    MVLibXml::Initialize();
    xmlSAXHandler sax = Callbacks();
    const QByteArray nome = nomeArquivo.toUtf8();
    // libxml2 copies the handler, so the local structure may go out of scope. The reader itself is
    // passed as user data, which is what the callbacks receive as their context.
    FContexto = xmlCreatePushParserCtxt(&sax, this, nullptr, 0, nome.constData());
    if (!FContexto)
        throw EMVFileError(QStringLiteral("Não foi possível preparar a leitura do arquivo ") + nomeArquivo);
    // No entity substitution, no DTD loading, no network; the declared
    // encoding is ignored and the bytes are read as UTF-8.
    xmlCtxtUseOptions(FContexto, XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_NOCDATA);
    // Has to come before the first chunk, since bytes already parsed would not be decoded again.
    xmlSwitchEncoding(FContexto, XML_CHAR_ENCODING_UTF8);
}

TMovimentoXMLLeitor::~TMovimentoXMLLeitor()
{
    if (FContexto) {
        // xmlFreeParserCtxt does not release the document held in myDoc, so it goes first, while
        // the context can still be read.
        if (FContexto->myDoc)
            xmlFreeDoc(FContexto->myDoc);
        xmlFreeParserCtxt(FContexto);
    }
}

bool TMovimentoXMLLeitor::Proximo(TMovimentoXMLEvento &evento)
{
    // A loop, because one chunk may produce no event at all, for example when it lies wholly
    // inside a long text.
    while (FProximoEvento >= FEventos.size()) {
        FEventos.clear();
        FProximoEvento = 0;
        // The events read before a problem come out first, so that the
        // caller knows the last element seen.
        if (FFalhou)
            Falhar();
        // Checked after FFalhou: the last chunk can both end the file and reveal an error, and a
        // truncated document must not pass for a normal end.
        if (FFimArquivo)
            return false;
        Alimentar();
    }
    evento = std::move(FEventos[FProximoEvento++]);
    return true;
}

void TMovimentoXMLLeitor::Alimentar()
{
    // Nothing the file names may be loaded while it is parsed (the
    // process-wide entity loader answers "no" inside this scope).
    TMVXMLLoadScope semCarga;
    TParserAtivo ativo(FContexto);
    QByteArray bloco = FArquivo.read(TamanhoBloco);
    if (bloco.isEmpty() && FArquivo.error() != QFileDevice::NoError)
        throw EMVFileError(QStringLiteral("Erro ao ler o arquivo ") + FArquivo.fileName() + QStringLiteral(": ")
                           + FArquivo.errorString());
    FPosicao += bloco.size();
    // Tells the parser in the same call that no more data follows, which makes it report elements
    // still open. A file of exactly 65536 bytes is finished by its first read.
    FFimArquivo = FArquivo.atEnd() || bloco.isEmpty();
    // A refused chunk never reaches the parser; the events of earlier chunks have already been
    // handed out.
    if (!FGuarda.Feed(bloco.constData(), bloco.size())) {
        FFalhou = true;
        return;
    }
    const int resultado =
        xmlParseChunk(FContexto, bloco.constData(), static_cast<int>(bloco.size()), FFimArquivo ? 1 : 0);
    // Any one of these signs is enough, since a refusal or a noted error must count even if the
    // parser's return value were 0.
    FFalhou = FRecusado || resultado != 0 || !FContexto->wellFormed || !FErro.isEmpty();
}

void TMovimentoXMLLeitor::Falhar() const
{
    // The most specific cause comes first: a guard refusal or a DOCTYPE also leaves the parse
    // unfinished, and the general text about invalid XML would hide the real reason.
    if (FGuarda.Refused())
        throw EMVFileError(FGuarda.Reason());
    if (FRecusado)
        throw EMVFileError(QStringLiteral("O arquivo contém uma declaração de tipo de documento (DOCTYPE), que "
                                          "não é aceita em um arquivo RPS."));
    QString mensagem = QStringLiteral("O arquivo não é um XML válido");
    if (!FErro.isEmpty())
        mensagem += QStringLiteral(": ") + FErro;
    if (FLinhaErro > 0)
        mensagem += QStringLiteral(" (linha ") + QString::number(FLinhaErro) + QLatin1Char(')');
    throw EMVFileError(mensagem + QLatin1Char('.'));
}

void TMovimentoXMLLeitor::InicioElemento(const QString &nome, QList<QPair<QString, QString>> &&atributos, int linha)
{
    // Marks the parent before the new element is pushed. In <a><b>x</b></a>, a is pushed as false
    // and turned true when b starts; b ends as false and carries "x", and a ends as true without
    // text.
    if (!FTemFilho.isEmpty())
        FTemFilho.last() = true;
    FTemFilho.append(false);
    // Drops what the parent had gathered before this child, so that it does not leak into the
    // child's value.
    FTexto.clear();
    TMovimentoXMLEvento evento;
    evento.Tipo = TMovimentoXMLEvento::TTipo::Inicio;
    evento.Nome = nome;
    evento.Atributos = std::move(atributos);
    evento.Linha = linha;
    FEventos.append(std::move(evento));
}

void TMovimentoXMLLeitor::FimElemento(const QString &nome, int linha)
{
    TMovimentoXMLEvento evento;
    evento.Tipo = TMovimentoXMLEvento::TTipo::Fim;
    evento.Nome = nome;
    evento.Linha = linha;
    const bool temFilho = FTemFilho.isEmpty() ? true : FTemFilho.takeLast();
    if (!temFilho)
        evento.Texto = QString::fromUtf8(FTexto);
    FTexto.clear();
    FEventos.append(std::move(evento));
}

void TMovimentoXMLLeitor::Caracteres(const char *texto, int tamanho)
{
    // Text only counts inside an element that has no child element yet.
    if (FTemFilho.isEmpty() || FTemFilho.last())
        return;
    // The limit counts UTF-8 bytes, not characters: with 4000 bytes held and 200 arriving, 96 are
    // added and the rest is dropped. Once full, cabe is 0 and nothing more is added.
    const qsizetype cabe = qMax<qsizetype>(0, MaxTexto - FTexto.size());
    FTexto.append(texto, qMin<qsizetype>(tamanho, cabe));
}

void TMovimentoXMLLeitor::DeclaracaoTipoDocumento()
{
    // Set before the parser is stopped, so that ErroParser ignores whatever is reported from then
    // on.
    FRecusado = true;
    xmlStopParser(FContexto);
}

void TMovimentoXMLLeitor::ErroParser(const QString &mensagem, int linha)
{
    // Only the first error is kept, because later ones are often just consequences of it. Its line
    // is stored with it so that message and line belong together.
    if (FErro.isEmpty() && !FRecusado) {
        FErro = mensagem;
        FLinhaErro = linha;
    }
}
