#pragma once

#include <QString>
#include <QStringList>

// The file the program was started with: a double click in the file manager
// gives it as the first parameter. A working file is the database to open,
// as the first parameter always was; a backup is no database, it is offered
// to "Restaurar Backup" once the last working file is open.
class TLumoFileArgument
{
public:
    enum class TKind
    {
        None,
        WorkingFile,
        Backup,
    };

    // The first parameter (the command line without the program path).
    static TLumoFileArgument FromParameters(const QStringList &parameters);
    static TLumoFileArgument FromFile(const QString &file);

    TKind Kind() const { return FKind; }
    // Absolute; empty for None.
    QString Path() const { return FPath; }
    // The parameters the start-up reads for its database: all of them, but
    // none when the first is a backup (the last working file opens then).
    static QStringList DatabaseParameters(const QStringList &parameters);

private:
    TKind FKind = TKind::None;
    QString FPath;
};
