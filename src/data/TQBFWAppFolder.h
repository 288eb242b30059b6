#pragma once

#include <QString>

class TQBFWAppLayout;

// The application folder: where the settings file, the default database,
// the CNES register and the utilities' log live. $LUMO_HOME when set; else
// the executable's folder when it is writable and the program is not an
// installed one (TQBFWAppLayout); else $XDG_DATA_HOME/lumo (by default
// ~/.local/share/lumo), so that each user of a machine has their own.
// Created when missing.
class TQBFWAppFolder
{
public:
    static QString Path();
    // Path() joined with a file name.
    static QString FilePath(const QString &fileName);
    // The rule above for a given layout, without creating anything.
    static QString Choose(const TQBFWAppLayout &layout);
    // $XDG_DATA_HOME/lumo, or ~/.local/share/lumo.
    static QString UserDataFolder();

    static constexpr const char *HomeVariable = "LUMO_HOME";
};
