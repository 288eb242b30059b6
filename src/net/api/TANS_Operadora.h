#pragma once

#include "TMVFWAPIServerClient.h"
#include "TMVMemTable.h"

#include <memory>

// Looks an operator up in the cloud by its Registro ANS.
class TANS_Operadora
{
public:
    explicit TANS_Operadora(TMVFWAPIServerClient &client)
        : FClient(client)
    {
    }

    // A one-row table (OperadoraID, CNPJ, RazaoSocial, dataregistro as a
    // date, and whatever else the service sends), or nothing when the
    // service does not know the operator or answered with an error (see
    // GetHasError). Raises what the client raises.
    std::unique_ptr<TMVMemTable> GetANSOperadora(const QString &operadoraID);
    bool GetHasError() const { return FClient.Response().HasError(); }
    const TMVFWAPIServerResponseError &GetJSONErro() const { return FClient.Response().ResponseError(); }

private:
    TMVFWAPIServerClient &FClient;
};
