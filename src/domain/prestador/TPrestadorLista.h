#pragma once

#include <lista/TMVListaConsulta.h>

#include <QString>

// What the provider screens list: the operator's providers, and the
// movements of one provider.
class TPrestadorLista
{
public:
    TPrestadorLista() = delete;

    // "Código", "CNPJ/CPF" (formatted), "CNES", "Município", "Razão Social",
    // in the order of the name.
    static TMVListaConsulta Prestadores(const QString &operadoraId);
    // Every movement of the provider, of any competence, with its own
    // competence and batch and the description of its kind.
    static TMVListaConsulta HistoricoMovimento(int prestadorId);
};
