#pragma once

#include <QString>

// Where the program finds what it carries, told from the executable's folder.
// Two layouts:
// - self-contained (the build tree, or a folder copied as a whole): the
//   engine folder "firebird" sits next to the executable;
// - installed (a package under /usr or any other prefix): the executable in
//   <prefix>/bin, the engine folder in <prefix>/lib/lumo/firebird and the
//   data (templates, schemas) in <prefix>/share/lumo.
// The lookups are relative, so an installation unpacked under another root
// finds its own files. An installed program never writes next to itself (its
// folder belongs to the system even when this user may write there, as root
// may): its application folder is the user's data folder.
class TQBFWAppLayout
{
public:
    explicit TQBFWAppLayout(const QString &executableFolder);
    // The layout of the running executable.
    static TQBFWAppLayout Current();

    QString ExecutableFolder() const { return FExecutableFolder; }
    bool IsInstalled() const;
    // The engine folder of the layout; next to the executable when neither
    // layout has one (the message about a missing folder names that place).
    QString EngineFolder() const;
    // <prefix>/share/lumo for an installation, <build>/share/lumo in the build tree.
    QString DataFolder() const;

    static constexpr const char *LocalEngineFolder = "firebird";
    static constexpr const char *InstalledEngineFolder = "../lib/lumo/firebird";
    static constexpr const char *RelativeDataFolder = "../share/lumo";

private:
    QString Under(const char *relative) const;
    static bool HasEngine(const QString &folder);

    QString FExecutableFolder;
};
