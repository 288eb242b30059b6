#pragma once

#include "TMVListaColuna.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// What a list shows: a select of the program's own (it may end with its
// ORDER BY, which gives the list's order until the user sorts by a column),
// its bound parameters, the field that tells one row from another and the
// columns shown. Field names are plain identifiers of the select's result.
struct TMVListaConsulta
{
    QString Sql;
    QList<QPair<QString, QVariant>> Parametros;
    QString CampoChave;
    QList<TMVListaColuna> Colunas;

    TMVListaConsulta &Parametro(const QString &name, const QVariant &value)
    {
        Parametros.append({name, value});
        return *this;
    }
    // The index of the column reading that field (letter case ignored); -1 if none.
    int IndiceColuna(const QString &campo) const
    {
        for (int i = 0; i < Colunas.size(); ++i)
            if (Colunas.at(i).Campo.compare(campo, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};
