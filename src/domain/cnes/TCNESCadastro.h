#pragma once

#include "TCNES.h"

#include <lista/TMVListaConsulta.h>

#include <QStringList>
#include <optional>

// What the CNES register screens do besides drawing, on the register's
// connection ("cnes"): the list, a new entry's defaults, the checks of an
// entry before it is stored, storing it, and deleting an entry typed by
// hand (entries that came from the register file are not deleted).
class TCNESCadastro
{
public:
    explicit TCNESCadastro(const QString &connectionName = QStringLiteral("cnes"));

    // "CNPJ/CPF" (formatted), "CNES", "Razão Social", "Nome Fantasia",
    // "Município IBGE", "UF", "Inclusão Manual", in the order of the name.
    static TMVListaConsulta Lista();

    // Urgência "N", typed by hand ("S").
    static TCNES Novo();
    std::optional<TCNES> Carregar(const QString &cnes);

    // Every check that fails, in order; empty when the entry may be stored.
    QStringList Verificar(const TCNES &cnes, bool novo);
    // The state is taken from the municipality's (empty when unknown);
    // failures raise EMVDatabaseError.
    void Salvar(TCNES &cnes, bool novo);

    static bool PodeExcluir(const TCNES &cnes);
    static QString MensagemNaoExcluir();
    static QString PerguntaExclusao(const TCNES &cnes);
    void Excluir(const QString &cnes);

private:
    QString FConnectionName;
};
