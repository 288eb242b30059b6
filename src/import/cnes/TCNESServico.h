#pragma once

#include "TCNESDecisaoConflito.h"
#include "TCNESResultadoAtualizacao.h"
#include "cnes/TCNES.h"

#include <QString>
#include <optional>

class IObserver;

// The CNES register as a front end without windows uses it: one call per
// command, each connecting the register of the application folder first.
//
//   lumo-cli cnes atualizar ARQUIVO [--manter|--substituir] [--forcar]
//       -> Atualizar(ARQUIVO, decisao, forcar, &observer)
//   lumo-cli cnes consultar CNES
//       -> Consultar(CNES)
class TCNESServico
{
public:
    TCNESServico() = delete;

    // Never raises: every failure (no register, bad file, bad lines, a
    // cancel, a database error) comes back in the result's message.
    // forcar: apply the file even when the register already holds the latest
    // update, or a later month than the extract's (the eight-field file then
    // leaves the version record alone; an extract records its month).
    static TCNESResultadoAtualizacao Atualizar(const QString &arquivo, TCNESDecisaoConflito decisao,
        bool forcar, IObserver *observer = nullptr);
    // The same on a register file of the caller's choice.
    static TCNESResultadoAtualizacao Atualizar(const QString &arquivoCNES, const QString &arquivo,
        TCNESDecisaoConflito decisao, bool forcar, IObserver *observer = nullptr);

    // The register entry of the code (TCNESDAL::Find), or nothing when there
    // is none. Raises EMVDatabaseError with the message to show when the
    // register cannot be connected or read.
    static std::optional<TCNES> Consultar(const QString &cnes);
    static std::optional<TCNES> Consultar(const QString &arquivoCNES, const QString &cnes);
};
