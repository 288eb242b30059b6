#pragma once

#include <QSqlDatabase>
#include <QString>

// Keys of a table taken from its generator, so that several writers (two
// imports on one server database, or two processes on one local file) never
// pick the same ones: the generator hands out ranges that do not overlap,
// outside any transaction. The keys follow the largest one the caller sees
// and the generator, whichever is higher; keys once handed out (a
// rolled-back import, rows deleted since) are not given again.
class TMVChavesReservadas
{
public:
    TMVChavesReservadas() = delete;

    // The first of `count` consecutive keys reserved now. generator, table
    // and field are the program's own names, never input.
    static int Reservar(const QString &generator, const QString &table, const QString &field, int count,
                        const QSqlDatabase &db);
};
