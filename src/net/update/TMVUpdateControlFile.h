#pragma once

#include "TMVUpdateFile.h"

#include <QList>
#include <QString>
#include <QUrl>

// The update's control file ("<id>_update.inf"), signed by the maker. Lines
// "key=value"; "[arquivo]" opens the entry of one file, whose lines are
//   localversion =<name relative to the application folder>
//   sha256=<64 hexadecimal digits>
//   tamanho=<bytes>
//   url=<address, absolute or relative to the control file's>
//   versao=<text shown>            (optional)
//   executavel=S                   (optional: a new file is made executable)
// Before the first entry, "versao=" is the version the update brings.
// Empty lines and lines starting with ";" or "#" are ignored, and so are
// unknown keys.
class TMVUpdateControlFile
{
public:
    // Raises EMVException ("O arquivo de controle da atualização é inválido: …")
    // for a missing or malformed field, a name that leaves the application
    // folder, a name listed twice or an address that is not http(s).
    static TMVUpdateControlFile Parse(const QString &text, const QUrl &controlUrl);

    // A name that stays inside the folder it is relative to: not empty, not
    // absolute, no "." or ".." part, no backslash, no control character.
    static bool NomeSeguro(const QString &nome);

    QString Versao() const { return FVersao; }
    const QList<TMVUpdateFile> &Arquivos() const { return FArquivos; }

private:
    QString FVersao;
    QList<TMVUpdateFile> FArquivos;
};
