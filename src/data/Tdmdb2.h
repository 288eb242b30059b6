#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TMVDBUpdate;

// The main data module: brings an opened database file of this application
// up to the current schema (DatabaseUpdate) and the CNES register file up to
// its own (CNESDatabaseUpdate). Every step whose version is above the file's
// recorded one runs, in order, and records its version right after, so an
// interrupted upgrade resumes at the next step on the next open.
//
// Versions compare as text (ordinal); a recorded version with fewer than
// three "." gets ".0" appended first (an empty one becomes ".0", below every
// step).
class Tdmdb2
{
public:
    static constexpr const char *CurrentVersion = "1.7.0.1";
    static constexpr const char *CnesConnectionName = "cnes";

    // upToVersion: stop after the step of that version (tests and tools that
    // need an intermediate file); empty runs every step. Raises when a
    // statement that is not ignored fails; the steps done so far stay done.
    void DatabaseUpdate(const QString &upToVersion = QString());
    // Only when the CNES register file can be attached: the registry's "cnes"
    // connection when it is registered, else "MERIDOV-CNES.FDB" in the
    // application folder.
    void CNESDatabaseUpdate();

    // The versions of the steps the last DatabaseUpdate ran.
    const QStringList &ExecutedSteps() const { return FExecutedSteps; }

    static QString NormalizeVersion(const QString &version);
    // Deletes the leftovers of the old self-update in the application folder.
    static void ExcluirArquivosTemporariosAtualizacao();
    // Receives the error window's text when a script fails during an upgrade
    // (the GUI shows it; left empty, the text goes to the executor's alerts).
    std::function<void(const QString &)> OnScriptError;

private:
    struct TStep
    {
        const char *Version;
        std::function<void(TMVDBUpdate &)> Run;
    };
    static QList<TStep> Steps();
    static void InsertMissingMunicipalities(TMVDBUpdate &update);
    static void RebuildMovimentoForeignKeys(TMVDBUpdate &update);
    static void ExecutarScriptDoModelo(TMVDBUpdate &update, const QString &script);
    // Raises EMVDatabaseError when the server's user may not run the upgrade.
    static void CheckUpgradeRights();

    QStringList FExecutedSteps;
};
