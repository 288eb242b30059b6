#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

// Time helpers.
class MVTime
{
public:
    MVTime() = delete;

    // The process long time format, "HH:mm:ss".
    static QString ToString(const QTime &t);
    static QString ToString(const QDateTime &t);
    // An elapsed time in whole seconds written as "HH:mm:ss" ("00:00:04");
    // it is how waits are measured and compared as text.
    static QString ElapsedToString(qint64 milliseconds);
};
