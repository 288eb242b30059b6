#pragma once

#include <QString>

#include <functional>

class QWidget;
class TMVFWAPIServerClient;

// One call of the cloud from a window: the shared client configured on the
// window's thread (settings, proxy), the call made on a thread of its own
// behind a cancellable waiting window, then
//  - a failure of the connection: its message, titled "Erro de Conexão";
//  - an error answer (a firewall's page): the client's error box
//    ("Erro ao acessar o servidor");
//  - a cancel: nothing.
// Returns true only when the call answered without error.
class TMVConsultaNuvem
{
public:
    TMVConsultaNuvem() = delete;

    static bool Executar(QWidget *parent, const QString &aguarde,
                         const std::function<void(TMVFWAPIServerClient &client)> &chamada);
};
