/*
 * Turns the lines of the base reader into lists of column values, and lists of values back into
 * delimited lines. ReadLine() takes a line from TMVTextFile and, while automatic filling is on,
 * passes it to SplitLine(), whose result replaces Values(). Validate() can then check those values
 * against the definitions chosen by FillTextFieldDef(). The delimiter and field count are looked
 * up at the moment of the split, so they must be set before the line is read.
 */
#include "TMVDelimitedTextFile.h"

#include "EMVException.h"

namespace {

const QChar Quote = QLatin1Char('"');

// Reads the quoted field that starts at line[pos] (the opening quote); pos
// ends on the delimiter that closes the field or at the end of the line.
QString ReadQuotedField(const QString &line, qsizetype &pos, QChar delimiter)
{
    QString value;
    const qsizetype size = line.size();
    ++pos;
    while (pos < size) {
        const QChar c = line.at(pos);
        if (c == Quote) {
            // A doubled quote has to be tested before a closing one: "a""b"x;c gives a"bx, with
            // pos left on the semicolon.
            if (pos + 1 < size && line.at(pos + 1) == Quote) {
                value += Quote;
                pos += 2;
                continue;
            }
            ++pos;
            break;
        }
        value += c;
        ++pos;
    }
    while (pos < size && line.at(pos) != delimiter)
        value += line.at(pos++);
    return value;
}

QString ReadPlainField(const QString &line, qsizetype &pos, QChar delimiter)
{
    const qsizetype start = pos;
    while (pos < line.size() && line.at(pos) != delimiter)
        ++pos;
    return line.mid(start, pos - start);
}

} // namespace

TMVDelimitedTextFile::TMVDelimitedTextFile() = default;

TMVDelimitedTextFile::TMVDelimitedTextFile(const QString &fileName, TTextFileMode mode, QChar delimiter)
    : TMVTextFile(fileName, mode), FDelimiter(delimiter)
{
}

bool TMVDelimitedTextFile::ReadLine(QString &line)
{
    const bool read = TMVTextFile::ReadLine(line);
    // The caller gets the cleared line, while LastLine() in the base class still holds the text as
    // read. At the end of the file the line is empty, so filling also empties Values().
    if (HoldsOnlyDelimiters(line, FDelimiter))
        line.clear();
    if (FAutomaticFillFields)
        FillFields(line);
    return read;
}

bool TMVDelimitedTextFile::HoldsOnlyDelimiters(const QString &line, QChar delimiter)
{
    // A line of spaces alone has no delimiter and is not matched here; it stays a line with one
    // value.
    if (!line.contains(delimiter))
        return false;
    for (const QChar c : line) {
        if (c != delimiter && c != QLatin1Char(' '))
            return false;
    }
    return true;
}

QStringList TMVDelimitedTextFile::SplitLine(const QString &line, QChar delimiter, int fieldsCount)
{
    QString text = line;
    if (text.size() >= 2 && text.startsWith(Quote) && text.endsWith(Quote)) {
        const QString inner = text.mid(1, text.size() - 2);
        // "a;b" loses its outer quotes and splits into two values, whereas "a";"b" has quotes
        // inside and must keep them for ReadQuotedField().
        if (!inner.contains(Quote))
            text = inner;
    }
    if (text.isEmpty() || HoldsOnlyDelimiters(text, delimiter))
        return {};

    QStringList values;
    qsizetype pos = 0;
    for (;;) {
        values.append(text.at(pos) == Quote ? ReadQuotedField(text, pos, delimiter)
                                            : ReadPlainField(text, pos, delimiter));
        if (pos >= text.size())
            break;
        ++pos; // the delimiter
        // A delimiter at the very end still opens one more, empty field: "a;" gives two values.
        // Stopping here also keeps text.at(pos) within the text.
        if (pos == text.size()) {
            values.append(QString());
            break;
        }
    }
    while (fieldsCount > 0 && values.size() > fieldsCount && values.constLast().isEmpty())
        values.removeLast();
    return values;
}

void TMVDelimitedTextFile::FillTextFieldDef(const TTextFieldDef &fieldList, const QStringList &names)
{
    // The old definitions go first, so fieldList must not be this object's own FieldDefs(). When a
    // name is unknown, those added before it remain.
    FFieldDefs.Clear();
    for (const QString &name : names) {
        const TTextField *field = fieldList.Find(name);
        if (!field)
            throw EMVException(QStringLiteral("O campo ") + name
                               + QStringLiteral(" não existe na definição de campos do arquivo."));
        FFieldDefs.Add(*field);
    }
}

// A line break inside a value would split the record when read back, so it
// is written as a space.
QString TMVDelimitedTextFile::QuoteValue(const QString &value, QChar delimiter)
{
    QString text = value;
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (!text.contains(delimiter) && !text.contains(Quote))
        return text;
    // Inner quotes are doubled before the outer pair is added, so a"b becomes "a""b".
    text.replace(Quote, QStringLiteral("\"\""));
    return Quote + text + Quote;
}

bool TMVDelimitedTextFile::WriteLine(const QStringList &values)
{
    QStringList quoted;
    quoted.reserve(values.size());
    for (const QString &value : values)
        quoted.append(QuoteValue(value, FDelimiter));
    return TMVTextFile::WriteLine(quoted.join(FDelimiter));
}
