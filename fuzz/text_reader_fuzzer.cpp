// libFuzzer harness of the delimited text reader. The first bytes of the
// input choose the reader's settings; the rest is the file. Besides finding
// crashes and memory errors, it checks the reader's promises on every input:
// every byte is accounted for, no line outgrows the limit, line numbers go
// up, the percentage stays within 0..100 and a line without quotes splits
// into values that join back into the line.
#include "EMVException.h"
#include "text/TMVDelimitedTextFile.h"

#include <QBuffer>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

TTextFieldDef AllKindsOfFields()
{
    TTextFieldDef defs;
    defs.Add(TTextField(QStringLiteral("Tipo"), tftText, 1));
    defs.Add(TTextField(QStringLiteral("CNPJCPF"), tftText, 14, true));
    defs.Add(TTextField(QStringLiteral("Municipio"), tftInteger, 0, false, true));
    defs.Add(TTextField(QStringLiteral("Valor"), tftDecimal));
    defs.Add(TTextField(QStringLiteral("Data"), tftDate, 0, false, true));
    defs.Add(TTextField(QStringLiteral("Nome"), tftText, 5, false, true, true));
    return defs;
}

void CheckSplit(const QString &line, QChar delimiter, const QStringList &values)
{
    if (line.contains(QLatin1Char('"')))
        return;
    if (line.isEmpty() || TMVDelimitedTextFile::HoldsOnlyDelimiters(line, delimiter)) {
        Check(values.isEmpty(), "an empty line has no values");
        return;
    }
    Check(values.join(delimiter) == line, "unquoted values join back into the line");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    const QChar delimiters[] = {QLatin1Char(';'), QLatin1Char(','), QLatin1Char('\t'), QLatin1Char('"')};
    const int chunkSize = 1 + data[0] % 64;
    const QChar delimiter = delimiters[data[1] % 4];
    const int maxLineLength = 1 + data[2] * 4;
    const bool skipBlank = data[3] & 1;
    const bool header = data[3] & 2;
    const int fieldsCount = (data[3] >> 2) % 21;

    QByteArray content(reinterpret_cast<const char *>(data + 4), static_cast<qsizetype>(size - 4));
    QBuffer buffer(&content);
    buffer.open(QIODevice::ReadOnly);

    TMVDelimitedTextFile file;
    file.SetChunkSize(chunkSize);
    file.SetDelimiter(delimiter);
    file.SetMaxLineLength(maxLineLength);
    file.SetSkipBlankLines(skipBlank);
    file.SetFirstLineIsHeader(header);
    file.SetFieldsCount(0);
    const TTextFieldDef defs = AllKindsOfFields();

    Check(file.Open(&buffer), "a readable buffer opens");
    QString line;
    int lastNumber = 0;
    try {
        while (!file.Eof()) {
            Check(file.ReadLine(line), "a line is there before the end");
            Check(file.GetCurrentLineNumber() > lastNumber, "line numbers go up");
            lastNumber = file.GetCurrentLineNumber();
            Check(line.size() <= maxLineLength, "no line outgrows the limit");
            Check(file.GetReadParcent() >= 0 && file.GetReadParcent() <= 100, "percentage within 0..100");
            CheckSplit(line, delimiter, file.Values());
            QStringList trimmed = TMVDelimitedTextFile::SplitLine(line, delimiter, fieldsCount);
            Check(trimmed == file.Values().mid(0, trimmed.size()), "a field count only drops values at the end");
            Check(trimmed.size() >= std::min<qsizetype>(fieldsCount, file.Values().size()),
                  "a field count keeps at least that many values");
            file.Validate(file.Values(), defs);
        }
    } catch (const EMVException &) {
        std::abort(); // a buffer never fails to read
    }
    Check(!file.ReadLine(line), "nothing after the end");
    Check(file.BytesRead() == content.size(), "every byte is accounted for");
    return 0;
}
