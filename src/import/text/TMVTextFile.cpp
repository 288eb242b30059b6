/*
 * Reads a file as numbered, decoded lines, writes UTF-8 lines, and checks column values against
 * definitions. Bytes pass from the device through FillChunk() to ReadPhysicalLine(), which cuts
 * them at line ends; FetchNextAcceptedLine() decodes and filters them into the FPending fields.
 * ReadLine() hands out that waiting line, records its number and flags, and fetches the following
 * one, so the reader runs one line ahead of its caller. Header and blank-line settings must be set
 * before Open(), which already fetches a line. Validate() judges the last line returned together
 * with the values passed in.
 */
#include "TMVTextFile.h"

#include "EMVException.h"
#include "MVCodePage1252.h"

#include <QDate>
#include <QFileInfo>
#include <QIODevice>
#include <algorithm>

namespace {

const QByteArray Utf8Mark("\xEF\xBB\xBF", 3);

} // namespace

TMVTextFile::TMVTextFile() = default;

TMVTextFile::TMVTextFile(const QString &fileName, TTextFileMode mode)
    : FFileName(fileName), FMode(mode)
{
}

TMVTextFile::~TMVTextFile()
{
    Close();
}

// Clears the position, counters, flags and look-ahead of the previous file. The file name, mode,
// limits and filter settings are left alone, so they carry over to the next Open().
void TMVTextFile::ResetReadState()
{
    FChunk.clear();
    FChunkPos = 0;
    FDeviceAtEnd = false;
    FDeviceBytes = 0;
    FUtf8 = false;
    FFileSize = 0;
    FConsumedBytes = 0;
    FBytesRead = 0;
    FPhysicalLineNumber = 0;
    FCurrentLineNumber = 0;
    FLastLine.clear();
    FLastLineTooLong = false;
    FLastLineInvalidText = false;
    FHasPending = false;
    FPendingLine.clear();
    FPendingLineNumber = 0;
    FPendingBytesRead = 0;
    FPendingTooLong = false;
    FPendingInvalidText = false;
    FPendingError.clear();
    FErrorMessage.clear();
}

bool TMVTextFile::Open()
{
    Close();
    ResetReadState();
    FAlertList.Clear();
    return FMode == tfmRead ? OpenForRead() : OpenForWrite();
}

bool TMVTextFile::Open(QIODevice *device)
{
    Close();
    ResetReadState();
    FAlertList.Clear();
    // The reason must be recorded while the device is at hand; a null device has no error text to
    // add.
    if (!device || !device->isReadable()) {
        SetOpenError(device ? device->errorString() : QString());
        return false;
    }
    FMode = tfmRead;
    FDevice = device;
    // A sequential device has no known size, and 0 makes GetReadParcent() report 0 until the end
    // is reached.
    FFileSize = device->isSequential() ? 0 : device->size();
    DetectEncoding();
    FetchNextAcceptedLine();
    SettleBytesReadAtEnd();
    return true;
}

bool TMVTextFile::OpenForRead()
{
    const QFileInfo info(FFileName);
    // A missing file raises an exception, while the failures below return false with
    // ErrorMessage() set.
    if (FFileName.isEmpty() || !info.exists())
        throw EMVFileError(QStringLiteral("O arquivo não existe ") + FFileName);
    if (info.isDir()) {
        SetOpenError(QStringLiteral("O caminho informado é uma pasta."));
        return false;
    }
    FFile = std::make_unique<QFile>(FFileName);
    // FChunk already serves as the read buffer, so QFile's own buffering is turned off.
    if (!FFile->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        SetOpenError(FFile->errorString());
        FFile.reset();
        return false;
    }
    FDevice = FFile.get();
    FFileSize = FFile->size();
    DetectEncoding();
    // Fetching here makes Eof() right before the first ReadLine(). A read failure at this point
    // does not make Open() return false: it waits in FPendingError, Eof() stays false and
    // ReadLine() raises it.
    FetchNextAcceptedLine();
    SettleBytesReadAtEnd();
    return true;
}

