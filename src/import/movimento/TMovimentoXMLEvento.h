#pragma once

#include <QList>
#include <QPair>
#include <QString>

// One step of an RPS file as the movement import reads it: an element
// starts (with its attributes) or ends. The end of an element that holds
// only text (a value element) carries that text; the end of an element with
// child elements carries none.
struct TMovimentoXMLEvento {
    enum class TTipo { Inicio, Fim };

    TTipo Tipo = TTipo::Inicio;
    QString Nome;                             // local name, as written
    QList<QPair<QString, QString>> Atributos; // local name and value (Inicio)
    QString Texto;                            // text of a value element (Fim)
    int Linha = 0;                            // line of the file
};
