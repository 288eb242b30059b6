#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

// Inserts rows into one table in batches, inside the caller's transaction:
// each statement is an EXECUTE BLOCK of several inserts, prepared once for a
// whole batch, so that a working file on a server is written with one round
// trip per batch rather than per row, and an embedded file with a fraction of
// the statement executions. Gravar() writes what is still pending and must be
// called before the transaction commits (and before rows of another table
// that refer to these are written).
//
// The block's parameters take the columns' own types, so a value too long is
// refused as a plain insert would refuse it. Failures raise EMVDatabaseError:
// mensagemErro followed by the engine's text.
class TMVInsercaoEmLote
{
public:
    TMVInsercaoEmLote(const QSqlDatabase &db, const QString &tabela, const QStringList &colunas, int linhasPorLote,
                      const QString &mensagemErro);
    ~TMVInsercaoEmLote();
    TMVInsercaoEmLote(const TMVInsercaoEmLote &) = delete;
    TMVInsercaoEmLote &operator=(const TMVInsercaoEmLote &) = delete;

    // One row, its values in the order of the columns.
    void Adicionar(const QList<QVariant> &linha);
    void Gravar();

    // EXECUTE BLOCK (p0_0 TYPE OF COLUMN T.C0 = ?, ...) AS BEGIN INSERT INTO T
    // (...) VALUES (:p0_0, ...); ... END
    static QString Bloco(const QString &tabela, const QStringList &colunas, int linhas);

private:
    void Preparar(QSqlQuery &query, int linhas) const;

    QSqlDatabase FDb;
    QString FTabela;
    QStringList FColunas;
    int FLinhasPorLote = 0;
    QString FMensagemErro;
    QList<QVariant> FValores;
    std::unique_ptr<QSqlQuery> FCheio; // prepared for a whole batch
};
