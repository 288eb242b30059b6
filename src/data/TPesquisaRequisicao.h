#pragma once

#include "lista/TMVListaConsulta.h"

#include <QString>
#include <QStringList>

// What a search window shows and gives back: its title, the select, the
// field whose value is returned, the field the locate dialog offers first,
// and the columns, each described by a text of up to four parts separated
// by ";": the field name (an entry without it is skipped), the caption, a
// display mask (any mask given shows the value as a CNPJ) and the width in
// characters (ignored when it is not a number).
struct TPesquisaRequisicao
{
    QString Titulo;
    QString Sql;
    QString CampoChave;
    QString CampoPesquisa;
    QStringList Colunas;

    static QList<TMVListaColuna> ColunasDe(const QStringList &descricoes);
    // The list the window shows.
    TMVListaConsulta Consulta() const;
};
