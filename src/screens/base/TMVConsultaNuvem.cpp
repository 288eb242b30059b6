/*
 * Runs one request through the shared API client behind the waiting window and reduces the outcome
 * to true or false. Exceptions from the work and an error kept in the client's response are
 * separate paths, so the response is looked at only after the call has returned normally.
 */
#include "TMVConsultaNuvem.h"

#include "MVWindows.h"
#include "TMVFrmAguarde.h"

#include <EMVException.h>
#include <api/TMVFWAPIServerClient.h>
#include <api/Tdmdb2API.h>

bool TMVConsultaNuvem::Executar(QWidget *parent, const QString &aguarde,
                                const std::function<void(TMVFWAPIServerClient &client)> &chamada)
{
    TMVFWAPIServerClient &client = Tdmdb2API::GetAPIClient();
    struct TSemCancelar
    {
        TMVFWAPIServerClient &Client;
        // The flag belongs to the waiting window, which is destroyed when its Executar ends. The
        // shared client outlives it, so the pointer is cleared on every way out, exceptions
        // included.
        ~TSemCancelar() { Client.SetCancelFlag(nullptr); }
    } semCancelar{client};
    try {
        TMVFrmAguarde::Executar(parent, aguarde, [&client, &chamada](const std::atomic_bool &cancelar) {
            client.SetCancelFlag(&cancelar);
            chamada(client);
        });
    } catch (const EMVCanceled &) {
        return false;
    } catch (const EMVException &e) {
        MVWindows::MessageBox(parent, e.message(), QStringLiteral("Erro de Conexão"), QMessageBox::Warning);
        return false;
    }
    if (client.Response().HasError()) {
        const TMVFWAPIServerResponseError &erro = client.Response().ResponseError();
        MVWindows::MessageBox(parent, erro.TextoUsuario(), TMVFWAPIServerResponseError::TituloUsuario(),
                              QMessageBox::Critical);
        return false;
    }
    return true;
}
