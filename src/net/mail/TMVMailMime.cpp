/*
 * Writes a message as one byte array: the header lines, a blank line, the text part, one part per
 * attachment and the closing boundary. Build drives the work and appends in wire order, so the
 * order of its statements is the order of the output. Header text passes through EncodedWord or
 * AddressHeader, bodies through Base64Lines, and AttachmentBytes decides where an attachment's
 * bytes come from. Nothing is kept between calls; date and boundary come from the caller.
 */
#include "TMVMailMime.h"

#include "EMVException.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

namespace {
const QByteArray CRLF = "\r\n";

// Control characters count as not plain, so a line break inside a subject or a display name gets
// encoded and cannot split the header line.
bool IsPlainAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

QByteArray RfcDate(const QDateTime &date)
{
    // English names whatever the locale, as RFC 5322 wants.
    const QLocale c(QLocale::C);
    // Whole minutes, with the sign written apart so that it does not show up in both numbers:
    // -10800 seconds give -180 and "-0300", 19800 give 330 and "+0530".
    const int offset = date.offsetFromUtc() / 60;
    const QByteArray zone = QByteArray(offset < 0 ? "-" : "+")
                            + QByteArray::number(qAbs(offset) / 60).rightJustified(2, '0')
                            + QByteArray::number(qAbs(offset) % 60).rightJustified(2, '0');
    return c.toString(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1() + ' ' + zone;
}

QByteArray PriorityHeaders(TMailPriority priority)
{
    switch (priority) {
    case TMailPriority::mpyHigh:
        return "X-Priority: 1" + CRLF + "Importance: high" + CRLF;
    case TMailPriority::mpyLow:
        return "X-Priority: 5" + CRLF + "Importance: low" + CRLF;
    // Normal leaves the switch, so a value outside the enum also ends with the normal headers.
    case TMailPriority::mpyNormal:
        break;
    }
    return "X-Priority: 3" + CRLF + "Importance: normal" + CRLF;
}

QByteArray AddressList(const QList<TMVMailAddress> &list)
{
    QByteArrayList parts;
    for (const TMVMailAddress &address : list)
        parts.append(TMVMailMime::AddressHeader(address.DisplayName, address.Address));
    return parts.join(", ");
}
} // namespace

QByteArray TMVMailMime::EncodedWord(const QString &text)
{
    if (IsPlainAscii(text))
        return text.toLatin1();
    // Encoded words of at most 75 characters, cut between whole characters.
    QByteArrayList words;
    QString chunk;
    for (const QChar c : text) {
        // The limit counts UTF-8 bytes and is tested before c is added: 45 bytes make 60 Base64
        // characters, 72 with the wrapping. A low surrogate never starts a chunk, which keeps both
        // halves of a pair in one word.
        if ((chunk + c).toUtf8().size() > 45 && !c.isLowSurrogate()) {
            words.append("=?UTF-8?B?" + chunk.toUtf8().toBase64() + "?=");
            chunk.clear();
        }
        chunk += c;
    }
    if (!chunk.isEmpty())
        words.append("=?UTF-8?B?" + chunk.toUtf8().toBase64() + "?=");
    // CR LF and a space fold the header; readers drop the white space between adjacent encoded
    // words, so the text joins again without a gap.
    return words.join(CRLF + ' ');
}

QByteArray TMVMailMime::AddressHeader(const QString &name, const QString &address)
{
    const QByteArray addr = '<' + address.trimmed().toUtf8() + '>';
    if (name.trimmed().isEmpty())
        return addr;
    QByteArray display;
    if (IsPlainAscii(name.trimmed())) {
        QString quoted = name.trimmed();
        // Backslashes are doubled first; in the other order the ones just put before the quotes
        // would be doubled too.
        quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        display = '"' + quoted.toLatin1() + '"';
    } else {
        display = EncodedWord(name.trimmed());
    }
    return display + ' ' + addr;
}

QByteArray TMVMailMime::Base64Lines(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray lines;
    // Room for the line ends as well: 100 bytes encode to 136 characters, lines of 76 and 60, and
    // 136 + 2 + 2 = 140 is the final size.
    lines.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        lines += encoded.mid(i, 76) + CRLF;
    return lines;
}

bool TMVMailMime::AttachmentBytes(const TMVAttachment &attachment, QByteArray &bytes, QString &name)
{
    // Inline content wins over the file; FileName then gives the name alone and the disk is not
    // read.
    if (!attachment.Content.trimmed().isEmpty()) {
        bytes = QByteArray::fromBase64(attachment.Content.trimmed().toLatin1());
        name = QFileInfo(attachment.FileName).fileName();
        return true;
    }
    if (attachment.FileName.trimmed().isEmpty())
        return false;
    QFile file(attachment.FileName);
    // Raising here ends Build without a result, so the caller never gets a message that lacks one
    // of its files.
    if (!QFileInfo(attachment.FileName).isFile() || !file.open(QIODevice::ReadOnly))
        throw EMVFileError(QStringLiteral("Anexo de arquivo não encontrado: ") + attachment.FileName);
    bytes = file.readAll();
    name = QFileInfo(attachment.FileName).fileName();
    return true;
}

QByteArray TMVMailMime::Build(const TMVMailMessage &message, const QString &senderName, const QString &senderAddress,
                              const QDateTime &date, const QByteArray &boundary)
{
    QByteArray mime;
    mime += "Date: " + RfcDate(date) + CRLF;
    mime += "From: " + AddressHeader(senderName, senderAddress) + CRLF;
    if (!message.ReplyTo.trimmed().isEmpty())
        mime += "Reply-To: " + AddressList(TMVMailMessage::SplitAddresses(message.ReplyTo)) + CRLF;
    if (!message.To.isEmpty())
        mime += "To: " + AddressList(message.To) + CRLF;
    if (!message.CC.isEmpty())
        mime += "Cc: " + AddressList(message.CC) + CRLF;
    // Blind copies travel only in the envelope.
    mime += "Subject: " + EncodedWord(message.Subject) + CRLF;
    mime += PriorityHeaders(message.Priority);
    mime += "MIME-Version: 1.0" + CRLF;
    mime += "Content-Type: multipart/mixed; boundary=\"" + boundary + '"' + CRLF;
    mime += CRLF;
    mime += "This is a multi-part message in MIME format." + CRLF;

    mime += "--" + boundary + CRLF;
    mime += QByteArray("Content-Type: ") + (message.IsBodyHtml ? "text/html" : "text/plain") + "; charset=UTF-8" + CRLF;
    mime += "Content-Transfer-Encoding: base64" + CRLF + CRLF;
    // The Base64 alphabet has no "-", so no line of a body can be taken for a boundary line.
    mime += Base64Lines(message.Body.toUtf8());

    for (const TMVAttachment &attachment : message.Attachments) {
        QByteArray bytes;
        QString name;
        // Skipped before its boundary is written, so a blank attachment leaves no empty part
        // behind.
        if (!AttachmentBytes(attachment, bytes, name))
            continue;
        const QByteArray encodedName = EncodedWord(name);
        // The name travels twice: as encoded word in Content-Type and percent-encoded in
        // filename*, where "ação.pdf" becomes "a%C3%A7%C3%A3o.pdf".
        const QByteArray extended = "UTF-8''" + QUrl::toPercentEncoding(name);
        mime += "--" + boundary + CRLF;
        mime += "Content-Type: application/octet-stream; name=\"" + encodedName + '"' + CRLF;
        mime += "Content-Transfer-Encoding: base64" + CRLF;
        mime += "Content-Disposition: attachment; filename*=" + extended + CRLF + CRLF;
        mime += Base64Lines(bytes);
    }
    mime += "--" + boundary + "--" + CRLF;
    return mime;
}
