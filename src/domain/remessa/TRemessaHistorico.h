#pragma once

#include "TRemessa.h"

#include <QSqlDatabase>

#include <optional>

// The filing history of an operator and the steps of a filing's status:
// "Gerada" → "Enviada" (date and the protocol the regulator's transmission
// program gave) → "Processada", where each filed movement becomes "Aceito"
// or "Recusado" (with the regulator's reason). Every change is stored with
// its date in the filing's status history.
//
// A step that does not follow the filing's status, or lacks what it needs,
// raises EMVException with the Portuguese message and changes nothing. Each
// step runs in one transaction of its own.
class TRemessaHistorico
{
public:
    explicit TRemessaHistorico(const QSqlDatabase &db = QSqlDatabase());

    // The operator's filings, newest first; only one competence ("yyyyMM",
    // "/" allowed) when given.
    QList<TRemessaResumo> Listar(const QString &operadoraId, const QString &competencia = QString()) const;
    std::optional<TRemessaResumo> Resumo(int remessaId) const;
    // Raises EMVException "Remessa N não encontrada." for an unknown key.
    TRemessaDetalhe Detalhe(int remessaId) const;

    void MarcarEnviada(int remessaId, const QDate &data, const QString &protocolo) const;
    // The regulator's result arrived. With aceitarTodos every movement still
    // without a result becomes "Aceito" in the same step.
    void MarcarProcessada(int remessaId, const QDate &data, bool aceitarTodos) const;
    // One movement's result (only in a processed filing not yet applied); a
    // refusal needs its reason.
    void MarcarMovimento(int remessaId, int remessaMovimentoId, bool aceito, const QString &motivo) const;
    // Every movement still without a result becomes "Aceito".
    void AceitarPendentes(int remessaId) const;

private:
    TRemessaResumo Exigir(int remessaId) const;
    void RegistrarSituacao(int remessaId, const QString &situacao, const QString &descricao) const;
    // Moves the filing from the status `de` with the assignments given
    // ("SITUACAO = 'E', DTENVIO = :pData"), inside the caller's transaction;
    // refuses when another user moved it first.
    void AvancarSituacao(int remessaId, const QString &atribuicoes, const QString &de,
                         const QList<QPair<QString, QVariant>> &valores) const;

    QSqlDatabase FDb;
};
