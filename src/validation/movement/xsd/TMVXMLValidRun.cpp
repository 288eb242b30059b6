/*
 * Does a check with libxml2 in three stages: parse the schema, open the document, then either stop
 * at the first problem or walk the whole tree. Problems arrive through CollectProblem in a
 * TCollector, while a TErrorChannel keeps libxml2's channel for the thread pointed at one and a
 * TMVXMLLoadScope decides what may be opened. The document's bytes come in through ReadInput,
 * which also runs the shape guard and the progress notices. The schema must be loaded first, since
 * both ways of reading use FSchema, which lives until the run is destroyed.
 */
#include "TMVXMLValidRun.h"

#include "EMVException.h"
#include "MVLibXml.h"
#include "TMVXMLShapeGuard.h"
#include "TMVXMLValid.h"
#include "TMVXSDSource.h"

#include <QFile>
#include <QFileInfo>
#include <libxml/parser.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlschemas.h>
#include <libxml/xmlschemastypes.h>
#include <functional>
#include <memory>

namespace {

// Parser options of the checked document: no network, and none of the
// options that would substitute entities or load a DTD.
constexpr int DocumentOptions = XML_PARSE_NONET;

// Gathers the errors libxml2 reports (warnings are not errors).
struct TCollector
{
    QList<TMVXMLValidRun::TProblem> Problems;
    // Set only when a reader is streaming: it supplies a line or column that the error itself
    // lacks.
    xmlTextReaderPtr Reader = nullptr;
};

// Copies what it needs, because libxml2 reuses the error record after the callback. Node stays a
// bare pointer into the tree, good only while that node lives.
void CollectProblem(void *userData, xmlErrorPtr error)
{
    auto *collector = static_cast<TCollector *>(userData);
    if (!collector || !error || error->level == XML_ERR_WARNING)
        return;
    TMVXMLValidRun::TProblem problem;
    problem.Message = QString::fromUtf8(error->message ? error->message : "").trimmed();
    problem.Line = error->line;
    problem.Column = error->int2;
    problem.Node = error->node;
    if (collector->Reader) {
        if (problem.Line <= 0)
            problem.Line = xmlTextReaderGetParserLineNumber(collector->Reader);
        if (problem.Column <= 0)
            problem.Column = xmlTextReaderGetParserColumnNumber(collector->Reader);
    }
    collector->Problems.append(problem);
}

// Routes libxml2's error channel of this thread to a collector while alive,
// then gives it back to whoever had it.
class TErrorChannel
{
public:
    explicit TErrorChannel(TCollector *collector)
        : FPrevious(xmlStructuredError), FPreviousContext(xmlStructuredErrorContext)
    {
        xmlSetStructuredErrorFunc(collector, CollectProblem);
    }
    ~TErrorChannel() { xmlSetStructuredErrorFunc(FPreviousContext, FPrevious); }
    TErrorChannel(const TErrorChannel &) = delete;
    TErrorChannel &operator=(const TErrorChannel &) = delete;

private:
    xmlStructuredErrorFunc FPrevious;
    void *FPreviousContext;
};

// The document is read through this handle, never by name through libxml2.
// The bytes pass the shape guard on their way: a refused shape ends the
// read, and the guard's reason stands for the file's error.
struct TFileInput
{
    QFile *File;
    TMVXMLValid *Owner;
    std::function<void(int)> Progress;
    qint64 Read = 0;
    int LastPercent = -1;
    TMVXMLShapeGuard Guard;
};

// Returns the bytes read, 0 at the end of the file, or -1 for a read error or a refused shape,
// which ends the parsing. Progress is called only when the whole percentage changes: in a file of
// 1,000,000 bytes, 8,192 read gives 0 and 12,288 gives 1.
int ReadInput(void *context, char *buffer, int length)
{
    auto *input = static_cast<TFileInput *>(context);
    const qint64 got = input->File->read(buffer, length);
    if (got < 0 || !input->Guard.Feed(buffer, got))
        return -1;
    input->Read += got;
    const qint64 size = input->File->size();
    const int percent = size > 0 ? static_cast<int>(std::min<qint64>(100, input->Read * 100 / size)) : 100;
    if (input->Progress && percent != input->LastPercent) {
        input->LastPercent = percent;
        input->Progress(percent);
    }
    return static_cast<int>(got);
}

// The QFile belongs to Execute, which closes it by leaving scope, so libxml2 has nothing to
// release.
int CloseInput(void *)
{
    return 0;
}

QString NewLine() { return TMVXMLValid::NewLine(); }

// A problem may sit on an attribute or a text; climbing the parents gives the element that holds
// it. With no node, or no element above it, the root takes the problem.
const _xmlNode *ElementOf(const void *node, _xmlNode *root)
{
    auto *current = static_cast<const _xmlNode *>(node);
    while (current && current->type != XML_ELEMENT_NODE)
        current = current->parent;
    return current ? current : root;
}

// Counts the elements at every depth below parent, the same ones a complete WalkElements visits,
// so the progress ends at total.
int CountElements(const _xmlNode *parent)
{
    int count = 0;
    for (const _xmlNode *child = parent->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE)
            count += 1 + CountElements(child);
    }
    return count;
}

} // namespace