// Both tfmWrite and tfmCreate come here, and an existing file loses its content.
bool TMVTextFile::OpenForWrite()
{
    FFile = std::make_unique<QFile>(FFileName);
    if (FFileName.isEmpty() || !FFile->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // The error text belongs to FFile, so it is taken before the object is released.
        SetOpenError(FFile->errorString());
        FFile.reset();
        return false;
    }
    FDevice = FFile.get();
    FUtf8 = true;
    if (FFile->write(Utf8Mark) != Utf8Mark.size()) {
        SetOpenError(FFile->errorString());
        Close();
        return false;
    }
    return true;
}

void TMVTextFile::SetOpenError(const QString &systemText)
{
    FErrorMessage = QStringLiteral("Não foi possível abrir o arquivo. Verifique se ele não está aberto.")
                    + NewLine() + NewLine() + QStringLiteral("Arquivo: ") + FFileName + NewLine()
                    + systemText;
    FAlertList.AddError(FErrorMessage);
}

void TMVTextFile::Close()
{
    // A device passed in by the caller is neither closed nor deleted; the reader just forgets it.
    // The last line, its number and the byte counts can still be queried after closing.
    if (FFile) {
        FFile->close();
        FFile.reset();
    }
    FDevice = nullptr;
    FHasPending = false;
    FPendingError.clear();
}

// Only the first two bytes decide, as the files of the original Windows tool
// were told apart; the third byte of the mark is skipped when present.
void TMVTextFile::DetectEncoding()
{
    QByteArray head;
    // One read may bring fewer bytes than the mark has, for instance with a chunk size of 1, and
    // FillChunk() replaces FChunk on each call. The pieces are therefore joined and put back as
    // the current chunk, so no byte is lost to line reading.
    while (head.size() < Utf8Mark.size() && FillChunk())
        head += FChunk;
    FChunk = head;
    FChunkPos = 0;
    FUtf8 = FChunk.startsWith(Utf8Mark.left(2));
    if (FChunk.startsWith(Utf8Mark)) {
        FChunkPos = Utf8Mark.size();
        // The mark counts as consumed, so that the progress can reach the full file size.
        FConsumedBytes = Utf8Mark.size();
    }
}

// Replaces the chunk with the next block of the device; false at the end or
// on a failure (FPendingError set).
bool TMVTextFile::FillChunk()
{
    // Once the end or a failure has been seen, the device is not read again.
    if (FDeviceAtEnd || !FDevice)
        return false;
    FChunk.resize(FChunkSize);
    const qint64 got = FDevice->read(FChunk.data(), FChunkSize);
    if (got < 0) {
        FChunk.clear();
        FChunkPos = 0;
        FDeviceAtEnd = true;
        FPendingError = ReadErrorMessage(FDevice->errorString());
        return false;
    }
    // Shrinks the chunk to what was really read; otherwise leftover bytes would be parsed as text.
    FChunk.resize(got);
    FChunkPos = 0;
    // Counts bytes taken from the device, unlike FConsumedBytes, which counts those already passed
    // by the line parser.
    FDeviceBytes += got;
    if (got == 0) {
        FDeviceAtEnd = true;
        // The file shrank under us: what is missing was never read, so the
        // import must not go on as if the file had ended there.
        if (FFile && FDeviceBytes < FFileSize)
            FPendingError = TruncatedMessage();
        return false;
    }
    return true;
}

// One line of raw bytes without its terminator. Bytes beyond MaxLineLength are
// read and dropped so that a huge line never sits in memory.
bool TMVTextFile::ReadPhysicalLine(TPhysicalLine &line)
{
    line = TPhysicalLine();
    bool readSomething = false;
    for (;;) {
        // A last line without a terminator still counts as a line, while a file ending right after
        // a terminator yields no extra one. When a read fails midway the result can also be true,
        // so the caller has to check FPendingError.
        if (FChunkPos >= FChunk.size() && !FillChunk())
            return readSomething;
        readSomething = true;
        const char *begin = FChunk.constData() + FChunkPos;
        const char *end = FChunk.constData() + FChunk.size();
        const char *stop = std::find_if(begin, end, [](char c) { return c == '\n' || c == '\r'; });
        const qsizetype length = stop - begin;
        // With a limit of 10, 8 bytes held and 5 more found, room is 2: two bytes are kept, the
        // line is flagged and all five are consumed. A line of exactly 10 bytes is not flagged.
        const qsizetype room = std::max<qsizetype>(0, FMaxLineLength - line.Bytes.size());
        line.Bytes.append(begin, std::min(length, room));
        if (length > room)
            line.TooLong = true;
        FChunkPos += length;
        FConsumedBytes += length;
        // No terminator in this chunk, so the line goes on in the next one.
        if (stop == end)
            continue;
        const bool carriageReturn = *stop == '\r';
        ++FChunkPos;
        ++FConsumedBytes;
        if (carriageReturn)
            SkipLineFeedAfterCR();
        return true;
    }
}

