#pragma once

#include "lib/TTipoMovimento.h"

#include <QList>
#include <QString>

// The movement list of one kind in the current competence: its query, its
// columns, the question asked before deleting a row and the deletion.
//
// Inclusions and alterations carry the provider's name themselves;
// exclusions and linkings carry only the identification and show the name of
// the registered provider with the same CNPJ/CPF, CNES and municipality.
class TMovimentoLista
{
public:
    struct TColuna
    {
        QString Campo;  // column of the query
        QString Titulo; // caption of the grid column
        int Largura;    // display width in characters
    };

    // The list's statement, ordered by name, with the parameters
    // :pOperadoraCompetencia_ID and :pTipoMovimento_ID. Its columns are those
    // of Colunas() (the formatted CNPJ/CPF is computed by the list) plus
    // CNPJCPF.
    static QString Sql(TTipoMovimento kind);
    static QList<TColuna> Colunas();
    // The grid's formatted CNPJ/CPF column, computed from CNPJCPF.
    static QString CampoCNPJCPFFormatado() { return QStringLiteral("CNPJCPFFormatado"); }

    // "Deseja excluir o Movimento ?" with the row's identification.
    static QString ConfirmacaoExclusao(const QString &cnpjcpf, const QString &nome, const QString &cnes,
                                       const QString &municipio);
    static QString TituloExclusao() { return QStringLiteral("Excluir"); }
    // Deletes one movement; its plan links go with it (cascade).
    static void Excluir(int Movimento_ID);
};
