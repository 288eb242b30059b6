#pragma once

#include <QString>
#include <QVariant>

// One column of a model object: its name, kind ("string", "integer",
// "double", "boolean", "tdate") and current value. StringValue is the value
// written as an SQL literal (for messages and logs; statements bind values).
struct TEntityProperty
{
    QString Name;
    QString Kind;
    QVariant Value;
    QString StringValue;
};
