#pragma once

#include "TCNESDecisaoConflito.h"
#include "TCNESErroLinha.h"

#include <QList>
#include <QString>

// What an update of the CNES register came to, for a front end to print.
struct TCNESResultadoAtualizacao {
    bool Sucesso = false;
    bool Cancelado = false;
    // Refused because the national extract is older than the register's
    // update (the user may force it).
    bool ExtratoAnterior = false;
    // The message for the user: success, what to fix, or the failure.
    QString Mensagem;
    int RegistrosGravados = 0;
    int LinhasRepetidas = 0;
    // File rows whose code the user had typed in, and what was done with them.
    int Conflitos = 0;
    TCNESDecisaoConflito Decisao = TCNESDecisaoConflito::Manter;
    // Bad lines (the first TImportaCNES::MaxErrosGuardados) and how many in all.
    QList<TCNESErroLinha> Erros;
    int QuantidadeErros = 0;
    // Rows kept without a value that was not valid (a date), with their line.
    QList<TCNESErroLinha> Avisos;
    int QuantidadeAvisos = 0;
};
