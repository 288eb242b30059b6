#pragma once

#include "TPrestadorTmpBaseBLL.h"
#include "prestador/TPrestador.h"
#include "prestador/TPrestadorBLL.h"

#include <QStringList>

class IConsultasRegras;

// Judges a staged provider by the provider rules of an inclusion and moves
// staged values into a provider record.
class TPrestadorTmpBLL : public TPrestadorTmpBaseBLL
{
public:
    // operadoraAtual: the operator the import works for (the intermediary
    // Registro ANS may not be its own).
    explicit TPrestadorTmpBLL(const QString &operadoraAtual = QString());

    using TPrestadorTmpBaseBLL::IsValid;
    // The provider rules of an inclusion over the staged values; their alerts
    // become this object's (cleared first).
    bool IsValid(const TPrestadorTmpModel &Model);

    // Look-ups loaded by the import for the provider rules (borrowed;
    // nullptr goes back to one query per check).
    void SetConsultas(IConsultasRegras *consultas) { FRegras.SetConsultas(consultas); }

    // Every text empty, the ids 0 and the three dates empty.
    static void Clear(TPrestadorTmpModel &Model);
    // The staged values on a provider record (Prestador_ID, Operadora_ID and
    // the fields the staging has not are left as they are).
    static void CopiarParaPrestador(const TPrestadorTmpModel &Model, TPrestador &prestador);

    // Column names of a provider line ("P"), position by position.
    static QStringList GetLayoutImportacaoPrestador();

private:
    TPrestadorBLL FRegras;
};
