#include "TMVRegistroLido.h"

#include "EMVRegistroAlterado.h"
#include "TMVEntityDescription.h"
#include "TMVExplicacaoFalha.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The row with that key; with `trava`, locked until the caller's
// transaction ends (a row another transaction holds is waited for).
// Prepared per run: a reused statement would keep reading an old snapshot.
bool Ler(TMVEntityModel &atual, const TMVEntityDescription &entidade, const QVariant &chave, const QSqlDatabase &db,
         bool trava)
{
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = :pWhereKey%3")
                            .arg(entidade.TableName, entidade.KeyColumn,
                                 trava ? QStringLiteral(" WITH LOCK") : QString());
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw EMVDatabaseError(QStringLiteral("Falha ao executar método.\r\n") + query.lastError().text()
                               + QStringLiteral("\r\n") + sql);
    query.bindValue(QStringLiteral(":pWhereKey"), TMVEntityDescription::ToDatabase(*entidade.Key(), chave));
    if (!query.exec())
        throw EMVDatabaseError(QStringLiteral("Falha ao executar método.\r\n") + query.lastError().text()
                               + QStringLiteral("\r\n") + sql);
    if (!query.next())
        return false;
    atual.GetValuesFromDataset(query.record());
    return true;
}

} // namespace

QStringList TMVRegistroLido::Diferencas(const TMVEntityModel &lido, const TMVEntityModel &atual,
                                        const QStringList &colunas)
{
    QStringList diferentes;
    for (const TMVEntityDescription::TColumn &coluna : TMVEntityDescription::Of(lido.EntityMetaObject()).Columns) {
        if (!colunas.isEmpty() && !colunas.contains(coluna.Name, Qt::CaseInsensitive))
            continue;
        // As the column stores them: two empty dates (invalid, day zero) are
        // the same NULL.
        const QVariant antes = TMVEntityDescription::ToDatabase(coluna, coluna.Property.readOnGadget(lido.Gadget()));
        const QVariant agora = TMVEntityDescription::ToDatabase(coluna, coluna.Property.readOnGadget(atual.Gadget()));
        if (antes.isNull() != agora.isNull() || (!antes.isNull() && antes != agora))
            diferentes << coluna.Name;
    }
    return diferentes;
}

void TMVRegistroLido::Conferir(const TMVEntityModel &lido, TMVEntityModel &atual, const QSqlDatabase &db,
                               const QStringList &colunas)
{
    const TMVEntityDescription &entidade = TMVEntityDescription::Of(lido.EntityMetaObject());
    if (!entidade.Key())
        throw EMVDatabaseError(QStringLiteral("Erro na conferência do registro. Não foi definido o nome do campo de "
                                              "Chave Primária."));
    const QVariant chave = entidade.Key()->Property.readOnGadget(lido.Gadget());
    if (!Ler(atual, entidade, chave, db, true)) {
        // The locked read also comes back empty when it waited for another
        // user's change of the row and that one committed: the row is there,
        // changed.
        if (Ler(atual, entidade, chave, db, false))
            throw EMVRegistroAlterado(TMVExplicacaoFalha::RegistroAlterado());
        throw EMVRegistroAlterado(TMVExplicacaoFalha::RegistroExcluido());
    }
    if (!Diferencas(lido, atual, colunas).isEmpty())
        throw EMVRegistroAlterado(TMVExplicacaoFalha::RegistroAlterado());
}
