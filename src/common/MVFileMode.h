#pragma once

#include <QFileDevice>
#include <QString>

// The access rights of the files that hold a working set (working files,
// backups, copies): for the user alone (rw-------), unless the folder they
// go to says its group shares them, by the set-group-ID bit an administrator
// puts on a shared folder (chmod g+s): then the group may read and write
// them too (rw-rw----), and the files take the folder's group. Nobody else
// ever gets access: a working file holds the operator's whole network.
class MVFileMode
{
public:
    MVFileMode() = delete;

    static QFileDevice::Permissions NovoArquivo(const QString &folder);
    // Whether the folder is one whose group shares its files.
    static bool PastaCompartilhada(const QString &folder);
    // Sets the rights of a new file in folder on an open file (before it
    // gets its final name). False when the system refused.
    static bool Aplicar(QFileDevice &file, const QString &folder);
};
