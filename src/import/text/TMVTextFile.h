#pragma once

#include "TMVAlertList.h"
#include "TTextFieldDef.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>

class QIODevice;

// Line reader and writer of the text files the imports read. The file is read
// in chunks, so memory stays the same whatever its size; a line longer than
// MaxLineLength() bytes is cut there and flagged (LastLineTooLong), never held
// whole.
//
// Encoding: a file that starts with the bytes EF BB (UTF-8 byte-order mark) is
// UTF-8 and the mark is not part of the first line; any other file is
// Windows-1252. Lines end at LF, CR LF or a lone CR. A line of a UTF-8 file
// that is not valid UTF-8 is flagged (LastLineInvalidText) for the imports to
// refuse with its number.
//
// Reading looks one accepted line ahead, so Eof() is true exactly when no
// further line will be returned (trailing blank lines and a lone header line
// included):
//
//     if (!file.Open()) ... file.ErrorMessage() ...
//     QString line;
//     while (!file.Eof()) { file.ReadLine(line); ... }
//
// A failure while reading (the file cut short or unreadable) is raised by
// ReadLine as an EMVFileError with a Portuguese message.
class TMVTextFile
{
public:
    enum TTextFileMode { tfmRead = 0, tfmWrite = 1, tfmCreate = 2 };

    static constexpr int DefaultMaxLineLength = 64 * 1024;
    static constexpr int DefaultChunkSize = 64 * 1024;

    TMVTextFile();
    explicit TMVTextFile(const QString &fileName, TTextFileMode mode = tfmRead);
    virtual ~TMVTextFile();
    TMVTextFile(const TMVTextFile &) = delete;
    TMVTextFile &operator=(const TMVTextFile &) = delete;

    QString FileName() const { return FFileName; }
    void SetFileName(const QString &fileName) { FFileName = fileName; }
    TTextFileMode Mode() const { return FMode; }
    void SetMode(TTextFileMode mode) { FMode = mode; }
    bool SkipBlankLines() const { return FSkipBlankLines; }
    void SetSkipBlankLines(bool value) { FSkipBlankLines = value; }
    bool FirstLineIsHeader() const { return FFirstLineIsHeader; }
    void SetFirstLineIsHeader(bool value) { FFirstLineIsHeader = value; }
    int MaxLineLength() const { return FMaxLineLength; }
    void SetMaxLineLength(int bytes) { FMaxLineLength = bytes > 0 ? bytes : DefaultMaxLineLength; }
    void SetChunkSize(int bytes) { FChunkSize = bytes > 0 ? bytes : DefaultChunkSize; }

    // Read mode: raises EMVFileError "O arquivo não existe " + name when the
    // file is missing; returns false with ErrorMessage() (also added to the
    // alert list) when it cannot be opened. Write modes create or truncate it.
    bool Open();
    // Reads from a device the caller owns and has opened (read mode only).
    bool Open(QIODevice *device);
    bool IsOpen() const { return FDevice != nullptr; }
    void Close();

    // Returns the next accepted line: false (and an empty line) at the end.
    virtual bool ReadLine(QString &line);
    bool Eof() const { return !FHasPending && FPendingError.isEmpty(); }
    // Writes text and CR LF (UTF-8; the file starts with the byte-order mark
    // so that this reader reads it back as written).
    bool WriteLine(const QString &text);

    int GetReadParcent() const;
    int GetCurrentLineNumber() const { return FCurrentLineNumber; }
    qint64 FileSize() const { return FFileSize; }
    qint64 BytesRead() const { return FBytesRead; }
    QString LastLine() const { return FLastLine; }
    // The last line returned was longer than MaxLineLength and was cut.
    bool LastLineTooLong() const { return FLastLineTooLong; }
    // "A linha excede o tamanho máximo ..." for the last line when it was cut.
    QString LineTooLongMessage() const;
    // The last line returned came from a UTF-8 file and holds bytes that are
    // not UTF-8: its text carries replacement characters where they stood,
    // so it must be refused, never stored as read.
    bool LastLineInvalidText() const { return FLastLineInvalidText; }
    // "A linha N contém bytes que não são texto UTF-8 válido ..." for that line.
    QString InvalidTextMessage() const;
    // The refusal of the last line, if it cannot be taken at all (cut or with
    // invalid text); empty otherwise.
    QString LineRefusal() const;
    bool IsUtf8() const { return FUtf8; }
    QString ErrorMessage() const { return FErrorMessage; }
    static QString OpenErrorTitle() { return QStringLiteral("Não foi possível abrir o arquivo"); }

    TMVAlertList *GetAlertList() { return &FAlertList; }
    const TMVAlertList *GetAlertList() const { return &FAlertList; }

    // Checks values against definitions in the same positions; clears the
    // alert list first and adds one alert per problem. Values are stored back
    // trimmed (integers), normalised (decimals) or cut (long texts).
    bool Validate(QStringList &values, const TTextFieldDef &fieldDefs);

    static QString NewLine() { return QStringLiteral("\r\n"); }

private:
    struct TPhysicalLine
    {
        QByteArray Bytes;
        bool TooLong = false;
    };

    void ResetReadState();
    bool OpenForRead();
    bool OpenForWrite();
    void DetectEncoding();
    bool FillChunk();
    bool ReadPhysicalLine(TPhysicalLine &line);
    void SkipLineFeedAfterCR();
    void FetchNextAcceptedLine();
    void SettleBytesReadAtEnd();
    QString Decode(const QByteArray &bytes) const;
    void SetOpenError(const QString &systemText);
    QString ReadErrorMessage(const QString &systemText) const;
    QString TruncatedMessage() const;

    bool ValidateInteger(QString &value, const TTextField &field);
    bool ValidateDecimal(QString &value, const TTextField &field);
    bool ValidateDate(const QString &value, const TTextField &field);
    bool ValidateText(QString &value, const TTextField &field);
    static bool IsNumeric(const QString &value);
    static bool IsBlank(const QString &line);
    static bool IsValidDate(const QString &value);
    static QString NormaliseDecimal(const QString &value);

    QString FFileName;
    TTextFileMode FMode = tfmRead;
    bool FSkipBlankLines = false;
    bool FFirstLineIsHeader = false;
    int FMaxLineLength = DefaultMaxLineLength;
    int FChunkSize = DefaultChunkSize;

    std::unique_ptr<QFile> FFile;
    QIODevice *FDevice = nullptr;
    QByteArray FChunk;
    qsizetype FChunkPos = 0;
    bool FDeviceAtEnd = false;
    qint64 FDeviceBytes = 0;

    bool FUtf8 = false;
    qint64 FFileSize = 0;
    qint64 FConsumedBytes = 0;
    qint64 FBytesRead = 0;
    int FPhysicalLineNumber = 0;
    int FCurrentLineNumber = 0;
    QString FLastLine;
    bool FLastLineTooLong = false;
    bool FLastLineInvalidText = false;

    bool FHasPending = false;
    QString FPendingLine;
    int FPendingLineNumber = 0;
    qint64 FPendingBytesRead = 0;
    bool FPendingTooLong = false;
    bool FPendingInvalidText = false;
    QString FPendingError;

    QString FErrorMessage;
    TMVAlertList FAlertList;
};
