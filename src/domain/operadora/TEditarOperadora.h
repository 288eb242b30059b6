#pragma once

#include "TMVAlertList.h"
#include "TMVFWDBConnection.h"
#include "TOperadora.h"
#include "competencia/TOperadoraCompetencia.h"

// What the "Editar Operadora" screen does besides drawing: it loads the
// current operator and competence, checks the typed operator with the
// operator rules and saves the operator's name and CNPJ and the competence's
// three fee-exemption flags.
class TEditarOperadora
{
public:
    explicit TEditarOperadora(
        const QString &connectionName = QString::fromLatin1(TMVFWDBConnection::DefaultName));

    // False when the operator or that competence of it does not exist.
    bool Carregar(const QString &operadoraId, int operadoraCompetenciaId);

    TOperadora &Operadora() { return FOperadora; }
    TOperadoraCompetencia &Competencia() { return FCompetencia; }

    // The operator rules on the typed Registro ANS, CNPJ and name.
    bool IsValid();
    const TMVAlertList &GetAlertList() const { return FAlerts; }

    // The operator row, then the competence's flags, in one transaction.
    // When another user saved the operator's name or CNPJ, or those flags,
    // since Carregar (or the last save), or deleted either row, nothing is
    // written and EMVRegistroAlterado is raised.
    void Salvar();

private:
    QString FConnectionName;
    TOperadora FOperadora;
    TOperadoraCompetencia FCompetencia;
    // As read by Carregar or written by the last save.
    TOperadora FOperadoraLida;
    TOperadoraCompetencia FCompetenciaLida;
    TMVAlertList FAlerts;
};
