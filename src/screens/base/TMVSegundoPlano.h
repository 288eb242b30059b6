#pragma once

#include <QStringList>

#include <functional>

// Runs a long piece of work (an import, the validation, the CNES update) on
// a thread of its own, with its own copies of the named registry
// connections (TMVThreadConnections), while the calling window's thread
// keeps turning its event loop: the windows repaint, the progress window
// receives the engine's notifications (TMVFrmProgress hands them over) and
// its "&Cancelar" is pressed at any time. Returns when the work has ended;
// an exception thrown by the work is thrown again here.
//
// Nothing the work touches may be used by the window's thread meanwhile,
// except through the observer contract and atomic flags; the caller keeps
// its buttons disabled for the duration.
class TMVSegundoPlano
{
public:
    TMVSegundoPlano() = delete;

    static void Executar(const std::function<void()> &trabalho,
                         const QStringList &conexoes = {QStringLiteral("default")});
};
