#pragma once

#include "TRPSMovimento.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

class TMVQuery;

// Streams the movements of one kind of a competence, in Movimento_ID order,
// each with its municipality's state and its plan links.
//
// Two statements stay open side by side: the movement rows (joined to the
// municipality register for the state) and all the plan links of those
// movements, ordered by movement and plan type. The links are merged into
// their movement as both cursors advance, so the memory used is that of one
// movement whatever the size of the competence, and the number of statements
// does not grow with it either.
class TRPSMovimentoLeitor
{
public:
    // withLinks false: the plan links are not read (exclusions carry none).
    TRPSMovimentoLeitor(const QSqlDatabase &db, int operadoraCompetenciaId,
        const QString &tipoMovimento, bool withLinks);
    ~TRPSMovimentoLeitor();
    TRPSMovimentoLeitor(const TRPSMovimentoLeitor &) = delete;
    TRPSMovimentoLeitor &operator=(const TRPSMovimentoLeitor &) = delete;

    // Fills the next movement; false when there is none left.
    bool Next(TRPSMovimento &movimento);

private:
    struct TColunas;
    void OpenMovimentos(int operadoraCompetenciaId, const QString &tipoMovimento);
    void OpenVinculos(int operadoraCompetenciaId, const QString &tipoMovimento);
    void ReadMovimento(TRPSMovimento &movimento) const;
    void ReadVinculos(TRPSMovimento &movimento);

    QSqlDatabase FDb;
    std::unique_ptr<TMVQuery> FMovimentos;
    std::unique_ptr<TMVQuery> FVinculos;
    std::unique_ptr<TColunas> FColunas;
    bool FPrimeiro = true;
};
