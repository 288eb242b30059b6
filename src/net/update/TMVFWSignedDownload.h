#pragma once

#include "TMVFWDownload.h"
#include "TMVFWSignature.h"

// Downloads a file and its detached signature (the same address + ".sig")
// and keeps the file (with its signature beside it, <target>.sig) only when
// the signature verifies against the maker's key; otherwise both are deleted
// and the error says so. A file already at the target is replaced.
class TMVFWSignedDownload
{
public:
    TMVFWSignedDownload(TMVFWDownload &download, const TMVFWSignature &signature)
        : FDownload(download)
        , FSignature(signature)
    {
    }

    // Raises "Ocorreu um erro durante o download: …" for a failed transfer
    // and, for a file that fails the check, the message of Refused().
    void Get(const QString &url, const QString &target);

    static QString Refused(const QString &fileName);

private:
    TMVFWDownload &FDownload;
    const TMVFWSignature &FSignature;
};
