/*
 * Holds a settings file as a plain list of lines and works on that list. The constructor loads the
 * lines once; each lookup scans them again from the top, so edits need no index kept in step.
 * ReadBool goes through ReadString, and both reading and writing find their line with FindSection
 * and then FindKey. WriteString changes only the list, and nothing reaches the disk until
 * UpdateFile is called.
 */
#include "TMVIniFile.h"

#include "EMVException.h"
#include "TMVSafeFileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

TMVIniFile::TMVIniFile(const QString &fileName) : FFileName(fileName)
{
    // A file that cannot be opened leaves the list empty, so reads then give the caller's default.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    FLines = text.split(QLatin1Char('\n'));
    for (QString &line : FLines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // Splitting "a=1\r\n" gives "a=1" and an empty piece. Dropping the empty tail keeps the file
    // from growing by a line at each save, because UpdateFile adds the last break again.
    while (!FLines.isEmpty() && FLines.last().isEmpty())
        FLines.removeLast();
}

bool TMVIniFile::Exists() const
{
    return QFileInfo(FFileName).isFile();
}

bool TMVIniFile::IsSectionLine(const QString &line, QString *name)
{
    const QString trimmed = line.trimmed();
    if (trimmed.size() < 2 || !trimmed.startsWith(QLatin1Char('[')) || !trimmed.endsWith(QLatin1Char(']')))
        return false;
    // "[ Geral ]" gives "Geral"; the name is set only when the line is a header.
    if (name)
        *name = trimmed.mid(1, trimmed.size() - 2).trimmed();
    return true;
}

bool TMVIniFile::KeyOf(const QString &line, QString *key, QString *value)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
        return false;
    // Only the first "=" separates, so "Path=a=b" has the value "a=b". A line starting with "="
    // has no key and is refused.
    const int equals = trimmed.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return false;
    *key = trimmed.left(equals).trimmed();
    *value = trimmed.mid(equals + 1).trimmed();
    return !key->isEmpty();
}

// When a section appears twice the first one wins, for reading and for writing.
int TMVIniFile::FindSection(const QString &section) const
{
    const QString wanted = section.trimmed();
    QString name;
    for (int i = 0; i < FLines.size(); ++i)
        if (IsSectionLine(FLines.at(i), &name) && name.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TMVIniFile::SectionEnd(int sectionLine) const
{
    // With "[A]", "x=1", "[B]" the section at 0 ends at 2; the last section ends at the size of
    // the list.
    int i = sectionLine + 1;
    while (i < FLines.size() && !IsSectionLine(FLines.at(i)))
        ++i;
    return i;
}

int TMVIniFile::FindKey(int sectionLine, const QString &key) const
{
    const QString wanted = key.trimmed();
    const int end = SectionEnd(sectionLine);
    QString name, value;
    for (int i = sectionLine + 1; i < end; ++i)
        if (KeyOf(FLines.at(i), &name, &value) && name.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool TMVIniFile::SectionExists(const QString &section) const
{
    return FindSection(section) >= 0;
}

bool TMVIniFile::ValueExists(const QString &section, const QString &key) const
{
    const int sectionLine = FindSection(section);
    return sectionLine >= 0 && FindKey(sectionLine, key) >= 0;
}

// The default stands for a missing section or key only. A key present with nothing after "=" gives
// an empty string.
QString TMVIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const int sectionLine = FindSection(section);
    if (sectionLine < 0)
        return defaultValue;
    const int line = FindKey(sectionLine, key);
    if (line < 0)
        return defaultValue;
    QString name, value;
    KeyOf(FLines.at(line), &name, &value);
    return value;
}

bool TMVIniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    // The empty default makes a missing key and a blank value look alike, and both give
    // defaultValue. Other text outside the accepted words, such as "0", is false even when the
    // default is true.
    const QString value = ReadString(section, key, QString()).toUpper();
    if (value.isEmpty())
        return defaultValue;
    return value == QLatin1String("1") || value == QLatin1String("TRUE") || value == QLatin1String("S")
           || value == QLatin1String("SIM");
}

void TMVIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // A value never spans lines: a line break would start a new key.
    QString clean = value;
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    int sectionLine = FindSection(section);
    if (sectionLine < 0) {
        // A blank line sets the new section apart, unless the list is empty or already ends with
        // one.
        if (!FLines.isEmpty() && !FLines.last().trimmed().isEmpty())
            FLines.append(QString());
        FLines.append(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
        FLines.append(key.trimmed() + QLatin1Char('=') + clean);
        return;
    }
    const int line = FindKey(sectionLine, key);
    if (line >= 0) {
        QString name, old;
        // The key keeps the spelling it has in the file, not the caller's; spaces around "=" are
        // not kept.
        KeyOf(FLines.at(line), &name, &old);
        FLines[line] = name + QLatin1Char('=') + clean;
        return;
    }
    int insertAt = SectionEnd(sectionLine);
    // Steps back over blank lines so the key joins the others of its section. With "[A]", "x=1",
    // "", "[B]" the position goes from 3 to 2, and the blank line still stands before "[B]". The
    // lower bound keeps the key under its header.
    while (insertAt > sectionLine + 1 && FLines.at(insertAt - 1).trimmed().isEmpty())
        --insertAt;
    FLines.insert(insertAt, key.trimmed() + QLatin1Char('=') + clean);
}

bool TMVIniFile::UpdateFile()
{
    // Written beside the file and renamed over it once every byte reached the
    // disk: a full disk leaves the old settings, never a cut-short file.
    try {
        TMVSafeFileWriter file(FFileName);
        file.SetNewFileModeFromUmask();
        // Lines go out with CRLF whatever break they were read with.
        file.Write((FLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        file.Finish();
        file.Commit();
    } catch (const EMVException &e) {
        FError = e.message();
        return false;
    }
    return true;
}
