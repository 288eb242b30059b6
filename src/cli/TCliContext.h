#pragma once

#include "TCliExit.h"

#include <QString>
#include <QTextStream>

class TMVAlertList;
class TMVConsoleObserver;

// What every command shares: the output streams (results on stdout, messages
// in Portuguese on stderr), the working file given by --db (or the one the
// settings remember, as the application does), the competence given by
// --competencia (or the one remembered in OPCAO) and the console progress.
class TCliContext
{
public:
    TCliContext(const QString &databaseFile, const QString &competencia);
    ~TCliContext();

    QTextStream &Out() { return FOut; }
    QTextStream &Err() { return FErr; }

    // The working file to use: --db, else the default one of the settings.
    QString DatabaseFile() const;
    // Opens the working file (connect, belonging test, upgrade) once; raises
    // EMVException with the system's message when it cannot.
    void OpenDatabase();
    // Sets the application variables of the competence in use (--competencia,
    // else the one remembered in OPCAO) and returns its key. Raises
    // EMVException when there is none or it does not exist.
    int SelectCompetencia();

    // Progress of long engines on stderr, when stderr is a terminal. (Ctrl+C
    // and the other termination signals stop the running engine through
    // TMVSignalWatch; see main.cpp.)
    TMVConsoleObserver &Observer();

    // Prints an alert list, one per line ("Erro: ..." / "Aviso: ..."), on stderr.
    void PrintAlerts(const TMVAlertList &alerts, const QString &linePrefix = QString());
    int Fail(const QString &message, int code = cliUsageError);

private:
    QString FDatabaseFile;
    QString FCompetencia;
    bool FDatabaseOpen = false;
    QTextStream FOut;
    QTextStream FErr;
    TMVConsoleObserver *FObserver = nullptr;
};
