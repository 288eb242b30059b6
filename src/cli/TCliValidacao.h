#pragma once

#include "engine/TValidaDadosRelatorio.h"

#include <QTemporaryFile>
#include <QTextStream>

class TCliContext;

// The movement validation as the command line runs it: on the competence in
// use, with the CNES register when it can be opened, progress on stderr.
//
// The rows are written to a temporary file as they are found, in the form
// they will be printed, so that the memory a run takes does not grow with
// the competence; a cancelled run drops them.
class TCliValidacao
{
public:
    enum class TFormato {
        Linhas, // kind, title, CNES, CNPJ/CPF, municipality, detail; tab separated
        Json    // the report of TValidaDadosRelatorio::ToJson
    };

    explicit TCliValidacao(TFormato formato = TFormato::Linhas);

    TValidaDadosRelatorio Executar(TCliContext &context);
    // The rows (Linhas) or the whole report (Json) of the last Executar.
    void Escrever(QTextStream &out, const TValidaDadosRelatorio &relatorio);

    static QString Linha(const TValidaDadosLinha &linha);

private:
    void Guardar(const TValidaDadosLinha &linha);
    void CopiarLinhas(QTextStream &out);

    TFormato FFormato;
    QTemporaryFile FLinhas;
    bool FPrimeira = true;
};
