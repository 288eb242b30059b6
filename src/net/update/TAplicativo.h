#pragma once

#include "api/TMVFWAPIServerClient.h"

// The version client: asks the API which version of an application is current.
class TAplicativo
{
public:
    // A client configured like the shared one (Tdmdb2API), port 80 unless
    // the settings say otherwise.
    TAplicativo();

    TMVFWAPIServerClient &Client() { return FClient; }
    // The dotted version the API gives for this application and kind ("R"
    // release, "B" pre-release); empty when the answer has none. An answer
    // with an error sets HasError and Erro and raises with that text.
    QString GetUltimaVersaoAplicativo(const QString &idAplicativo, const QString &tipoVersao);

    bool HasError() const { return FHasError; }
    QString Erro() const { return FErro; }

private:
    TMVFWAPIServerClient FClient;
    bool FHasError = false;
    QString FErro;
};
