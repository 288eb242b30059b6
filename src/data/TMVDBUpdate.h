#pragma once

#include "TMVAlertList.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

// Runs the statements of the schema upgrade on a connection of its own: a
// copy (file, user, options) of the connection it is given, by default the
// registry's default connection, attached at creation and detached when the
// executor goes away.
//
// ErrorIgnore: once set by ExecuteCommand(…, true) it stays set for later
// calls of the same executor, and failing statements are then swallowed.
class TMVDBUpdate
{
public:
    TMVDBUpdate();
    TMVDBUpdate(const QSqlDatabase &connection, bool errorIgnore);
    ~TMVDBUpdate();
    TMVDBUpdate(const TMVDBUpdate &) = delete;
    TMVDBUpdate &operator=(const TMVDBUpdate &) = delete;

    // Never fail: an unreadable DBINFO gives the empty text. Both create the
    // table when it is missing.
    QString GetDBVersion();
    QString GetAppKey();
    bool UpdateDBVersion(const QString &version);
    bool UpdateAPPKey(const QString &key);
    void CreateTableDBInfo();
    bool ExistTableDBInfo();

    // One statement. Errors are swallowed when ErrorIgnore is (now) true,
    // otherwise raised as "Erro ao tentar executar o Comando SQL " + two line
    // breaks + kind + line break + message.
    bool ExecuteCommand(const QString &command, bool errorIgnore);
    // Statements separated by ";" in one transaction. A failure stops the
    // script, is handed to OnScriptError (the error window of the GUI; by
    // default it is added to the alert list), rolls the transaction back and,
    // unless ErrorIgnore, is raised with the script text.
    bool ExecuteScript(const QString &script);
    // The same with bound values (":pName" → value) for every statement.
    bool ExecuteScript(const QString &script, const QList<QPair<QString, QVariant>> &values);

    TMVAlertList &GetAlertList() { return FAlertList; }
    bool ErrorIgnore() const { return FErrorIgnore; }
    QSqlDatabase Connection() const;

    std::function<void(const QString &errorText)> OnScriptError;

    // Statements of a script: split at ";" outside quoted text, blanks dropped.
    static QStringList SplitScript(const QString &script);

private:
    QString FConnectionName;
    TMVAlertList FAlertList;
    bool FErrorIgnore = false;
};
