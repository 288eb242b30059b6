#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// What went wrong on the server's side of a call that did not fail outright.
struct TMVFWAPIServerResponseError
{
    qint32 StatusErro = 0;
    QString Code;
    QString Message;

    // The text shown to the user: "Status: <n> - <code>", "Detalhe:", the
    // message (with literal "\r\n" pairs turned into line breaks).
    QString TextoUsuario() const;
    static QString TituloUsuario() { return QStringLiteral("Erro ao acessar o servidor"); }
};

// The last answer of the API: headers (names lower-cased), the body as text,
// the error flag and the request id the server gave.
class TMVFWAPIServerResponse
{
public:
    void Clear();

    const QMap<QString, QString> &Header() const { return FHeader; }
    QMap<QString, QString> &Header() { return FHeader; }
    QString HeaderValue(const QString &name) const { return FHeader.value(name.toLower()); }

    QString Result() const { return FResult; }
    void SetResult(const QString &value) { FResult = value; }
    bool HasError() const { return FHasError; }
    void SetHasError(bool value) { FHasError = value; }
    const TMVFWAPIServerResponseError &ResponseError() const { return FResponseError; }
    TMVFWAPIServerResponseError &ResponseError() { return FResponseError; }
    QString RequestID() const { return FRequestID; }
    void SetRequestID(const QString &value) { FRequestID = value; }
    int HttpStatus() const { return FHttpStatus; }
    void SetHttpStatus(int value) { FHttpStatus = value; }

private:
    QMap<QString, QString> FHeader;
    QString FResult;
    bool FHasError = false;
    TMVFWAPIServerResponseError FResponseError;
    QString FRequestID;
    int FHttpStatus = 0;
};
