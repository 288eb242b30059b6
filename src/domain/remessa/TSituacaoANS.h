#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

// A provider's (or one of its plan links') situation with the regulator, as
// the filing history knows it: the last filed movement for the provider's
// key (CNPJ/CPF, CNES, municipality) within the operator, and for a plan
// the last one that carried that plan.
class TSituacaoANS
{
public:
    struct TSituacao {
        QString Resumo; // "Não enviado", "Gerado", "Aguardando resultado", "Aceito", "Recusado"
        QString Texto; // the sentence the user reads, with competence, batch and reason
    };

    explicit TSituacaoANS(const QSqlDatabase &db = QSqlDatabase());

    TSituacao Prestador(const QString &operadoraId, const QString &cnpjcpf, const QString &cnes,
                        int municipio) const;
    // One entry per plan given as type and code.
    QList<QPair<QString, TSituacao>> Planos(const QString &operadoraId, const QString &cnpjcpf, const QString &cnes,
                                            int municipio, const QList<QPair<QString, QString>> &planos) const;

    // A column expression for lists of PRESTADOR (alias `p`): the short
    // situation with its competence, "Não enviado" when never filed.
    static QString ExpressaoLista();

private:
    TSituacao Ler(const QString &sql, const QString &operadoraId, const QString &cnpjcpf, const QString &cnes,
                  int municipio, const QString &tipo = QString(), const QString &codigo = QString()) const;

    QSqlDatabase FDb;
};
