#pragma once

#include <QString>

class QWidget;

// "CNES...": the national CNES consultation page of an establishment in the
// user's browser (the address is a setting, see TLUMOEnderecos). Without a
// code the user is asked for one first.
class TCNESPaginaDatasus
{
public:
    TCNESPaginaDatasus() = delete;

    // False when there is no code to look up or the browser could not be
    // started (the user is told either way).
    static bool Abrir(QWidget *parent, const QString &cnes);
};
