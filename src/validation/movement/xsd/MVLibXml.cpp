/*
 * Puts a stack of per-thread scopes between libxml2 and whatever it wants to open. A scope's
 * constructor runs the one-time set-up and makes the scope current; GuardedLoader then hands each
 * request to that scope's source and feeds the bytes back from memory; the destructor makes the
 * previous scope current again. Scopes on a thread must therefore end in the reverse order of
 * their start.
 */
#include "MVLibXml.h"

#include "TMVXSDSource.h"

#include <curl/curl.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlIO.h>
#include <mutex>

namespace {

thread_local TMVXMLLoadScope *CurrentScope = nullptr;
xmlExternalEntityLoader DefaultLoader = nullptr;

xmlParserInputPtr InputFromMemory(const QByteArray &data, const char *address, xmlParserCtxtPtr context)
{
    // The bytes are copied here, so the caller's QByteArray may go before the parser is done.
    xmlParserInputBufferPtr buffer =
        xmlParserInputBufferCreateMem(data.constData(), static_cast<int>(data.size()), XML_CHAR_ENCODING_NONE);
    if (!buffer)
        return nullptr;
    xmlParserInputPtr input = xmlNewIOInputStream(context, buffer, XML_CHAR_ENCODING_NONE);
    if (!input) {
        xmlFreeParserInputBuffer(buffer);
        return nullptr;
    }
    // The schema's includes are resolved against this address.
    input->filename = reinterpret_cast<char *>(xmlStrdup(reinterpret_cast<const xmlChar *>(address)));
    return input;
}

xmlParserInputPtr GuardedLoader(const char *url, const char *id, xmlParserCtxtPtr context)
{
    TMVXMLLoadScope *scope = CurrentScope;
    if (!scope)
        return DefaultLoader ? DefaultLoader(url, id, context) : nullptr;
    const char *address = url ? url : id;
    const QString text = QString::fromUtf8(address ? address : "");
    // A scope without a source gives no reason, which leaves LoadError empty.
    if (!scope->Source() || !address) {
        scope->NoteRefused(text, QString());
        return nullptr;
    }
    QByteArray data;
    QString error;
    if (!scope->Source()->Load(text, data, error)) {
        scope->NoteRefused(text, error);
        return nullptr;
    }
    return InputFromMemory(data, address, context);
}

void InitializeOnce()
{
    xmlInitParser();
    // Saved before the replacement is installed, or GuardedLoader would later call itself.
    DefaultLoader = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(GuardedLoader);
    // curl_easy_init would otherwise do this itself on first use, possibly on several threads at
    // once.
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

} // namespace

void MVLibXml::Initialize()
{
    static std::once_flag once;
    std::call_once(once, InitializeOnce);
}

TMVXMLLoadScope::TMVXMLLoadScope() : TMVXMLLoadScope(nullptr)
{
}

TMVXMLLoadScope::TMVXMLLoadScope(TMVXSDSource *source) : FPrevious(CurrentScope), FSource(source)
{
    MVLibXml::Initialize();
    CurrentScope = this;
}

TMVXMLLoadScope::~TMVXMLLoadScope()
{
    CurrentScope = FPrevious;
}

TMVXMLLoadScope *TMVXMLLoadScope::Current()
{
    return CurrentScope;
}

void TMVXMLLoadScope::NoteRefused(const QString &address, const QString &reason)
{
    FRefused.append(address);
    if (FLoadError.isEmpty())
        FLoadError = reason;
}
