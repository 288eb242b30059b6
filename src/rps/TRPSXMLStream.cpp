/*
 * Tag and value calls append bytes to one buffer, and Flush() hands each full buffer to the file,
 * the hash and the byte count together, so the three describe the same content. The calls must
 * come in document order, since nesting is not checked. Finish() empties the buffer and closes the
 * file, and Publish() comes after it.
 */
#include "TRPSXMLStream.h"

#include "EMVException.h"

#include <cstring>

namespace
{

const char XmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

} // namespace

TRPSXMLStream::TRPSXMLStream(const QString &fileName)
    : FFile(fileName)
{
    // The limit is checked only after a piece is complete, so the buffer can run past BufferSize.
    // The extra 1024 bytes absorb short overruns without a reallocation; a longer value simply
    // makes it grow.
    FBuffer.reserve(BufferSize + 1024);
}

TRPSXMLStream::~TRPSXMLStream() = default;

void TRPSXMLStream::Declaration()
{
    // sizeof counts the terminating NUL, which must not reach the file.
    Append(XmlDeclaration, sizeof(XmlDeclaration) - 1);
}

void TRPSXMLStream::OpenTag(const char *name)
{
    Append("<", 1);
    Append(name);
    Append(">", 1);
    FlushIfFull();
}

void TRPSXMLStream::CloseTag(const char *name)
{
    Append("</", 2);
    Append(name);
    Append(">", 1);
    FlushIfFull();
}

// Only the value is escaped. The name is written as given, so it must already be a valid element
// name.
void TRPSXMLStream::ValueElement(const char *name, const QString &value)
{
    Append("<", 1);
    Append(name);
    Append(">", 1);
    AppendEscaped(FBuffer, value);
    Append("</", 2);
    Append(name);
    Append(">", 1);
    FlushIfFull();
}

void TRPSXMLStream::Finish()
{
    if (FFinished)
        return;
    // The remainder has to go out before the file is closed. FFinished is set last, so a call that
    // raised does not count as finished.
    Flush();
    FFile.Finish();
    FFinished = true;
}

bool TRPSXMLStream::Publish(const QString &fileName)
{
    if (!fileName.isEmpty())
        FFile.SetTargetFileName(fileName);
    return FFile.CommitNew();
}

QByteArray TRPSXMLStream::Escape(const QString &value)
{
    QByteArray escaped;
    AppendEscaped(escaped, value);
    return escaped;
}

void TRPSXMLStream::AppendEscaped(QByteArray &target, const QString &value)
{
    // The five characters are ASCII, and no byte of a multi-byte UTF-8
    // sequence is ASCII, so the bytes can be scanned one by one. Each
    // character is replaced once, so the order of the replacements cannot
    // double-escape anything.
    const QByteArray utf8 = value.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '&':
            target.append("&amp;");
            break;
        case '\'':
            target.append("&apos;");
            break;
        case '"':
            target.append("&quot;");
            break;
        case '>':
            target.append("&gt;");
            break;
        case '<':
            target.append("&lt;");
            break;
        default:
            target.append(c);
        }
    }
}

void TRPSXMLStream::Append(const char *text, qsizetype length)
{
    FBuffer.append(text, length);
}

void TRPSXMLStream::Append(const char *text)
{
    FBuffer.append(text, static_cast<qsizetype>(std::strlen(text)));
}

void TRPSXMLStream::FlushIfFull()
{
    // With 65,530 bytes held, a 20-byte piece brings the buffer to 65,550, past the 65,536 limit,
    // and all of it is written at once.
    if (FBuffer.size() >= BufferSize)
        Flush();
}

void TRPSXMLStream::Flush()
{
    if (FBuffer.isEmpty())
        return;
    FFile.Write(FBuffer);
    FHash.Adicionar(FBuffer);
    FTamanho += FBuffer.size();
    FBuffer.resize(0); // keeps the capacity for the next round
}
