#include "TMVSegundoPlano.h"

#include <TMVThreadConnections.h>

#include <QEventLoop>
#include <QThread>

#include <exception>
#include <memory>

void TMVSegundoPlano::Executar(const std::function<void()> &trabalho, const QStringList &conexoes)
{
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
    QObject::connect(tarefa.get(), &QThread::finished, &espera, &QEventLoop::quit, Qt::QueuedConnection);
    tarefa->start();
    if (!tarefa->isFinished())
        espera.exec();
    tarefa->wait();
    if (falha)
        std::rethrow_exception(falha);
}
