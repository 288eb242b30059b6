#pragma once

#include "TMVSafeFileWriter.h"
#include "TMVSha256.h"

#include <QByteArray>
#include <QString>

// Writes one RPS request file as a stream of exact bytes: UTF-8 without a
// byte-order mark, no line break and no indentation anywhere. Every piece is
// appended to a small buffer that goes to the file whenever it fills, so the
// memory used does not depend on the size of the file.
//
// The regulator's reader expects the escaping below and nothing else, which
// is why no general XML writer is used here.
//
// The bytes go to a temporary file beside the file's name (TMVSafeFileWriter):
// the name itself appears only when Publish() gives it to the finished file,
// never to a file cut short. Any failure to create or write the file raises
// EMVFileError; an object destroyed before Publish() leaves nothing behind.
class TRPSXMLStream
{
public:
    // Prepares the file; nothing carries fileName yet.
    explicit TRPSXMLStream(const QString &fileName);
    // Removes the temporary file unless it was published.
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

    // Writes what is left in the buffer and syncs and closes the file.
    void Finish();
    // After Finish(): gives the file the name `fileName` (the one given to
    // the constructor when empty) unless a file already has it; false, with
    // nothing changed, when the name is taken. An existing file is never
    // replaced.
    bool Publish(const QString &fileName = QString());
    // Takes a published file back from its name (a set that could not be
    // published as a whole).
    bool Withdraw() { return FFile.Withdraw(); }
    bool Published() const { return FFile.Committed(); }

    QString FileName() const { return FFile.TargetFileName(); }
    // After Finish(): the bytes written and their SHA-256 (lower-case hex),
    // taken as they went to the file, so the filing record costs no second
    // reading of it.
    qint64 Tamanho() const { return FTamanho; }
    QString Sha256() const { return FHash.Hex(); }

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
    TMVSafeFileWriter FFile;
    QByteArray FBuffer;
    bool FFinished = false;
    TMVSha256 FHash;
    qint64 FTamanho = 0;
};
