#pragma once

#include <QDateTime>
#include <QString>

// The header every listing prints on each page: the current operator, the
// current competence and the application. Built on demand from the working
// file; a look-up that finds no row leaves its fields empty.
class TcabecalhoRelatorio
{
public:
    QString nomeOperadora;
    QString registroANS;
    QString CNPJ;    // "##.###.###/####-##"
    QString periodo; // "2024/01 Lote: 01"
    QString NomeAplicativo;
    QString VersaoAplicativo;
    QDateTime DataHoraImpressao;

    // For the application variables "Operadora_ID" and "OperadoraCompetencia_ID".
    static TcabecalhoRelatorio Carregar();
    static TcabecalhoRelatorio Carregar(const QString &operadoraId, int operadoraCompetenciaId);

    // The header variables of the templates, as printed.
    QString lblRegistroANS() const { return QStringLiteral("Registro ANS: ") + registroANS; }
    QString lblCNPJ() const { return QStringLiteral("CNPJ: ") + CNPJ; }
    QString lblPeriodo() const { return QStringLiteral("Competência: ") + periodo; }
    QString lblVersao() const { return QStringLiteral("Versâo: ") + VersaoAplicativo; }
    QString lblDataHora() const;
};
