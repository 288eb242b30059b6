#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// One movement row as the RPS writer needs it: the columns that go into the
// request files, the state abbreviation of its municipality and the codes of
// the plans it is linked to. Text columns hold the stored value ("" for
// NULL); municipality codes keep NULL apart from 0.
struct TRPSMovimento {
    int Movimento_ID = 0;
    int Prestador_ID = 0;
    bool Prestador_IDNulo = true;
    QString Classificacao_ID;
    QString CNPJCPF;
    QString CNES;
    qint64 Municipio_ID = 0;
    bool Municipio_IDNulo = true;
    // UF of Municipio_ID in the municipality register; "" when not found.
    QString UF;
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

    // Codes of the linked plans of type "RPS" (registration numbers) and of
    // type "SCPA" (the operator's own codes), each in link order.
    QStringList PlanosRPS;
    QStringList PlanosSCPA;
};
