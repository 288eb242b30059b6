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
// The engines read the cancel flag between their steps, but a single
// statement (the deletion of a competence's movements, the load of the
// validation) may run for seconds: InterromperConsultas(), called when the
// user cancels, stops the statement the work is running, and the failure
// that follows is the cancel's, not an error to show.
//
// Nothing the work touches may be used by the window's thread meanwhile,
// except through the observer contract and atomic flags; the caller keeps
// its buttons disabled for the duration.
class TMVSegundoPlano
{
public:
    TMVSegundoPlano() = delete;

    // False when the work ended by InterromperConsultas() (the failure of
    // the stopped statement is then not thrown): the caller reports a
    // cancelled run, as when the engine itself saw the cancel.
    static bool Executar(const std::function<void()> &trabalho,
                         const QStringList &conexoes = {QStringLiteral("default")});

    // Stops the statement the running work is executing (none: nothing
    // happens); from the window's thread.
    static void InterromperConsultas();
};