// The LF of a CR LF pair belongs to the line just read, also when it sits at
// the start of the next chunk.
void TMVTextFile::SkipLineFeedAfterCR()
{
    // At the end of the device the CR alone has ended the line.
    if (FChunkPos >= FChunk.size() && !FillChunk())
        return;
    // With chunks ending in "a\r" and starting with "\nb", leaving the LF would produce an extra
    // empty line and shift the later line numbers. Any other byte stays as the start of the next
    // line.
    if (FChunk.at(FChunkPos) == '\n') {
        ++FChunkPos;
        ++FConsumedBytes;
    }
}

QString TMVTextFile::Decode(const QByteArray &bytes) const
{
    return FUtf8 ? QString::fromUtf8(bytes) : MVCodePage1252::Decode(bytes);
}

void TMVTextFile::FetchNextAcceptedLine()
{
    FHasPending = false;
    TPhysicalLine physical;
    while (FPendingError.isEmpty() && ReadPhysicalLine(physical)) {
        if (!FPendingError.isEmpty())
            return; // a line cut by a failed read is not data
        // Header and skipped blank lines are counted too, so reported numbers match the line's
        // place in the file.
        ++FPhysicalLineNumber;
        if (FFirstLineIsHeader && FPhysicalLineNumber == 1)
            continue;
        QString text = Decode(physical.Bytes);
        if (FSkipBlankLines && IsBlank(text))
            continue;
        FHasPending = true;
        FPendingLine = std::move(text);
        FPendingLineNumber = FPhysicalLineNumber;
        FPendingTooLong = physical.TooLong;
        // A line cut at the length limit may end inside a character; only
        // whole lines are judged.
        FPendingInvalidText = FUtf8 && !physical.TooLong && !physical.Bytes.isValidUtf8();
        // Saved now because FConsumedBytes will have moved past this line by the time later lines
        // are fetched.
        FPendingBytesRead = FConsumedBytes;
        return;
    }
}

// Once no line is left, whatever followed the last one (blank lines, a final
// line break) counts as read.
void TMVTextFile::SettleBytesReadAtEnd()
{
    // For "a", CR LF and a skipped blank CR LF, the count goes from 3 to 5 once "a" has been
    // returned, so the progress ends at 100.
    if (!FHasPending && FPendingError.isEmpty())
        FBytesRead = FConsumedBytes;
}

bool TMVTextFile::ReadLine(QString &line)
{
    // Lines fetched before a failure are delivered first; the error is raised on the call after
    // them. It is not cleared, so further calls raise it again until the file is closed or
    // reopened.
    if (!FHasPending) {
        line.clear();
        if (!FPendingError.isEmpty())
            throw EMVFileError(FPendingError);
        FBytesRead = FConsumedBytes;
        return false;
    }
    line = FPendingLine;
    // The facts of the waiting line are copied before the fetch below overwrites them. The message
    // methods and Validate() rely on these copies describing the line the caller now holds.
    FLastLine = FPendingLine;
    FLastLineTooLong = FPendingTooLong;
    FLastLineInvalidText = FPendingInvalidText;
    FCurrentLineNumber = FPendingLineNumber;
    FBytesRead = FPendingBytesRead;
    FetchNextAcceptedLine();
    SettleBytesReadAtEnd();
    return true;
}

QString TMVTextFile::LineTooLongMessage() const
{
    if (!FLastLineTooLong)
        return QString();
    return QStringLiteral("A linha %1 excede o tamanho máximo de %2 caracteres e não pode ser importada.")
        .arg(FCurrentLineNumber)
        .arg(FMaxLineLength);
}

QString TMVTextFile::InvalidTextMessage() const
{
    if (!FLastLineInvalidText)
        return QString();
    return QStringLiteral("A linha %1 contém bytes que não são texto UTF-8 válido e não pode ser importada. "
                          "Salve o arquivo com a codificação UTF-8 (ou Windows-1252, sem a marca UTF-8) e "
                          "importe-o novamente.")
        .arg(FCurrentLineNumber);
}

