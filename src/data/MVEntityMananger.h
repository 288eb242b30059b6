#pragma once

#include "TEntityProperties.h"
#include "TMVEntityModel.h"

#include <QMetaObject>
#include <QSqlDatabase>
#include <QVariant>

// The generic operations behind every entity's data-access class. Each one
// reads the model class's description (TMVEntityDescription, built once per
// class) and runs a statement whose text depends only on the class; values
// travel as bound parameters (":p" + column name). Each statement text is
// prepared once per connection and reused (TMVStatementCache).
//
// Booleans are stored "S"/"N"; an empty date is left out of an INSERT (so the
// column takes its default) and written as NULL by an UPDATE.
//
// Failures raise EMVDatabaseError "Falha ao executar método." + line break +
// the engine's message + line break + the statement; a class without a key
// raises the "Não foi definido o nome do campo de Chave Primária" messages.
// An invalid QSqlDatabase means the registry's default connection.
class MVEntityMananger
{
public:
    static TEntityProperties GetEntityProperties(const TMVEntityModel &model);

    static bool Insert(const TMVEntityModel &model, const QSqlDatabase &db = QSqlDatabase());
    static bool Update(const TMVEntityModel &model, const QSqlDatabase &db = QSqlDatabase());
    static bool InsertOrUpdate(const TMVEntityModel &model, const QSqlDatabase &db = QSqlDatabase());
    static bool Delete(const QMetaObject &meta, const QVariant &key, const QSqlDatabase &db = QSqlDatabase());
    static bool DeleteAll(const QMetaObject &meta, const QSqlDatabase &db = QSqlDatabase());
    static bool IsEmpty(const QMetaObject &meta, const QSqlDatabase &db = QSqlDatabase());
    static int RecordCount(const QMetaObject &meta, const QSqlDatabase &db = QSqlDatabase());
    static bool Exists(const QMetaObject &meta, const QVariant &key, const QSqlDatabase &db = QSqlDatabase());
    // Fills the model from the row whose key equals the model's own key.
    static void Find(TMVEntityModel &model, const QSqlDatabase &db = QSqlDatabase());
    // Fills the model from the row with that key (a null key: the model's
    // own). False, and the model untouched, when no row matches or the key is
    // an empty text.
    static bool Find(TMVEntityModel &model, const QVariant &key, const QSqlDatabase &db = QSqlDatabase());
};
