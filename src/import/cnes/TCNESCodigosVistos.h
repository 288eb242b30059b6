#pragma once

#include <QSet>
#include <QString>

#include <vector>

// The CNES codes already taken from the update file. Codes are seven digits
// almost always; those are kept as one bit each in a table of ten million
// (1.2 MB, nothing allocated per code), any other text in a set.
class TCNESCodigosVistos
{
public:
    // True when the code was new (and is now taken), false when seen before.
    bool Registrar(const QString &codigo);
    bool Contem(const QString &codigo) const;
    void Limpar();

private:
    static int Indice(const QString &codigo); // -1 when not seven digits

    std::vector<bool> FSeteDigitos;
    QSet<QString> FOutros;
};
