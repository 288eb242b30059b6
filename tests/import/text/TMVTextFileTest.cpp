#include "EMVException.h"
#include "text/TMVTextFile.h"
#include "TextFileFixture.h"

#include <QBuffer>
#include <QFile>

namespace {

QString CRLF() { return QStringLiteral("\r\n"); }

struct EncodingCase
{
    const char *Name;
    QByteArray Bytes;
    QStringList Lines;
    bool Utf8;
};

class TextFileEncoding : public TextFileFixture, public ::testing::WithParamInterface<EncodingCase>
{
};

// "ação" in both encodings, every line ending, and lines at chunk borders:
// each chunk size from 1 byte up splits the marks, the CR LF pairs and the
// multi-byte letters somewhere.
TEST_P(TextFileEncoding, ReadsLinesWhateverTheChunkSize)
{
    const EncodingCase &c = GetParam();
    const QString path = WriteFile(c.Bytes);
    for (int chunk : {1, 2, 3, 5, 7, 64, 65536}) {
        TMVTextFile file(path);
        file.SetChunkSize(chunk);
        ASSERT_TRUE(file.Open()) << c.Name;
        EXPECT_EQ(ReadAll(file), c.Lines) << c.Name << " chunk " << chunk;
        EXPECT_EQ(file.IsUtf8(), c.Utf8) << c.Name;
        EXPECT_EQ(file.BytesRead(), c.Bytes.size()) << c.Name << " chunk " << chunk;
        EXPECT_EQ(file.GetReadParcent(), 100) << c.Name;
    }
}

const EncodingCase EncodingCases[] = {
    {"utf8_bom_crlf", QByteArray("\xEF\xBB\xBF" "I;a\xC3\xA7\xC3\xA3o\r\nE;1\r\n"),
     {QStringLiteral("I;ação"), QStringLiteral("E;1")}, true},
    {"utf8_bom_lf_no_final_break", QByteArray("\xEF\xBB\xBF" "I;1\nA;\xC3\xA9"),
     {QStringLiteral("I;1"), QStringLiteral("A;é")}, true},
    {"cp1252_accents_crlf", QByteArray("I;a\xE7\xE3o;\x80\r\nV;S\xC3O PAULO\r\n"),
     {QStringLiteral("I;ação;€"), QStringLiteral("V;SÃO PAULO")}, false},
    {"cp1252_lone_cr", QByteArray("a\rb\r\rc"),
     {QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c")}, false},
    {"mixed_line_ends", QByteArray("a\r\nb\nc\r\n\r\nd\n"),
     {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QString(), QStringLiteral("d")}, false},
    {"utf8_bytes_without_mark_are_cp1252", QByteArray("\xC3\xA7"), {QStringLiteral("Ã§")}, false},
    {"only_the_mark", QByteArray("\xEF\xBB\xBF"), {}, true},
    {"two_bytes_of_the_mark_select_utf8", QByteArray("\xEF\xBBx\n"), {QString(2, QChar(0xFFFD)) + QLatin1Char('x')}, true},
    {"empty_file", QByteArray(), {}, false},
    {"single_break", QByteArray("\r\n"), {QString()}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, TextFileEncoding, ::testing::ValuesIn(EncodingCases),
                         [](const auto &info) { return std::string(info.param.Name); });

class TextFileReading : public TextFileFixture
{
};

TEST_F(TextFileReading, HeaderAndBlankLinesAreSkippedButCounted)
{
    const QString path = WriteFile("CABECALHO\r\n\r\n   \r\nlinha 4\r\n\t\r\nlinha 6\r\n\r\n\x1A");
    TMVTextFile file(path);
    file.SetFirstLineIsHeader(true);
    file.SetSkipBlankLines(true);
    ASSERT_TRUE(file.Open());
    QString line;
    ASSERT_FALSE(file.Eof());
    EXPECT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, QStringLiteral("linha 4"));
    EXPECT_EQ(file.GetCurrentLineNumber(), 4);
    EXPECT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, QStringLiteral("linha 6"));
    EXPECT_EQ(file.GetCurrentLineNumber(), 6);
    // The blank line and the end-of-file mark are not lines to read.
    EXPECT_TRUE(file.Eof());
    EXPECT_FALSE(file.ReadLine(line));
    EXPECT_TRUE(line.isEmpty());
    EXPECT_EQ(file.GetReadParcent(), 100);
}

TEST_F(TextFileReading, AFileWithOnlyItsHeaderHasNoLines)
{
    TMVTextFile file(WriteFile("TIPO;CNPJ;CNES\r\n"));
    file.SetFirstLineIsHeader(true);
    ASSERT_TRUE(file.Open());
    EXPECT_TRUE(file.Eof());
}

TEST_F(TextFileReading, WithoutHeaderTheFirstLineIsData)
{
    TMVTextFile file(WriteFile("\xEF\xBB\xBFTIPO;CNPJ\r\n"));
    ASSERT_TRUE(file.Open());
    EXPECT_EQ(ReadAll(file), QStringList{QStringLiteral("TIPO;CNPJ")});
    EXPECT_EQ(file.GetCurrentLineNumber(), 1);
}

TEST_F(TextFileReading, PercentageFollowsTheBytesOfTheLinesReturned)
{
    // 10 lines of 9 bytes plus CR LF: 110 bytes.
    QByteArray bytes;
    for (int i = 0; i < 10; ++i)
        bytes += "123456789\r\n";
    TMVTextFile file(WriteFile(bytes));
    file.SetChunkSize(16);
    ASSERT_TRUE(file.Open());
    QString line;
    QList<int> percents;
    while (!file.Eof()) {
        file.ReadLine(line);
        percents.append(file.GetReadParcent());
    }
    EXPECT_EQ(percents, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
}

// A line of a million characters is cut at the limit and flagged; the lines
// around it are read normally and memory never holds the whole line.
TEST_F(TextFileReading, AHugeLineIsCutAndFlagged)
{
    QByteArray bytes = "antes\r\n";
    bytes += QByteArray(1000000, 'x');
    bytes += "\r\ndepois\r\n";
    TMVTextFile file(WriteFile(bytes));
    file.SetMaxLineLength(1000);
    ASSERT_TRUE(file.Open());
    QString line;
    file.ReadLine(line);
    EXPECT_FALSE(file.LastLineTooLong());
    EXPECT_TRUE(file.LineTooLongMessage().isEmpty());
    file.ReadLine(line);
    EXPECT_EQ(line.size(), 1000);
    EXPECT_TRUE(file.LastLineTooLong());
    EXPECT_EQ(file.LineTooLongMessage(),
              QStringLiteral("A linha 2 excede o tamanho máximo de 1000 caracteres e não pode ser importada."));
    file.ReadLine(line);
    EXPECT_EQ(line, QStringLiteral("depois"));
    EXPECT_FALSE(file.LastLineTooLong());
    EXPECT_EQ(file.GetCurrentLineNumber(), 3);
    EXPECT_TRUE(file.Eof());
    EXPECT_EQ(file.BytesRead(), bytes.size());
}

// In a UTF-8 file, a line whose bytes are not UTF-8 (Latin-1 accents, an
// overlong form, a cut sequence, a lone continuation byte) is flagged with its
// number; the valid lines around it, and any byte of a Windows-1252 file, are not.
TEST_F(TextFileReading, InvalidUtf8LinesAreFlaggedWithTheirNumber)
{
    const QByteArray bytes = "\xEF\xBB\xBF"
                             "S\xC3\xA3o Jo\xC3\xA3o\r\n"   // 1 valid
                             "S\xE3o Jo\xE3o\r\n"             // 2 Latin-1
                             "\xC0\xAF\r\n"                   // 3 overlong "/"
                             "fim cortado \xE2\x82\r\n"       // 4 cut sequence
                             "\x80solto\r\n"                   // 5 lone continuation byte
                             "\xEF\xBF\xBD \xF0\x9F\x98\x80\r\n"; // 6 valid U+FFFD and an emoji
    TMVTextFile file(WriteFile(bytes));
    ASSERT_TRUE(file.Open());
    QList<int> flagged;
    QString line;
    while (file.ReadLine(line)) {
        if (file.LastLineInvalidText()) {
            flagged.append(file.GetCurrentLineNumber());
            EXPECT_EQ(file.LineRefusal(), file.InvalidTextMessage());
        } else {
            EXPECT_TRUE(file.LineRefusal().isEmpty());
        }
    }
    EXPECT_EQ(flagged, (QList<int>{ 2, 3, 4, 5 }));
    EXPECT_TRUE(file.InvalidTextMessage().isEmpty()); // the last line was valid

    TMVTextFile latin(WriteFile("S\xE3o Jo\xE3o\r\n\x80\x81\r\n", QStringLiteral("latin.csv")));
    ASSERT_TRUE(latin.Open());
    while (latin.ReadLine(line))
        EXPECT_FALSE(latin.LastLineInvalidText()) << line.toStdString();
}

// Binary garbage is read as lines of odd characters, never a crash.
TEST_F(TextFileReading, BinaryGarbageGivesLinesOfCharacters)
{
    QByteArray bytes;
    for (int i = 0; i < 4096; ++i)
        bytes += static_cast<char>((i * 131 + 7) % 256);
    TMVTextFile file(WriteFile(bytes));
    file.SetChunkSize(100);
    ASSERT_TRUE(file.Open());
    const QStringList lines = ReadAll(file);
    EXPECT_FALSE(lines.isEmpty());
    qsizetype characters = 0;
    for (const QString &line : lines)
        characters += line.size();
    // Every byte that is not a line break became one character (Windows-1252).
    EXPECT_EQ(characters, bytes.size() - bytes.count('\n') - bytes.count('\r'));
    EXPECT_EQ(file.BytesRead(), bytes.size());
}

TEST_F(TextFileReading, AMissingFileRaisesItsMessage)
{
    const QString path = PathOf(QStringLiteral("nao-existe.csv"));
    TMVTextFile file(path);
    try {
        file.Open();
        FAIL() << "no error";
    } catch (const EMVFileError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O arquivo não existe ") + path);
    }
}

// A file without read permission; under root, a write-only kernel setting
// that not even root may read.
TEST_F(TextFileReading, AFileThatCannotBeOpenedGivesTheMessageAndFalse)
{
    QString path = WriteFile("a\r\n");
    QFile::setPermissions(path, QFileDevice::Permissions());
    if (QFile probe(path); probe.open(QIODevice::ReadOnly))
        path = QStringLiteral("/proc/sys/vm/compact_memory");
    if (QFile probe(path); !QFile::exists(path) || probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "no unreadable file available here";
    TMVTextFile file(path);
    EXPECT_FALSE(file.Open());
    EXPECT_TRUE(file.ErrorMessage().startsWith(QStringLiteral(
        "Não foi possível abrir o arquivo. Verifique se ele não está aberto.\r\n\r\nArquivo: ") + path + CRLF()));
    EXPECT_GT(file.ErrorMessage().size(), 80); // the system's reason follows
    EXPECT_EQ(file.GetAlertList()->Count(), 1);
    EXPECT_EQ(file.GetAlertList()->at(0).Text, file.ErrorMessage());
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(TextFileReading, AFolderIsNotOpened)
{
    TMVTextFile file(FDir.path());
    EXPECT_FALSE(file.Open());
    EXPECT_TRUE(file.ErrorMessage().startsWith(
        QStringLiteral("Não foi possível abrir o arquivo. Verifique se ele não está aberto.")));
}

// On Linux a removed file stays readable through the open handle: the reader
// reads it to the end as it was.
TEST_F(TextFileReading, AFileRemovedWhileReadIsReadToTheEnd)
{
    QByteArray bytes;
    for (int i = 0; i < 500; ++i)
        bytes += "linha;" + QByteArray::number(i) + "\r\n";
    const QString path = WriteFile(bytes);
    TMVTextFile file(path);
    file.SetChunkSize(64);
    ASSERT_TRUE(file.Open());
    QString line;
    file.ReadLine(line);
    ASSERT_TRUE(QFile::remove(path));
    int count = 1;
    while (!file.Eof()) {
        file.ReadLine(line);
        ++count;
    }
    EXPECT_EQ(count, 500);
    EXPECT_EQ(line, QStringLiteral("linha;499"));
}

// A file cut short while read must not pass for a shorter file: the reader
// raises a clear error instead of reporting the end.
TEST_F(TextFileReading, AFileCutShortWhileReadRaisesAnError)
{
    QByteArray bytes;
    for (int i = 0; i < 500; ++i)
        bytes += "linha;" + QByteArray::number(i) + "\r\n";
    const QString path = WriteFile(bytes);
    TMVTextFile file(path);
    file.SetChunkSize(64);
    ASSERT_TRUE(file.Open());
    QString line;
    file.ReadLine(line);
    file.ReadLine(line);
    ASSERT_TRUE(QFile::resize(path, 1000));
    try {
        while (!file.Eof())
            file.ReadLine(line);
        FAIL() << "the shortened file passed for a whole one";
    } catch (const EMVFileError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O arquivo foi alterado ou removido durante a leitura e não pode "
                                              "ser lido até o fim.\r\n\r\nArquivo: ")
                                   + path);
    }
    EXPECT_LT(file.GetCurrentLineNumber(), 500);
}

// A device that fails in the middle: the lines before the failure come out,
// then the failure is raised with the system's text.
class FailingDevice : public QIODevice
{
public:
    explicit FailingDevice(QByteArray data) : FData(std::move(data)) {}
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (FPos >= FData.size()) {
            setErrorString(QStringLiteral("Erro de E/S"));
            return -1;
        }
        const qint64 n = std::min<qint64>(maxSize, FData.size() - FPos);
        memcpy(data, FData.constData() + FPos, n);
        FPos += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray FData;
    qint64 FPos = 0;
};

TEST_F(TextFileReading, AReadFailureIsRaised)
{
    FailingDevice device("um\r\ndois\r\n");
    device.open(QIODevice::ReadOnly);
    TMVTextFile file;
    file.SetChunkSize(4);
    ASSERT_TRUE(file.Open(&device));
    QString line;
    QStringList lines;
    try {
        while (!file.Eof()) {
            file.ReadLine(line);
            lines.append(line);
        }
        FAIL() << "the failure was not raised";
    } catch (const EMVFileError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível ler o arquivo.")));
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("Erro de E/S")));
    }
    EXPECT_EQ(lines, (QStringList{QStringLiteral("um"), QStringLiteral("dois")}));
}

TEST_F(TextFileReading, WrittenLinesReadBackUnchanged)
{
    const QString path = PathOf(QStringLiteral("saida.csv"));
    {
        TMVTextFile out(path, TMVTextFile::tfmWrite);
        ASSERT_TRUE(out.Open());
        out.WriteLine(QStringLiteral("ação;€;São Paulo"));
        out.WriteLine(QString());
        out.WriteLine(QStringLiteral("fim"));
    }
    TMVTextFile in(path);
    ASSERT_TRUE(in.Open());
    EXPECT_TRUE(in.IsUtf8());
    EXPECT_EQ(ReadAll(in), (QStringList{QStringLiteral("ação;€;São Paulo"), QString(), QStringLiteral("fim")}));
}

TEST_F(TextFileReading, WritingTruncatesAnExistingFile)
{
    const QString path = WriteFile(QByteArray(5000, 'z'));
    TMVTextFile out(path, TMVTextFile::tfmCreate);
    ASSERT_TRUE(out.Open());
    out.WriteLine(QStringLiteral("x"));
    out.Close();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBFx\r\n"));
}

TEST_F(TextFileReading, WritingIntoAMissingFolderFails)
{
    TMVTextFile out(PathOf(QStringLiteral("nao/existe/saida.csv")), TMVTextFile::tfmWrite);
    EXPECT_FALSE(out.Open());
    EXPECT_FALSE(out.ErrorMessage().isEmpty());
    EXPECT_THROW(out.WriteLine(QStringLiteral("x")), EMVFileError);
}

} // namespace
