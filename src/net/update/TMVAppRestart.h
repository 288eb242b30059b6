#pragma once

#include <QString>
#include <QStringList>

// The restart after an update: the window asks for it and quits; the
// program's last step, once the working file is closed and the folder's
// instance lock is released, starts the new executable with the same
// arguments, so the new process does not find this one still running.
class TMVAppRestart
{
public:
    TMVAppRestart() = delete;

    static void Pedir(const QString &programa, const QStringList &argumentos);
    static bool Pedido();
    // Starts what was asked (detached, no shell); false when nothing was
    // asked or the start failed.
    static bool IniciarSePedido();
};
