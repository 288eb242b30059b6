#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// What the filing history shows of one filing, its files, its movements and
// its status changes. Status letters as stored: filing "G" (Gerada),
// "E" (Enviada), "P" (Processada); movement "" (no result yet), "A"
// (Aceito), "R" (Recusado).

struct TRemessaArquivo {
    QString Nome;
    QString TipoMovimento_ID;
    int Quantidade = 0;
    qint64 Tamanho = 0;
    QString Sha256;
};

struct TRemessaMovimento {
    int RemessaMovimento_ID = 0;
    int Movimento_ID = 0;
    QString TipoMovimento_ID;
    int Prestador_ID = 0;
    QString CNPJCPF;
    QString CNES;
    int Municipio_ID = 0;
    QString RazaoSocial;
    QString Situacao;
    QString Motivo;
    QStringList Planos; // "TIPO CODIGO" of each link as filed
};

struct TRemessaSituacaoHistorico {
    QString Situacao;
    QDateTime Data;
    QString Descricao;
};

struct TRemessaResumo {
    int Remessa_ID = 0;
    QString Operadora_ID;
    int OperadoraCompetencia_ID = 0;
    QString Competencia; // "yyyyMM"
    int Lote = 0;
    QString Usuario;
    QDateTime DtGeracao;
    QString Pasta;
    QString Situacao;
    QDate DtEnvio;
    QString Protocolo;
    QDate DtProcessamento;
    QDateTime DtAplicacao;
    int Arquivos = 0;
    int Movimentos = 0;
    int Aceitos = 0;
    int Recusados = 0;

    bool Aplicada() const { return DtAplicacao.isValid(); }
    int SemResultado() const { return Movimentos - Aceitos - Recusados; }
};

struct TRemessaDetalhe {
    TRemessaResumo Resumo;
    QList<TRemessaArquivo> Arquivos;
    QList<TRemessaMovimento> Movimentos;
    QList<TRemessaSituacaoHistorico> Historico;
};

// The texts of the status letters.
namespace TRemessaTextos {
QString Situacao(const QString &letra); // "Gerada", "Enviada", "Processada"
QString SituacaoMovimento(const QString &letra); // "Aguardando", "Aceito", "Recusado"
QString TipoMovimento(const QString &letra); // "Inclusão", "Alteração", "Exclusão", "Vinculação"
} // namespace TRemessaTextos