TMVXMLValidRun::TMVXMLValidRun(TMVXMLValid &owner) : FOwner(owner)
{
    MVLibXml::Initialize();
}

TMVXMLValidRun::~TMVXMLValidRun()
{
    if (FSchema)
        xmlSchemaFree(FSchema);
}

void TMVXMLValidRun::Execute()
{
    const QFileInfo info(FOwner.FXMLFileName);
    if (FOwner.FXMLFileName.trimmed().isEmpty() || !info.isFile())
        throw EMVFileError(QStringLiteral("O arquivo XML não existe: ") + FOwner.FXMLFileName);
    if (FOwner.FXSDFileName.trimmed().isEmpty())
        throw EMVException(QStringLiteral("O arquivo XSD não foi informado."));
    // The schema comes before the file is opened, so a broken schema is reported even when the
    // file cannot be read.
    LoadSchema();
    QFile file(FOwner.FXMLFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EMVFileError(QStringLiteral("Não foi possível abrir o arquivo XML.") + NewLine()
                           + QStringLiteral("Arquivo: ") + FOwner.FXMLFileName + NewLine() + file.errorString());
    }
    if (FOwner.FValidAll)
        ValidateAllElements(file);
    else
        ValidateWhileReading(file);
}

void TMVXMLValidRun::LoadSchema()
{
    FOwner.Notify(QStringLiteral("Carregando o esquema XSD"), 0, 100);
    TMVXSDSource source(FOwner.FXSDFileName, FOwner.FSchemaFolder);
    TMVXMLLoadScope scope(&source);
    TCollector collector;
    TErrorChannel channel(&collector);
    std::unique_ptr<xmlSchemaParserCtxt, decltype(&xmlSchemaFreeParserCtxt)> parser(
        xmlSchemaNewParserCtxt(source.MainAddress().toUtf8().constData()), xmlSchemaFreeParserCtxt);
    if (!parser)
        throw EMVException(QStringLiteral("Não foi possível iniciar a leitura do esquema XSD."));
    xmlSchemaSetParserStructuredErrors(parser.get(), CollectProblem, &collector);
    // Owned by the run from here on: the destructor frees it, also when the namespace test below
    // throws.
    FSchema = xmlSchemaParse(parser.get());
    if (!FSchema) {
        // The source's own reason comes first, since a document that could not be loaded explains
        // more than the parser's complaints about it; these are listed only when the source gave
        // none.
        QString reason = scope.LoadError();
        if (reason.isEmpty()) {
            reason = QStringLiteral("O esquema XSD é inválido: ") + FOwner.FXSDFileName;
            for (const TProblem &problem : std::as_const(collector.Problems))
                reason += NewLine() + problem.Message;
        }
        throw EMVException(reason);
    }
    // A schema without a target namespace gives an empty text here, which fails the test whenever
    // a namespace was asked for.
    const QString targetNamespace = QString::fromUtf8(reinterpret_cast<const char *>(FSchema->targetNamespace));
    if (!FOwner.FURLSchemas.isEmpty() && targetNamespace != FOwner.FURLSchemas) {
        throw EMVException(QStringLiteral("O esquema XSD ") + FOwner.FXSDFileName
                           + QStringLiteral(" não define o namespace ") + FOwner.FURLSchemas);
    }
}

