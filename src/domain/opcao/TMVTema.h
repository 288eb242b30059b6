#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The looks the user may choose, as pairs of the name shown and the internal
// name stored in OPCAO.TEMA (the names the files have always kept, so that a
// file's theme keeps its meaning). Look-ups compare trimmed names without
// regard to letter case; a name not in the list gives an empty text.
class TMVTema
{
public:
    TMVTema() = delete;

    static const QList<QPair<QString, QString>> &Lista();
    static QString NomeExibido(const QString &nomeInterno);
    static QString NomeInterno(const QString &nomeExibido);
    // The look of a file that names none: "Office2010blue".
    static QString Padrao();
};
