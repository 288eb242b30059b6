#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What the fault tests share: the product's programs run as processes with an
// application folder of the test's own, a working file ready for imports (an
// operator, a competence selected), files of exclusion movements of any
// length, and the checks of a working file from outside (rows, gfix).
class TSafetyKit
{
public:
    struct TRun
    {
        int ExitCode = -1; // -1: crashed or did not end
        QString Out;
        QString Err;
        qint64 ElapsedMs = 0;
    };

    TSafetyKit();

    QString Folder() const { return FHome.path(); }
    QString FilePath(const QString &name) const { return FHome.filePath(name); }
    QProcessEnvironment Environment() const;

    // lumo-cli with the arguments, to its end.
    TRun Cli(const QStringList &arguments) const;
    // lumo-cli started, not waited for.
    void StartCli(QProcess &process, const QStringList &arguments) const;
    static TRun Finish(QProcess &process, qint64 startedAtMs, int timeoutMs = 600000);

    // A working file made by lumo-cli criar-banco, with an operator and a
    // competence selected.
    QString MakeWorkingFile(const QString &name) const;
    // "E" lines (exclusions, valid CNPJ, Sao Paulo) numbered from first.
    QString WriteExclusions(const QString &name, int count, int first = 0) const;

    // One number from the file, read on a connection of the test's own.
    static int Scalar(const QString &database, const QString &sql);
    static int Movements(const QString &database) { return Scalar(database, QStringLiteral("select count(*) from MOVIMENTO")); }
    // gfix -v -full on the file; empty text means it found nothing at all.
    static TRun Gfix(const QString &database);
    // The lines of gfix's report that tell of damage: every count of errors
    // above zero and any line it does not know. Its warnings are left out:
    // they are the engine's hints of how full a page is, kept lazily and
    // mended by the engine itself, and an image of a file taken while
    // another process writes may catch one between a page and its hint.
    static QStringList GfixDamage(const QString &report);

    static QString Program(const QString &name);
    static QString Cnpj(qint64 number);

private:
    QTemporaryDir FHome;
};
