#pragma once

#include "TMVRelatorio.h"

// The movement listing ("MOVIMENTO DE PRESTADORES DE SERVIÇO") of the
// current competence: inclusions and alterations first, then exclusions and
// links, each part by kind and company name.
class TRptRelMovimento
{
public:
    // The kinds as the dialog numbers them.
    enum TTipo { tInclusao = 0, tVinculacao = 1, tExclusao = 2, tAlteracao = 3 };

    explicit TRptRelMovimento(const QList<int> &tipos);
    TMVRelatorio Montar() const;
    TMVRelatorio Montar(const TcabecalhoRelatorio &cabecalho, int operadoraCompetenciaId) const;

    // The dialog's checks before any listing, in their order: the message
    // and its title, or an empty message when the listing can be made.
    struct TRecusa
    {
        QString Mensagem;
        QString Titulo;
    };
    static TRecusa Verificar(int quantidadeMovimentos, const QList<int> &tipos);
    static TRecusa Verificar(const QList<int> &tipos); // of the current competence

private:
    bool FInclusao = false;
    bool FVinculacao = false;
    bool FExclusao = false;
    bool FAlteracao = false;
};
