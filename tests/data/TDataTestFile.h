#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A scratch folder with Firebird files made by isql-fb (the engine's own tool,
// a second process), for tests that need a file with a chosen structure.
class TDataTestFile
{
public:
    TDataTestFile();

    QString Folder() const { return FDir.path(); }
    QString Path(const QString &name) const;

    // Creates an empty UTF8 database and runs the statements (each ends with
    // ";"). Returns the file's path; fails the calling test on error.
    QString CreateDatabase(const QString &name, const QString &statements = QString());

    // Runs isql-fb on an existing file; returns its standard output and
    // error together.
    static QString RunIsql(const QString &databasePath, const QString &input, int *exitCode = nullptr);

    // Opens the file on the registry's default connection (TQBFWAppDBConnector).
    static void OpenDefault(const QString &databasePath);

private:
    QTemporaryDir FDir;
};