void TMVXMLValidRun::AddLoadError(const TProblem &problem)
{
    FOwner.AddErro(problem.Message + NewLine() + QStringLiteral("Linha:") + QString::number(problem.Line)
                   + NewLine() + QStringLiteral("Posição:") + QString::number(problem.Column));
}

// Validates while the reader streams the document and stops at the first
// problem, as the regulator's program would reject the file there.
void TMVXMLValidRun::ValidateWhileReading(QFile &file)
{
    TMVXMLLoadScope nothingMayLoad;
    TCollector collector;
    TErrorChannel channel(&collector);
    TFileInput input{&file, &FOwner, [this](int percent) {
                         FOwner.Notify(QStringLiteral("Validando o arquivo XML"), percent, 100);
                     }};
    const QByteArray url = QFileInfo(file.fileName()).absoluteFilePath().toUtf8();
    std::unique_ptr<xmlTextReader, decltype(&xmlFreeTextReader)> reader(
        xmlReaderForIO(ReadInput, CloseInput, &input, url.constData(), nullptr, DocumentOptions), xmlFreeTextReader);
    std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> validator(xmlSchemaNewValidCtxt(FSchema),
                                                                                    xmlSchemaFreeValidCtxt);
    if (!reader || !validator)
        throw EMVException(QStringLiteral("Não foi possível iniciar a leitura do arquivo XML."));
    collector.Reader = reader.get();
    xmlTextReaderSetStructuredErrorHandler(reader.get(), CollectProblem, &collector);
    xmlSchemaSetValidStructuredErrors(validator.get(), CollectProblem, &collector);
    // The schema can only be attached before the first read.
    if (xmlTextReaderSchemaValidateCtxt(reader.get(), validator.get(), 0) != 0)
        throw EMVException(QStringLiteral("Não foi possível associar o esquema XSD ao arquivo XML."));

    // Starts at 1 so that a cancel before the first read is not taken for a failure below. The
    // reader gives 1 for a node, 0 at the end and a negative value on error.
    int result = 1;
    while (collector.Problems.isEmpty() && !FOwner.Canceled() && (result = xmlTextReaderRead(reader.get())) == 1) {
    }
    // Asked first, because the -1 from ReadInput may also have left a libxml2 problem, which would
    // hide the real reason.
    if (input.Guard.Refused())
        FOwner.AddErro(input.Guard.Reason());
    else if (!collector.Problems.isEmpty())
        AddLoadError(collector.Problems.constFirst());
    else if (result < 0 || (result == 0 && xmlTextReaderIsValid(reader.get()) == 0))
        FOwner.AddErro(QStringLiteral("O arquivo XML não pôde ser lido até o fim."));
    // The reader must go before the validation context it was given.
    reader.reset();
}

