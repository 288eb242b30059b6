#pragma once

#include "TANS_CNESStruct.h"
#include "TMVFWAPIServerClient.h"

#include <optional>

// Looks an establishment up in the cloud by its CNES code.
class TANS_CNES
{
public:
    explicit TANS_CNES(TMVFWAPIServerClient &client)
        : FClient(client)
    {
    }

    // Nothing for an empty code, a "null" result or an answer with an error
    // (see GetHasError). Raises what the client raises.
    std::optional<TANS_CNESStruct> GetCNES(const QString &cnes);
    bool GetHasError() const { return FClient.Response().HasError(); }
    const TMVFWAPIServerResponseError &GetJSONErro() const { return FClient.Response().ResponseError(); }

    // The record of an establishment object (members matched ignoring case).
    static TANS_CNESStruct FromJSON(const QString &object);

private:
    TMVFWAPIServerClient &FClient;
};
