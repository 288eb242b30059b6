/*
 * Keeps one restart request for the whole process, guarded by a mutex, where an empty program
 * means none; a later request replaces an earlier one.
 */
#include "TMVAppRestart.h"

#include <QMutex>
#include <QProcess>

namespace
{
struct TPedido {
    QMutex Trava;
    QString Programa;
    QStringList Argumentos;
};

TPedido &Atual()
{
    static TPedido pedido;
    return pedido;
}
} // namespace

void TMVAppRestart::Pedir(const QString &programa, const QStringList &argumentos)
{
    QMutexLocker trava(&Atual().Trava);
    Atual().Programa = programa;
    Atual().Argumentos = argumentos;
}

bool TMVAppRestart::Pedido()
{
    QMutexLocker trava(&Atual().Trava);
    return !Atual().Programa.isEmpty();
}

bool TMVAppRestart::IniciarSePedido()
{
    QMutexLocker trava(&Atual().Trava);
    if (Atual().Programa.isEmpty())
        return false;
    const bool iniciado = QProcess::startDetached(Atual().Programa, Atual().Argumentos);
    // Cleared even after a failed start, so a request is tried only once.
    Atual().Programa.clear();
    return iniciado;
}
