#pragma once

#include "movimento/TmovimentoBLL.h"

#include <QString>

class IConsultasRegras;
class Tmovimento;

// The movement rules a line of the import must pass, with their alerts as
// the one message of the line's error.
class TMovimentoCSVRegras
{
public:
    // consultas: the import's loaded look-ups (borrowed).
    TMovimentoCSVRegras(int operadoraCompetenciaId, IConsultasRegras *consultas);

    bool Valido(const Tmovimento &movimento);
    // The alerts of the last refusal, one per line (CR LF between them).
    QString Mensagem() const;

private:
    TmovimentoBLL FRegras;
};
