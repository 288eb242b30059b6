#pragma once

#include <QString>
#include <QtGlobal>

// Kind of value a column of a delimited text file holds.
enum TTextFieldType : qint16 {
    tftText = 0,
    tftDate = 1,
    tftDecimal = 2,
    tftInteger = 3,
};

// How one column of a delimited text file is checked (TMVTextFile::Validate).
struct TTextField
{
    QString FieldName;
    TTextFieldType FieldType = tftText;
    int FieldLen = 0;              // maximum length of a text value; 0 means no limit
    QString FieldHeader;
    bool OnlyNumeric = false;      // text made of the digits 0 to 9 only
    bool IsRequired = false;       // an empty value is checked as well
    bool TruncateIfExceedLength = false; // longer text is cut, with a warning

    TTextField() = default;
    TTextField(const QString &name, TTextFieldType type, int len = 0, bool onlyNumeric = false,
               bool isRequired = false, bool truncate = false, const QString &header = QString())
        : FieldName(name), FieldType(type), FieldLen(len), FieldHeader(header),
          OnlyNumeric(onlyNumeric), IsRequired(isRequired), TruncateIfExceedLength(truncate)
    {
    }
};
