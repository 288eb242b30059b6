#pragma once

#include <QPalette>
#include <QString>

// The seven looks of the application on Qt's Fusion style, one palette each,
// named by the internal theme names of TMVTema: light greens, blues,
// silver, coffee and the classic light look, and a dark one ("Preto").
// Applying takes effect at once on every window.
class TMVTemaVisual
{
public:
    TMVTemaVisual() = delete;

    // An unknown or empty name gives the default look.
    static QPalette Paleta(const QString &nomeInterno);
    static void Aplicar(const QString &nomeInterno);
    // The internal name of the look in effect.
    static QString Atual();
    static bool Escuro(const QString &nomeInterno);
};
