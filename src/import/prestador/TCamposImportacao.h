#pragma once

#include "TMVFieldList.h"
#include "text/TTextFieldDef.h"

// The checks of a text-file column taken from a model's field description:
// kind, length, digits only, required and whether a longer text is cut.
class TCamposImportacao
{
public:
    TCamposImportacao() = delete;

    static TTextField DoCampo(const TMVField &field);
    static TTextFieldDef DaLista(const TMVFieldList &fields);
};
