#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

// One movement as a filing wrote it into its RPS file, with the plan links
// the file carries (type "RPS" or "SCPA" and the code). Text columns hold ""
// for NULL; the integer columns keep NULL apart with their flags.
struct TRemessaMovimentoCopia {
    QString TipoMovimento_ID;
    int Movimento_ID = 0;
    int Prestador_ID = 0;
    bool Prestador_IDNulo = true;
    QString CNPJCPF;
    QString CNES;
    qint64 Municipio_ID = 0;
    bool Municipio_IDNulo = true;
    QString Classificacao_ID;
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
    QList<QPair<QString, QString>> Planos;
};
