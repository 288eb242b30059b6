#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A real Firebird server on 127.0.0.1 for the tests, started by
// scripts/fbserver in a scratch folder of its own (its own configuration,
// security database and SYSDBA password) and stopped when the object goes.
// Databases live in Folder()/db; the server reaches them by their path.
class TFirebirdServer
{
public:
    TFirebirdServer();
    ~TFirebirdServer();
    TFirebirdServer(const TFirebirdServer &) = delete;
    TFirebirdServer &operator=(const TFirebirdServer &) = delete;

    // The server program and its configuration are installed.
    static bool Installed();
    bool Started() const { return FPort > 0; }
    QString Error() const { return FError; }

    int Port() const { return FPort; }
    QString Password() const { return FPassword; }
    QString Folder() const { return FDir.path(); }

    // "127.0.0.1/<port>:<path>", as lumo-cli --db and the settings take it.
    QString Address(const QString &path) const;
    // A fresh working file from the template under Folder()/db; its path.
    QString NewDatabase(const QString &name) const;

    // A connection of the test itself over the network (UTF-8); the caller
    // removes it with QSqlDatabase::removeDatabase after use.
    QSqlDatabase Connect(const QString &path, const QString &connectionName, const QString &user = QStringLiteral("SYSDBA"),
                         const QString &password = QString()) const;
    // Runs statements as SYSDBA in one transaction; throws std::runtime_error.
    void Execute(const QString &path, const QStringList &statements) const;
    // The first column of the first row of a query, as SYSDBA.
    QVariant Value(const QString &path, const QString &query) const;

    static QString ScriptPath();

private:
    QTemporaryDir FDir;
    int FPort = 0;
    QString FPassword;
    QString FError;
};
