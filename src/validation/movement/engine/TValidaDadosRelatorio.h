#pragma once

#include "TValidaDadosLinha.h"

#include <QJsonObject>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

class IObserver;

// The movement validation of a competence in one call, for front ends
// without windows (the command line's "validar"): the rows and the counters
// of the run, and their JSON form.
struct TValidaDadosRelatorio {
    int OperadoraCompetencia_ID = 0;
    QString Competencia; // "YYYYMM"
    int TotalMovimentos = 0;
    QList<TValidaDadosLinha> Linhas;
    int Erros = 0;
    int Avisos = 0;
    bool Cancelado = false;
    bool OcorreuErro = false;
    QString MensagemErro;
    bool CNESVerificado = false;

    // Runs TValidaDados on the competence (working file on the registry's
    // default connection, CNES register on cnes, which may be invalid or
    // closed: the cross-check is then left out). The observer, when given,
    // sees the progress and may cancel. With a destination the rows go there
    // as they are found and Linhas stays empty (see TValidaDados::SetDestino).
    // Never raises.
    static TValidaDadosRelatorio Validar(int OperadoraCompetencia_ID, const QSqlDatabase &cnes,
        IObserver *observer = nullptr,
        const std::function<void(const TValidaDadosLinha &)> &destino = {});

    // The generation may write the files (the automatic mode's outcome).
    bool PodeGerar() const;

    // {"operadoraCompetencia_ID", "competencia", "totalMovimentos", "erros",
    //  "avisos", "cancelado", "ocorreuErro", "mensagemErro", "cnesVerificado",
    //  "podeGerar", "linhas": [{"tipoAlerta" (0/1), "alerta" ("Erro"/"Aviso"),
    //  "tipoMovimento", "erro", "cnes", "cnpjcpf", "municipio_ID",
    //  "movimento_ID" (the movement's key), "descricao"}]}
    QJsonObject ToJson() const;
    // One row as it stands in "linhas".
    static QJsonObject LinhaJson(const TValidaDadosLinha &linha);
};
