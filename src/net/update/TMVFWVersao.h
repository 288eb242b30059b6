#pragma once

#include <QString>

// Comparison of dotted version texts ("1.0.60.0").
class TMVFWVersao
{
public:
    TMVFWVersao() = delete;

    // Whether the server's version is newer than the local one: position by
    // position of the local version, the first difference decides; all
    // equal is not newer. Raises EMVException for a field that is no number
    // or a server version that ends first while equal so far.
    static bool IsNewer(const QString &local, const QString &server);
};
