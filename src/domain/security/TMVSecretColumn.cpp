/*
 * Fits a protected password to the width the database catalogue declares for its column.
 * StoredForm and the limit quoted in the error message both rest on Length, which queries the
 * catalogue on every call and caches nothing.
 */
#include "TMVSecretColumn.h"

#include "EMVException.h"
#include "MVData.h"
#include "TMVSecretStore.h"

int TMVSecretColumn::Length(const QSqlDatabase &db) const
{
    auto query = MVData::CreateQuery(
        QStringLiteral("select f.rdb$character_length as Tamanho from rdb$relation_fields rf "
                       "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                       "where rf.rdb$relation_name = :pTabela and rf.rdb$field_name = :pColuna"),
        db);
    // Firebird keeps unquoted names in upper case in its catalogue, so both names are raised to
    // match.
    query->ParamByName(QStringLiteral("pTabela"), FTable.toUpper());
    query->ParamByName(QStringLiteral("pColuna"), FColumn.toUpper());
    query->Open();
    return query->Eof() ? 0 : query->AsInteger(QStringLiteral("Tamanho"));
}

int TMVSecretColumn::MaxPlainLength(const QSqlDatabase &db) const
{
    return TMVSecretStore::MaxPlainBytes(Length(db));
}

QString TMVSecretColumn::StoredForm(
    const TMVSecretStore &store, const QString &plain, const QSqlDatabase &db) const
{
    if (plain.isEmpty())
        return QString();
    // A column that is not found has length 0, so every non-empty value fails the fit and ends in
    // the exception below.
    const int length = Length(db);
    if (TMVSecretStore::Fits(plain, length))
        return store.Protect(plain);
    // Only marked text too long to be protected again gets here: 45 such characters would need
    // 103, so a column of 50 keeps them as they are.
    if (plain.startsWith(QLatin1String(TMVSecretStore::Marker)) && plain.size() <= length)
        return plain;
    throw EMVException(TooLongMessage(FColumn, db));
}

QString TMVSecretColumn::TooLongMessage(const QString &description, const QSqlDatabase &db) const
{
    return QStringLiteral(
        "A senha %1 informada é longa demais. Deve conter no máximo %2 caracteres.")
        .arg(description)
        .arg(MaxPlainLength(db));
}
