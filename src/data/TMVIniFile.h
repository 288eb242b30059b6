#pragma once

#include <QString>
#include <QStringList>

// A settings file in the usual INI form ("[Section]", "Key=Value"), with
// section and key names compared trimmed and without regard to letter case
// (QSettings compares them case-sensitively on Linux). Lines it does not
// understand are kept as they are and ignored; comments begin with ";" or
// "#". Writing changes only the line concerned, and UpdateFile replaces the
// file in one step (a failed write leaves the old file whole).
class TMVIniFile
{
public:
    explicit TMVIniFile(const QString &fileName);

    const QString &FileName() const { return FFileName; }
    bool Exists() const;

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;

    // In memory; UpdateFile writes the file.
    void WriteString(const QString &section, const QString &key, const QString &value);
    // False (with ErrorString) when the file cannot be written.
    bool UpdateFile();
    QString ErrorString() const { return FError; }

private:
    int FindSection(const QString &section) const;      // index of the "[...]" line or -1
    int SectionEnd(int sectionLine) const;               // first line after the section
    int FindKey(int sectionLine, const QString &key) const;
    static bool IsSectionLine(const QString &line, QString *name = nullptr);
    static bool KeyOf(const QString &line, QString *key, QString *value);

    QString FFileName;
    QStringList FLines;
    QString FError;
};
