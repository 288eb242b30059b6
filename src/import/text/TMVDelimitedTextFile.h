#pragma once

#include "TMVTextFile.h"

#include <QChar>
#include <QStringList>

// Delimited text file: every line read is split into Values() at the
// delimiter (";" by default). Quoting rules:
//  - a line that starts and ends with a double quote loses those two quotes,
//    unless another double quote remains inside (then it is used unchanged);
//  - a field that starts with a double quote runs to its closing quote, a
//    doubled quote inside stands for one quote and delimiters inside belong to
//    the value; text between the closing quote and the next delimiter is kept;
//    a quote never closed runs to the end of the line;
//  - spaces are part of the values;
//  - with FieldsCount() above 0, empty fields at the end of the line are
//    dropped while there are more fields than FieldsCount();
//  - a line of nothing but delimiters and spaces is returned empty, with no values.
class TMVDelimitedTextFile : public TMVTextFile
{
public:
    TMVDelimitedTextFile();
    explicit TMVDelimitedTextFile(const QString &fileName, TTextFileMode mode = tfmRead,
                                  QChar delimiter = QLatin1Char(';'));

    QChar Delimiter() const { return FDelimiter; }
    void SetDelimiter(QChar delimiter) { FDelimiter = delimiter; }
    int FieldsCount() const { return FFieldsCount; }
    void SetFieldsCount(int count) { FFieldsCount = count; }
    bool AutomaticFillFields() const { return FAutomaticFillFields; }
    void SetAutomaticFillFields(bool value) { FAutomaticFillFields = value; }

    // The fields of the last line read (or filled); editable so that
    // Validate() can store normalised values back.
    QStringList &Values() { return FValues; }
    const QStringList &Values() const { return FValues; }
    TTextFieldDef &FieldDefs() { return FFieldDefs; }
    const TTextFieldDef &FieldDefs() const { return FFieldDefs; }

    bool ReadLine(QString &line) override;
    void FillFields(const QString &line) { FValues = SplitLine(line, FDelimiter, FFieldsCount); }
    // FieldDefs() := the definitions of fieldList named by names, in that
    // order (names compared ignoring letter case). An unknown name is a
    // programming error and raises EMVException.
    void FillTextFieldDef(const TTextFieldDef &fieldList, const QStringList &names);
    // Checks Values() against FieldDefs().
    bool Validate() { return TMVTextFile::Validate(FValues, FFieldDefs); }
    using TMVTextFile::Validate;

    // Writes the values joined by the delimiter, quoting those that need it.
    using TMVTextFile::WriteLine;
    bool WriteLine(const QStringList &values);

    static QStringList SplitLine(const QString &line, QChar delimiter, int fieldsCount = 0);
    static bool HoldsOnlyDelimiters(const QString &line, QChar delimiter);
    static QString QuoteValue(const QString &value, QChar delimiter);

private:
    QChar FDelimiter = QLatin1Char(';');
    int FFieldsCount = 0;
    bool FAutomaticFillFields = true;
    QStringList FValues;
    TTextFieldDef FFieldDefs;
};
