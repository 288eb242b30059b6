#pragma once

#include "TMVQuery.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QTime>

#include <memory>

class TMVEntityModel;
class TMVFieldList;
class TMVMemTable;
class QSqlRecord;
#include <QMetaObject>

// Query helpers of the whole program and the mapping between model objects,
// result rows and in-memory tables.
//
// A QSqlDatabase argument left invalid (the default) means the registry's
// default connection.
class MVData
{
public:
    // A query bound to the connection, prepared with the text when one is
    // given, and opened when asked.
    static std::unique_ptr<TMVQuery> CreateQuery(const QString &sql = QString(),
                                                 const QSqlDatabase &db = QSqlDatabase(), bool open = false);
    // Closes the query, replaces its text (double quotes outside single-quoted
    // literals become single quotes, see ReplaceDoubleQuotes) and opens it when
    // asked. Only for the program's own SQL text: values are always bound.
    static void PrepareQuery(TMVQuery &query, const QString &sql, bool open);
    static void CloseAndFree(std::unique_ptr<TMVQuery> &query);

    // The program's SQL may quote its few constant literals with double
    // quotes ("S"). Firebird dialect 3 reads double quotes as identifiers, so
    // they become single quotes; a double quote inside a single-quoted literal
    // is left alone. No identifier in this program is ever quoted.
    static QString ReplaceDoubleQuotes(const QString &sql);

    // Trimmed name, letter case ignored, among the connection's tables.
    static bool ExistTable(const QSqlDatabase &db, const QString &tableName);
    static bool ExistTable(const QString &tableName) { return ExistTable(QSqlDatabase(), tableName); }

    // "dd/MM/yyyy HH:mm:ss" as the engine sees the moment.
    static QString GetCurrentDateTime(const QSqlDatabase &db = QSqlDatabase());
    static QDate GetCurrentDate(const QSqlDatabase &db = QSqlDatabase());
    static QTime GetCurrentTime(const QSqlDatabase &db = QSqlDatabase());

    // Largest value of the field plus one (1 for an empty table). Table and
    // field names are program constants; anything but a plain identifier is
    // refused with EMVDatabaseError.
    static int GetNextId(const QString &tableName, const QString &fieldName,
                         const QSqlDatabase &db = QSqlDatabase(), bool enterprise = false);

    // Letters, digits, "_" and "$", starting with a letter.
    static bool IsIdentifier(const QString &name);
    static void CheckIdentifier(const QString &name);

    static QSqlDatabase Resolve(const QSqlDatabase &db);

    // --- Rows and objects --------------------------------------------------
    // Row -> object, for every property whose name is a column of the row
    // (letter case ignored): booleans from the text ("S", "SIM", "TRUE" in any
    // case are true), dates from a date value or from text ("yyyy-MM-dd" when
    // it holds "-", else "dd/MM/yyyy"; unreadable gives the empty date), NULL
    // as the kind's empty value. Other property types are left untouched.
    static void GetValuesFromDataset(const QSqlRecord &record, const QMetaObject &meta, void *gadget);
    static void GetValuesFromDataset(const QSqlRecord &record, TMVEntityModel &model);
    // Object -> row, for every property whose name is a column of the row:
    // booleans "S"/"N", the empty date as NULL.
    static void SetValuesToDataset(const QMetaObject &meta, const void *gadget, QSqlRecord &record);
    static void SetValuesToDataset(const TMVEntityModel &model, QSqlRecord &record);
    // Copies the values of same-named properties (letter case ignored).
    static void GetValuesFromObj(const QMetaObject &sourceMeta, const void *source, const QMetaObject &targetMeta,
                                 void *target);
    static void GetValuesFromObj(const TMVEntityModel &source, TMVEntityModel &target);

    // --- In-memory tables ----------------------------------------------------
    // Empties the table and gives it one column per field, named by the
    // field name in lower case (ftString: text of the field's length;
    // ftInteger; ftDecimal/ftFloat: floating point; ftDate; ftBoolean;
    // ftMemo: long text). Any other type, or an empty list, is refused with
    // EMVException.
    static void CreateTempTable(TMVMemTable &table, const TMVFieldList &fields);
    // A new table with the query's columns and a copy of every row left in it
    // (from the current one on).
    static std::unique_ptr<TMVMemTable> DatasetToTempTable(TMVQuery &query);
};
