#include "TMVChavesReservadas.h"

#include "EMVException.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {
void CheckIdentifier(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!identifier.match(name).hasMatch())
        throw EMVDatabaseError(QStringLiteral("Nome inválido no banco de dados: ") + name);
}

qint64 Valor(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next())
        throw EMVDatabaseError(QStringLiteral("Não foi possível reservar as chaves do movimento.\r\n")
                               + query.lastError().text());
    return query.value(0).toLongLong();
}
} // namespace

int TMVChavesReservadas::Reservar(const QString &generator, const QString &table, const QString &field, int count,
                                  const QSqlDatabase &db)
{
    CheckIdentifier(generator);
    CheckIdentifier(table);
    CheckIdentifier(field);
    const auto incremento = [&](qint64 passo) {
        return Valor(db, QStringLiteral("select gen_id(%1, %2) from rdb$database").arg(generator).arg(passo));
    };
    const qint64 maior = Valor(db, QStringLiteral("select coalesce(max(%1), 0) from %2").arg(field, table));
    // An increment owns the values between the generator's value before it
    // and the one it returns. The keys wanted follow both the largest key
    // and the generator; when nobody else moved the generator in between,
    // the increment owns exactly them, otherwise the next try does.
    for (;;) {
        const qint64 atual = incremento(0);
        const qint64 base = std::max(maior, atual);
        const qint64 ultima = incremento(base + count - atual);
        if (ultima == base + count)
            return static_cast<int>(base + 1);
    }
}
