#pragma once

#include <QString>

// The application folder: where the settings file, the default database,
// the CNES register and the utilities' log live. $LUMO_HOME when set; else
// the executable's folder when it is writable; else $XDG_DATA_HOME/lumo
// (by default ~/.local/share/lumo). Created when missing.
class TQBFWAppFolder
{
public:
    static QString Path();
    // Path() joined with a file name.
    static QString FilePath(const QString &fileName);

    static constexpr const char *HomeVariable = "LUMO_HOME";
};
