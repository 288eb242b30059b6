#pragma once

#include <QString>

class TCliContext;
class TQBFWImportaErro;

// How lumo-cli shows the problems of a file import: one line each on stderr,
// "Linha N: " then "Aviso: " for a warning, the message on one line.
class TCliImportaErros
{
public:
    static void Listar(TCliContext &context, const TQBFWImportaErro &erros);
    // A message of several lines on one console line.
    static QString UmaLinha(const QString &texto);
};
