#pragma once

#include <QDate>
#include <QString>

// The stored columns of a movement that the RPS files carry, as the writer
// reads them and as a filing keeps them. Text columns hold "" for NULL; the
// integer columns keep NULL apart from 0 with their flags.
struct TMovimentoColunas {
    int Movimento_ID = 0;
    int Prestador_ID = 0;
    bool Prestador_IDNulo = true;
    QString Classificacao_ID;
    QString CNPJCPF;
    QString CNES;
    qint64 Municipio_ID = 0;
    bool Municipio_IDNulo = true;
    QString RazaoSocial;
    QString RelacaoOperadora_ID;
    QString TipoContratualizacao_ID;
    QString RegistroANSIntermediaria;
    QDate DtContratualizacao;
    QDate DtInicioPrestServico;
    QString DispServico_ID;
    QString UrgenciaEmergencia;
    QString AlteraChaveAtual;
    QString CNPJCPFAtual;
    QString CNESAtual;
    qint64 Municipio_IDAtual = 0;
    bool Municipio_IDAtualNulo = true;
};
