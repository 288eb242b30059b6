#pragma once

#include <QString>

// The engine folder of the embedded Firebird: the product's own firebird.conf
// (ServerMode = SuperClassic, so that a second process can open a file that is
// already open) next to links to the system's plugins, character sets and
// messages. Firebird reads its configuration from the folder named by the
// FIREBIRD environment variable the first time a connection is attached, so
// ApplyEnvironment() must run before that (the connection registry does it
// when it is created).
//
// The folder is, in order of precedence: the one given to SetFolder(), the
// LUMO_FIREBIRD environment variable, the engine folder of the program's
// layout (TQBFWAppLayout: next to the executable, or <prefix>/lib/lumo/firebird
// for an installed program).
class TMVFWFBEngine
{
public:
    static QString DefaultFolder();
    static QString Folder();
    // Empty text goes back to the environment variable or the default.
    static void SetFolder(const QString &folder);

    static bool FolderExists();
    // Raises EMVDatabaseError "Não foi possível localizar a pasta de
    // configuração do banco de dados." when the folder or its firebird.conf
    // is missing.
    static void CheckFolder();
    static QString MissingFolderMessage(const QString &folder);

    // Points FIREBIRD at the folder when it exists; otherwise leaves the
    // environment alone (CheckFolder reports the problem when a database is
    // registered).
    static void ApplyEnvironment();
    // Chooses and checks the engine's lock folder (TMVFWFBLockFolder).
    static void ApplyLockFolder();
    // The version of the engine's client library ("LI-V3.0.11.33703 Firebird 3.0").
    static QString ClientVersion();

    static constexpr const char *FolderVariable = "LUMO_FIREBIRD";
};
