#pragma once

#include "TQBFWOutcome.h"

#include <QString>

// File operations on the open database file.
class TBD
{
public:
    // Copies the open file ("nome_banco_dados") to the chosen path and gives
    // the copy's path in novoCaminho. A chosen name equal to the open file's
    // name (folder, blanks and letter case ignored) is refused; a name
    // without extension gets the open file's. An existing target is replaced
    // in one step, so a failed copy leaves it as it was.
    static TQBFWOutcome SalvarComo(const QString &chosenPath, QString &novoCaminho);
};
