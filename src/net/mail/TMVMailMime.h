#pragma once

#include "TMVMailMessage.h"

#include <QByteArray>
#include <QDateTime>

// The bytes of a message as it travels (RFC 5322 with MIME): UTF-8 headers
// as encoded words, a multipart/mixed body with the text part and every
// attachment in Base64, lines of at most 76 characters ending in CR LF.
class TMVMailMime
{
public:
    TMVMailMime() = delete;

    // senderName/senderAddress: the sender already resolved (see
    // TMVClientSmtp::Send). Raises "Anexo de arquivo não encontrado: " + path
    // for a file attachment that does not exist.
    static QByteArray Build(const TMVMailMessage &message, const QString &senderName, const QString &senderAddress,
                            const QDateTime &date, const QByteArray &boundary);

    // "=?UTF-8?B?…?=" when the text is not plain ASCII, else the text.
    static QByteArray EncodedWord(const QString &text);
    static QByteArray AddressHeader(const QString &name, const QString &address);
    // Base64 in lines of 76 characters, each ending in CR LF.
    static QByteArray Base64Lines(const QByteArray &data);
    // The bytes an attachment carries (file read or Base64 decoded) and its
    // name; false for an attachment with both fields blank.
    static bool AttachmentBytes(const TMVAttachment &attachment, QByteArray &bytes, QString &name);
};