// Loads the whole tree, validates it once and walks the elements.
void TMVXMLValidRun::ValidateAllElements(QFile &file)
{
    TMVXMLLoadScope nothingMayLoad;
    TCollector loadProblems;
    TErrorChannel channel(&loadProblems);
    TFileInput input{&file, &FOwner, [this](int percent) {
                         FOwner.Notify(QStringLiteral("Carregando o arquivo XML"), percent, 100);
                     }};
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser(xmlNewParserCtxt(), xmlFreeParserCtxt);
    if (!parser)
        throw EMVException(QStringLiteral("Não foi possível iniciar a leitura do arquivo XML."));
    const QByteArray url = QFileInfo(file.fileName()).absoluteFilePath().toUtf8();
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
        xmlCtxtReadIO(parser.get(), ReadInput, CloseInput, &input, url.constData(), nullptr, DocumentOptions),
        xmlFreeDoc);
    // The list is tested as well, since an undeclared namespace prefix is reported as an error but
    // leaves wellFormed set.
    if (!document || !parser->wellFormed || !loadProblems.Problems.isEmpty()) {
        if (input.Guard.Refused())
            FOwner.AddErro(input.Guard.Reason());
        else if (loadProblems.Problems.isEmpty())
            FOwner.AddErro(QStringLiteral("O arquivo XML não pôde ser lido."));
        else
            AddLoadError(loadProblems.Problems.constFirst());
        return;
    }

    TCollector problems;
    std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> validator(xmlSchemaNewValidCtxt(FSchema),
                                                                                    xmlSchemaFreeValidCtxt);
    if (!validator)
        throw EMVException(QStringLiteral("Não foi possível iniciar a validação do arquivo XML."));
    xmlSchemaSetValidStructuredErrors(validator.get(), CollectProblem, &problems);
    const int result = xmlSchemaValidateDoc(validator.get(), document.get());
    _xmlNode *root = xmlDocGetRootElement(document.get());
    // A failure without any message, an internal one included, is pinned to the root so that it is
    // not taken for a valid file.
    if (result != 0 && problems.Problems.isEmpty())
        problems.Problems.append({QStringLiteral("O arquivo XML não está de acordo com o esquema XSD."), 0, 0, root});

    // For each element, the first problem inside it (itself or below).
    QHash<const void *, int> firstProblem;
    // Problems are taken in order and an element keeps the first index it gets. Let root hold A,
    // and A hold C and then B: problem 0 in C and problem 1 in B give 0 to C, A and root, and 1 to
    // B. The walk then collects text 0 at root, skips it at A and C, and collects text 1 at B.
    for (int i = 0; i < problems.Problems.size(); ++i) {
        for (const _xmlNode *node = ElementOf(problems.Problems.at(i).Node, root); node; node = node->parent) {
            if (node->type == XML_ELEMENT_NODE && !firstProblem.contains(node))
                firstProblem.insert(node, i);
        }
    }
    int position = 0;
    const int total = CountElements(reinterpret_cast<_xmlNode *>(document.get()));
    FStopWalk = false;
    WalkElements(reinterpret_cast<_xmlNode *>(document.get()), problems.Problems, firstProblem, position, total);
}

// Visits the elements in document order, parents before children. FStopWalk ends the loops of the
// levels above too, not just the one that set it.
void TMVXMLValidRun::WalkElements(_xmlNode *parent, const QList<TProblem> &problems,
                                  const QHash<const void *, int> &firstProblem, int &position, int total)
{
    for (_xmlNode *child = parent->children; child && !FStopWalk; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (FOwner.LimitReached()) {
            FStopWalk = true;
            return;
        }
        const auto found = firstProblem.constFind(child);
        if (found != firstProblem.cend()) {
            const QString reason = problems.at(found.value()).Message.trimmed();
            // Compared with the last text alone, so the texts X, X, Y, X leave X, Y, X.
            if (!reason.isEmpty() && (FOwner.FslErros.isEmpty() || FOwner.FslErros.constLast() != reason))
                FOwner.AddErro(reason);
        }
        // Looked at after the element's error is added, so a cancel does not lose it.
        if (FOwner.Canceled()) {
            FStopWalk = true;
            return;
        }
        // The position is shared by all levels and raised first, so it runs from 1 to total.
        FOwner.Notify(QString::fromUtf8(reinterpret_cast<const char *>(child->name)), ++position, total);
        WalkElements(child, problems, firstProblem, position, total);
    }
}
