#pragma once

#include "TMVFWProxy.h"
#include "TMVFWTransferLimits.h"

#include <QString>

// The remote-access tool the maker's support uses to see the user's screen:
// where it lives, its download (signed, through the proxy) and its start.
// Nothing is started unless its signature (<path>.sig, kept beside it by
// the download) verifies against the maker's key.
class TSuporteRemoto
{
public:
    TSuporteRemoto() = delete;

    // The application folder + the tool's name (OPTIONS/SUPORTEREMOTOARQUIVO,
    // default "ZUdeviz").
    static QString CaminhoPadrao();
    // OPTIONS/SUPORTEREMOTOURL; empty when the deployment has none.
    static QString EnderecoDownload();

    // Downloads the tool to `caminho` (replacing what is there). Raises
    // "Ocorreu um erro durante o download: …", the refusal of an unsigned
    // file (deleted), or an error when no address is set.
    static void Baixar(const QString &caminho, const TMVFWProxy &proxy, const TMVFWTransferLimits &limites);
    static bool AssinaturaValida(const QString &caminho);
    // Makes it executable for the user and starts it detached, with no
    // arguments and no shell. Raises with the reason when it cannot start.
    static void Iniciar(const QString &caminho);
};
