#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

// A fresh database file made from a template carried by the programs, in a
// temporary folder of its own, with an open QIBASE connection on it.
//
//   TTestDatabase db;                                  // working database
//   TTestDatabase cnes(TTestDatabase::TTemplate::Cnes); // CNES register
//   QSqlQuery q(db.Database());
//
// The connection has a unique name, speaks UTF-8 and is closed and removed,
// with the folder and the file, when the object is destroyed. Queries on it
// must be gone by then. Failures to copy or to connect throw
// std::runtime_error, which fails the test that made the object.
//
// The template has forced writes on, so every commit waits for the disk;
// test copies turn them off unless asked (TWrites::AsTemplate), which makes
// tests that commit statement by statement many times faster.
class TTestDatabase
{
public:
    enum class TTemplate { Working, Cnes };
    enum class TConnect { Yes, No };
    enum class TWrites { Unforced, AsTemplate };

    explicit TTestDatabase(TTemplate source = TTemplate::Working, TConnect connect = TConnect::Yes,
                           TWrites writes = TWrites::Unforced);
    ~TTestDatabase();
    TTestDatabase(const TTestDatabase &) = delete;
    TTestDatabase &operator=(const TTestDatabase &) = delete;

    QString Path() const { return FPath; }
    QString Folder() const { return FFolder.path(); }
    QString ConnectionName() const { return FConnectionName; }
    // The open connection (an invalid object when made with TConnect::No).
    QSqlDatabase Database() const;

    // Opens (again) the connection; Close() ends it so that other code can
    // work on the file alone. Both may be repeated.
    void Open();
    void Close();

    // Writes a byte copy of a template to target (replacing it) and makes it
    // writable. Throws std::runtime_error on failure.
    static void CopyTemplate(TTemplate source, const QString &target);
    static QString ResourcePath(TTemplate source);
    // Turns the file's forced writes on or off (the file must not be open
    // under another connection of this process).
    static void SetForcedWrites(const QString &path, bool on);
    // Options every test connection uses.
    static QString ConnectOptions() { return QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"); }
    static QString UserName() { return QStringLiteral("SYSDBA"); }

private:
    QTemporaryDir FFolder;
    QString FPath;
    QString FConnectionName;
};
