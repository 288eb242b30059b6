#pragma once

#include "lib/TTipoMovimento.h"

#include <lista/TMVListaConsulta.h>

#include <QString>

// The movement list of one kind in a competence: its query and columns, the
// question asked before deleting a row and the deletion.
//
// Inclusions and alterations carry the provider's name themselves;
// exclusions and linkings carry only the identification and show the name of
// the registered provider with the same CNPJ/CPF, CNES and municipality (the
// first one found, as the editors show it: one row per movement even when
// more than one operator of the file registered that provider).
class TMovimentoLista
{
public:
    TMovimentoLista() = delete;

    // Key MOVIMENTO_ID; columns "ID#", "CNPJ/CPF" (formatted), "CNES",
    // "Município", "Razão Social", "Número GRU"; ordered by name.
    static TMVListaConsulta Movimentos(TTipoMovimento kind, int OperadoraCompetencia_ID);

    // "Deseja excluir o Movimento ?" with the row's identification.
    static QString ConfirmacaoExclusao(const QString &cnpjcpf, const QString &nome, const QString &cnes,
                                       const QString &municipio);
    static QString TituloExclusao() { return QStringLiteral("Excluir"); }
    // Deletes one movement; its plan links go with it (cascade).
    static void Excluir(int Movimento_ID);
};
