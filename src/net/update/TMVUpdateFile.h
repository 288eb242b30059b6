#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// One file of an update as the control file lists it.
struct TMVUpdateFile {
    QString Nome; // relative to the application folder ("lumo", "lib/x.so")
    QString Versao; // shown to the user; the choice is made by the digest
    QByteArray Sha256; // 32 raw bytes
    qint64 Tamanho = -1;
    QUrl Url; // absolute, http or https
    bool Executavel = false; // permissions of a file the folder does not have yet
};
