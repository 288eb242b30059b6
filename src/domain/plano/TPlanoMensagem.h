#pragma once

#include <QString>

// A message the plan screens show in a message box: its text and title.
// Empty text: nothing to show.
struct TPlanoMensagem {
    QString Texto;
    QString Titulo;

    bool Vazia() const { return Texto.isEmpty(); }
};
