#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Runs the real lumo-cli (next to the test binary) as a process, with its own
// application folder (LUMO_HOME) in a temporary directory.
class TCliRunner
{
public:
    struct TResult
    {
        int ExitCode = -1;
        QString Out;
        QString Err;
    };

    TCliRunner();
    TResult Run(const QStringList &arguments) const;
    QString Folder() const { return FHome.path(); }
    QString FilePath(const QString &name) const { return FHome.filePath(name); }

private:
    QTemporaryDir FHome;
};