QString TMVTextFile::LineRefusal() const
{
    // The two flags are never set together, because a line that was cut is not judged for valid
    // text.
    if (FLastLineTooLong)
        return LineTooLongMessage();
    return InvalidTextMessage();
}

QString TMVTextFile::ReadErrorMessage(const QString &systemText) const
{
    return QStringLiteral("Não foi possível ler o arquivo.") + NewLine() + NewLine()
           + QStringLiteral("Arquivo: ") + FFileName + NewLine() + systemText;
}

QString TMVTextFile::TruncatedMessage() const
{
    return QStringLiteral("O arquivo foi alterado ou removido durante a leitura e não pode ser lido até o fim.")
           + NewLine() + NewLine() + QStringLiteral("Arquivo: ") + FFileName;
}

bool TMVTextFile::WriteLine(const QString &text)
{
    // A reader opened on a caller's device has no FFile and is refused here as well.
    if (!FFile || FMode == tfmRead)
        throw EMVFileError(QStringLiteral("O arquivo não está aberto para gravação: ") + FFileName);
    const QByteArray bytes = (text + NewLine()).toUtf8();
    // The comparison is in encoded bytes, not characters: "é" takes two bytes in UTF-8.
    if (FFile->write(bytes) != bytes.size()) {
        throw EMVFileError(QStringLiteral("Não foi possível gravar o arquivo.") + NewLine() + NewLine()
                           + QStringLiteral("Arquivo: ") + FFileName + NewLine() + FFile->errorString());
    }
    return true;
}

int TMVTextFile::GetReadParcent() const
{
    // Without a size there is nothing to divide by, which covers empty files and sequential
    // devices: 100 at the end while open, otherwise 0.
    if (FFileSize <= 0)
        return Eof() && FDevice ? 100 : 0;
    // Based on the lines handed out, not on the look-ahead: 50 of 200 bytes gives 25. The cap
    // holds the result at 100 if the file grew after it was opened.
    return static_cast<int>(std::min<qint64>(100, FBytesRead * 100 / FFileSize));
}

// ---- field checks -------------------------------------------------------

bool TMVTextFile::Validate(QStringList &values, const TTextFieldDef &fieldDefs)
{
    FAlertList.Clear();
    bool result = true;
    // This concerns the last line read, whatever values are passed. The fields are still checked
    // afterwards, so their problems are reported too.
    if (!LineRefusal().isEmpty()) {
        FAlertList.AddError(LineRefusal());
        result = false;
    }
    // The definitions drive the loop: a missing value is checked as empty, and values beyond the
    // last definition are left untouched.
    for (int i = 0; i < fieldDefs.Count(); ++i) {
        const TTextField &field = fieldDefs.at(i);
        QString value = i < values.size() ? values.at(i) : QString();
        // An optional blank value is skipped without being trimmed or stored back.
        if (!field.IsRequired && value.trimmed().isEmpty())
            continue;
        bool valid = true;
        switch (field.FieldType) {
        case tftInteger: valid = ValidateInteger(value, field); break;
        case tftDecimal: valid = ValidateDecimal(value, field); break;
        case tftDate: valid = ValidateDate(value, field); break;
        case tftText: valid = ValidateText(value, field); break;
        }
        // Stored back even when the check failed, so an integer " 12a " is left as "12a". A
        // missing value is not added to the list.
        if (i < values.size())
            values[i] = value;
        result = result && valid;
    }
    return result;
}

bool TMVTextFile::ValidateInteger(QString &value, const TTextField &field)
{
    // Signs and separators are refused: " 42 " becomes "42", but "-5" fails. A required empty
    // value fails as well.
    value = value.trimmed();
    if (IsNumeric(value))
        return true;
    FAlertList.AddError(QStringLiteral("O campo  ") + field.FieldName
                        + QStringLiteral(" deve conter somente números de 0 a 9.") + NewLine()
                        + QStringLiteral("Valor informado: ") + value);
    return false;
}

