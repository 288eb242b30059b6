#pragma once

#include "TMVFWAPIServerRequest.h"
#include "TMVFWAPIServerResponse.h"
#include "TMVFWProxy.h"
#include "TMVServerBaseStruct.h"

#include <atomic>

// The client of the maker's web API: one JSON envelope posted to
// "<protocol>://<server>:<port>/apis/<resource>" per call (Execute), the
// answer kept in Response(). Calls are synchronous; a window runs them on a
// worker thread and sets the cancel flag (SetCancelFlag) from its
// "Cancelar". No call takes longer than the connect plus read time-outs
// without receiving anything.
class TMVFWAPIServerClient
{
public:
    TMVFWAPIServerClient() = default;

    TMVFWAPIServerRequest &Request() { return FRequest; }
    const TMVFWAPIServerResponse &Response() const { return FResponse; }
    TMVFWProxy &Proxy() { return FProxy; }
    TMVServerBaseStruct &BasicAuthentication() { return FBasicAuthentication; }

    quint8 Protocol() const { return FProtocol; }
    void SetProtocol(quint8 value) { FProtocol = value; } // 0 = HTTP, otherwise HTTPS
    QString Server() const { return FServer; }
    void SetServer(const QString &value) { FServer = value; }
    quint32 Port() const { return FPort; }
    void SetPort(quint32 value) { FPort = value; }
    void SetExtraCAFile(const QString &path) { FExtraCAFile = path; }
    void SetCancelFlag(const std::atomic_bool *cancel) { FCancel = cancel; }

    // The address of the current resource, lower-cased.
    QString BuildURI() const;

    // One call. Raises "Erro na comunicação com a API " + the reason when the
    // transport fails or the server answers with a status of 400 or more;
    // EMVCanceled when cancelled. A firewall's page instead of the API is no
    // exception: Response().HasError() with status 403 and code "Firewall".
    // The request's parameters are cleared whatever happens.
    void Execute();

    // The readable text of an HTML page: what follows its "</title>", without
    // markup, spaces collapsed, at most two line breaks in a row.
    static QString ReadablePageText(const QString &html);
    // Whether an answer is a firewall's or a proxy's page instead of the API's.
    static bool IsFirewallPage(const QString &xCache, const QString &body);

private:
    void Perform();

    TMVFWAPIServerRequest FRequest;
    TMVFWAPIServerResponse FResponse;
    TMVFWProxy FProxy;
    TMVServerBaseStruct FBasicAuthentication;
    quint8 FProtocol = 0;
    QString FServer;
    quint32 FPort = 80;
    QString FExtraCAFile;
    const std::atomic_bool *FCancel = nullptr;
};
