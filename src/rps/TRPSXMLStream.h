#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Writes one RPS request file as a stream of exact bytes: UTF-8 without a
// byte-order mark, no line break and no indentation anywhere. Every piece is
// appended to a small buffer that goes to the file whenever it fills, so the
// memory used does not depend on the size of the file.
//
// The regulator's reader expects the escaping below and nothing else, which
// is why no general XML writer is used here.
//
// Any failure to create or write the file raises EMVFileError; what was
// already written stays on disk.
class TRPSXMLStream
{
public:
    // Creates the file, emptying it when it exists.
    explicit TRPSXMLStream(const QString &fileName);
    // Closes the file without reporting errors; call Finish() to know that
    // everything reached the disk.
    ~TRPSXMLStream();
    TRPSXMLStream(const TRPSXMLStream &) = delete;
    TRPSXMLStream &operator=(const TRPSXMLStream &) = delete;

    // <?xml version="1.0" encoding="UTF-8"?>
    void Declaration();
    // "<" + name + ">"
    void OpenTag(const char *name);
    // "</" + name + ">"
    void CloseTag(const char *name);
    // Opening tag, escaped value, closing tag; an empty value still gives
    // both tags (never a self-closing tag).
    void ValueElement(const char *name, const QString &value);

    // Writes what is left in the buffer and closes the file.
    void Finish();

    QString FileName() const { return FFile.fileName(); }

    // The value's UTF-8 bytes with "&", "'", '"', ">" and "<" replaced, in
    // that order, by "&amp;", "&apos;", "&quot;", "&gt;" and "&lt;". Nothing
    // else changes: no trimming, no other character touched.
    static QByteArray Escape(const QString &value);
    static void AppendEscaped(QByteArray &target, const QString &value);

    static constexpr qsizetype BufferSize = 64 * 1024;

private:
    void Append(const char *text, qsizetype length);
    void Append(const char *text);
    void FlushIfFull();
    void Flush();
    [[noreturn]] void RaiseWriteError() const;

    QFile FFile;
    QByteArray FBuffer;
    bool FFinished = false;
};
