#pragma once

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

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
    // Starts the program without waiting, for runs side by side; Wait()
    // collects its result.
    std::unique_ptr<QProcess> Start(const QStringList &arguments) const;
    static TResult Wait(QProcess &process);

    QString Folder() const { return FHome.path(); }
    QString FilePath(const QString &name) const { return FHome.filePath(name); }

    // Another application folder than the temporary one (which stays the
    // runner's scratch folder), and variables set for every run (LC_ALL ...):
    // a value, or unset when empty.
    void SetHome(const QString &home) { FHomeOverride = home; }
    void SetVariable(const QString &name, const QString &value) { FVariables.insert(name, value); }

private:
    QProcessEnvironment Environment() const;

    QTemporaryDir FHome;
    QMap<QString, QString> FVariables;
    QString FHomeOverride;
};
