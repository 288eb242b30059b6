#pragma once

#include "TMVFWDownload.h"
#include "TMVFWSignature.h"

// Downloads a file and its detached signature (the same address + ".sig")
// and keeps the file only when the signature verifies against the maker's
// key; otherwise the file is deleted and the error says so.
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