// Besides digits, a decimal may carry one sign in front and the separators
// "," and "."; "1-2" or "+" alone are not numbers.
bool TMVTextFile::ValidateDecimal(QString &value, const TTextField &field)
{
    // The separators are stripped from a copy, so a refused value appears in the alert as it was
    // given.
    QString digits = value.trimmed();
    bool wellPlaced = true;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if ((digits.at(i) == QLatin1Char('-') || digits.at(i) == QLatin1Char('+')) && i != 0)
            wellPlaced = false;
    }
    // For "-1.234,5" the digits left are "12345"; they serve for the check alone, and the stored
    // value is "-1234,5".
    digits.remove(QLatin1Char(',')).remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('+'));
    if (wellPlaced && IsNumeric(digits.trimmed())) {
        value = NormaliseDecimal(value.trimmed());
        return true;
    }
    FAlertList.AddError(QStringLiteral("O campo  ") + field.FieldName
                        + QStringLiteral(" deve conter somente números de 0 a 9") + NewLine()
                        + QStringLiteral("Valor informado:  ") + value);
    return false;
}

// The value is not altered: surrounding spaces and one-digit days or months stay as written.
bool TMVTextFile::ValidateDate(const QString &value, const TTextField &field)
{
    if (IsValidDate(value))
        return true;
    FAlertList.AddError(QStringLiteral("O campo  ") + field.FieldName
                        + QStringLiteral(" não contém uma data válida.") + NewLine()
                        + QStringLiteral("Valor informado: ") + value);
    return false;
}

bool TMVTextFile::ValidateText(QString &value, const TTextField &field)
{
    // No trimming here, so a space before or after the digits makes the check fail.
    if (field.OnlyNumeric && !IsNumeric(value)) {
        FAlertList.AddError(QStringLiteral("O campo  ") + field.FieldName
                            + QStringLiteral(" deve conter apenas caracteres alfanuméricos.") + NewLine()
                            + QStringLiteral("Informado: ") + value);
        return false;
    }
    if (field.FieldLen > 0 && value.size() > field.FieldLen && field.TruncateIfExceedLength) {
        // With FieldLen 5, "ABCDEFG" is stored as "ABCDE". The alert is a warning, but the false
        // returned below makes Validate() return false for the line.
        const QString kept = value.left(field.FieldLen);
        FAlertList.AddWarning(QStringLiteral("O valor informado para o campo  ") + field.FieldName
                              + QStringLiteral(" contém um tamanho maior que o permitido. Portanto será "
                                               "considerado somente até o tamanho máximo permitido.")
                              + NewLine() + QStringLiteral("Informado: ") + value
                              + QStringLiteral("    considerado: ") + kept);
        value = kept;
        return false;
    }
    return true;
}

// Blanks and control characters only, as the end-of-file mark (Ctrl-Z) that
// old DOS and Windows tools leave on the last line.
bool TMVTextFile::IsBlank(const QString &line)
{
    // An empty line is blank too, as all_of is true when there is nothing to test.
    return std::all_of(line.cbegin(), line.cend(), [](QChar c) { return c <= QLatin1Char(' ') || c.isSpace(); });
}

bool TMVTextFile::IsNumeric(const QString &value)
{
    // Needed because all_of would accept an empty text.
    if (value.isEmpty())
        return false;
    // Comparing with '0' and '9' keeps out digits of other scripts, which QChar::isDigit() would
    // accept.
    return std::all_of(value.cbegin(), value.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// Day/month/year as the Brazilian settings write it; empty is allowed and a
// year before 1900 is not.
bool TMVTextFile::IsValidDate(const QString &value)
{
    const QString text = value.trimmed();
    if (text.isEmpty())
        return true;
    // "05/03/2024" matches here, while "5/3/2024" needs the second format. Impossible days such as
    // 31/02 give an invalid date in both.
    QDate date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        date = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
    return date.isValid() && date.year() >= 1900;
}

// The last separator is the decimal one and becomes ","; the others group
// thousands and go. "1.234,5" and "1,234.5" both give "1234,5".
QString TMVTextFile::NormaliseDecimal(const QString &value)
{
    // In "1.234,5" the point is at 1 and the comma at 5, so the text splits at 5 into "1.234" and
    // "5". A single separator is always the decimal one: "1.234" gives "1,234".
    const qsizetype last = std::max(value.lastIndexOf(QLatin1Char(',')), value.lastIndexOf(QLatin1Char('.')));
    if (last < 0)
        return value;
    QString integerPart = value.left(last);
    integerPart.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    return integerPart + QLatin1Char(',') + value.mid(last + 1);
}
