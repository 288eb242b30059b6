/*
 * Ties a database transaction to an object's lifetime: the constructor begins it, Confirmar
 * commits it, and Desfazer or the destructor rolls it back while FAtiva is still true.
 */
#include "TMVTransacao.h"

#include "EMVException.h"
#include "MVEnvironment.h"

#include <QSqlError>

TMVTransacao::TMVTransacao(QSqlDatabase db, const QString &erroAoIniciar)
    : FDb(std::move(db))
{
    if (!FDb.transaction())
        throw EMVDatabaseError(erroAoIniciar + MVEnvironment::NewLine() + QStringLiteral("Error: ")
                               + FDb.lastError().text());
}

TMVTransacao::~TMVTransacao()
{
    if (FAtiva)
        FDb.rollback();
}

void TMVTransacao::Confirmar()
{
    // Cleared before the commit, so the destructor does not roll back again after the throw below.
    FAtiva = false;
    if (!FDb.commit()) {
        // Read before the rollback, which could replace the connection's last error.
        const QString motivo = FDb.lastError().text();
        FDb.rollback();
        throw EMVDatabaseError(QStringLiteral("Erro ao tentar salvar os dados no banco.")
                               + MVEnvironment::NewLine() + QStringLiteral("Error: ") + motivo);
    }
}

void TMVTransacao::Desfazer()
{
    if (FAtiva) {
        FAtiva = false;
        FDb.rollback();
    }
}
