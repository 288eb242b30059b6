#pragma once

#include <QString>

// One problem found by the movement validation: a row of the list the
// validation screen shows, prints and the command line writes.
struct TValidaDadosLinha {
    enum TTipoAlerta { taErro = 0, taAviso = 1 };

    int TipoAlerta = taErro; // 0 = "Erro", 1 = "Aviso"
    QString TipoMovimento; // "Inclusão", "Alteração", "Exclusão" or "Vinculação"
    QString Erro; // short title of the problem
    QString CNES; // the movement's CNES
    QString CNPJCPF; // the movement's CNPJ/CPF with its mask
    int Municipio_ID = 0; // the movement's municipality
    int Movimento_ID = 0; // column of the list, always 0
    QString TipoMovimento_ID; // column of the list, not filled
    QString Descricao; // detail (several lines)
    int MovimentoOrigem_ID = 0; // the key of the movement the row is about

    bool IsErro() const { return TipoAlerta == taErro; }
    bool operator==(const TValidaDadosLinha &) const = default;
};
