/*
 * Runs work on a new thread while a local event loop keeps the caller's thread responsive, then
 * reports its end as true, false or a rethrown exception. A shared atomic flag tells a failure
 * after an interruption from any other.
 */
#include "TMVSegundoPlano.h"

#include <TMVThreadConnections.h>

#include <QEventLoop>
#include <QThread>

#include <atomic>
#include <exception>
#include <memory>

namespace {
// Set by InterromperConsultas for the run under way; one run at a time
// (the progress windows are modal).
std::atomic<bool> interrompido{false};
} // namespace

bool TMVSegundoPlano::Executar(const std::function<void()> &trabalho, const QStringList &conexoes)
{
    interrompido.store(false);
    std::exception_ptr falha;
    std::unique_ptr<QThread> tarefa(QThread::create([&trabalho, &conexoes, &falha] {
        try {
            TMVThreadConnections copias(conexoes);
            trabalho();
        } catch (...) {
            falha = std::current_exception();
        }
    }));
    QEventLoop espera;
    // Queued, so a thread that ends just before exec() still leaves a quit waiting for the loop; a
    // direct quit would be lost.
    QObject::connect(tarefa.get(), &QThread::finished, &espera, &QEventLoop::quit, Qt::QueuedConnection);
    tarefa->start();
    if (!tarefa->isFinished())
        espera.exec();
    tarefa->wait();
    // An interruption that came too late to make the work fail still returns true.
    if (interrompido.exchange(false) && falha)
        return false;
    if (falha)
        std::rethrow_exception(falha);
    return true;
}

void TMVSegundoPlano::InterromperConsultas()
{
    interrompido.store(true);
    TMVThreadConnections::InterromperOperacoes();
}
