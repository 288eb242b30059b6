#pragma once

#include "engine/TValidaDadosRelatorio.h"

#include <QTextStream>

class TCliContext;

// The movement validation as the command line runs it: on the competence in
// use, with the CNES register when it can be opened, progress on stderr.
class TCliValidacao
{
public:
    static TValidaDadosRelatorio Executar(TCliContext &context);
    // kind, title, CNES, CNPJ/CPF, municipality, detail; tab separated.
    static void ImprimirLinhas(QTextStream &out, const TValidaDadosRelatorio &relatorio);
};
