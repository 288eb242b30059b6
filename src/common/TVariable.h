#pragma once

#include <QString>
#include <QVariant>

// One application variable: a name and its value (every variable the
// program uses holds text).
struct TVariable {
    QString varName;
    QVariant value;
};
