#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Compacts (backup and restore), repairs and backs up database files with
// the engine's own utilities, gbak and gfix (Debian's firebird3.0-utils,
// found on PATH; LUMO_GBAK / LUMO_GFIX name other programs). They run as
// child processes with an argument list (never a shell line), with FIREBIRD
// pointing at the product's engine folder and the administrator's
// credentials in ISC_USER / ISC_PASSWORD (never on the command line).
//
// The registry connection given to SetDBConnection is closed while a utility
// works on its file and reopened afterwards; a connection on another file
// stays connected throughout.
class TMVFWFBEFix
{
public:
    TMVFWFBEFix();
    ~TMVFWFBEFix();
    TMVFWFBEFix(const TMVFWFBEFix &) = delete;
    TMVFWFBEFix &operator=(const TMVFWFBEFix &) = delete;

    // A registry connection name ("default").
    void SetDBConnection(const QString &connectionName);

    // Backup to an intermediate file in the database's folder, restore into a
    // new file (page size 4096, verbose output to the log file) and put it in
    // the database's place only when both utilities succeeded; otherwise the
    // original file is left untouched and EMVDatabaseError is raised. The
    // intermediate files are deleted on every path.
    void Compactar(const QString &database);
    // gfix -mend -ignore on the file. Raises when gfix is missing.
    void Reparar(const QString &database);
    // gbak backup of source into target. Raises when gbak fails.
    void Backup(const QString &source, const QString &target);
    // The log file's text (up to five attempts, 5 s apart).
    QString GetLog();

    // Lines the utilities printed (backup, repair); the restore writes its
    // own to the log file.
    QStringList Log;
    // Called about every 500 ms while a utility runs (the GUI keeps its
    // window painted; the core never processes events itself).
    std::function<void()> OnWait;

    QString PastaRaiz() const { return FPastaRaiz; }
    QString GBak() const { return FGBak; }
    QString GFix() const { return FGFix; }
    QString NomeArquivoLog() const { return FNomeArquivoLog; }

    static QString FindUtility(const char *variable, const char *program);

private:
    // Exit code of the utility; -1 when it could not be started.
    int Run(const QString &program, const QStringList &arguments);
    bool IsOnConnectedFile(const QString &database) const;
    void Reconnect();
    QString IntermediateName(const QString &database, const QString &suffix) const;

    QString FConnectionName;
    QString FPastaRaiz;
    QString FGBak;
    QString FGFix;
    QString FNomeArquivoLog;
    int FLogAttemptPause = 5000;

    friend class TMVFWFBEFixTestAccess;
};
