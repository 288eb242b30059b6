#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>

// The call being prepared: method, parameters in the order they were added
// (a name added again replaces its value), extra headers and time-outs.
class TMVFWAPIServerRequest
{
public:
    void AddParam(const QString &name, const QVariant &value);
    const QList<QPair<QString, QVariant>> &Params() const { return FParams; }
    void ClearParams() { FParams.clear(); }

    QMap<QString, QString> &Header() { return FHeader; }
    const QMap<QString, QString> &Header() const { return FHeader; }

    QString URI() const { return FURI; }
    void SetURI(const QString &value) { FURI = value; }
    int TimeOut() const { return FTimeOut; }
    void SetTimeOut(int ms) { FTimeOut = ms; }
    int ReadTimeout() const { return FReadTimeout; }
    void SetReadTimeout(int ms) { FReadTimeout = ms; }
    QString MethodName() const { return FMethodName; }
    void SetMethodName(const QString &value) { FMethodName = value; }
    QString ProductKey() const { return FProductKey; }
    void SetProductKey(const QString &value) { FProductKey = value; }
    QString ProductVersion() const { return FProductVersion; }
    void SetProductVersion(const QString &value) { FProductVersion = value; }
    QString ResourceName() const { return FResourceName; }
    void SetResourceName(const QString &value) { FResourceName = value; }
    // The body of the last call.
    QByteArray Content() const { return FContent; }

    // The JSON envelope {"method": …, "params": …} of the current method and
    // parameters (kept as Content()). Parameter names go lower-cased; a value
    // whose text is JSON other than a string (number, true, false, null,
    // object, array) is embedded as that JSON, any other text as a string.
    QByteArray BuildContent();

    // The JSON text of a value when its text is JSON other than a string;
    // empty otherwise.
    static QByteArray EmbeddedJson(const QString &text);
    static QByteArray JsonString(const QString &text);

private:
    QList<QPair<QString, QVariant>> FParams;
    QMap<QString, QString> FHeader;
    QString FURI;
    int FTimeOut = 5000;
    int FReadTimeout = 30000;
    QString FMethodName;
    QByteArray FContent;
    QString FProductKey;
    QString FProductVersion;
    QString FResourceName;
};
