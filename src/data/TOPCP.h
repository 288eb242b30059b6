#pragma once

#include <QString>

// The current operator and competence as the backup screens describe them
// (TQBFWLib.GetOPCPProjetoAtual of the product family). TQBFWLib lives in
// lumo_validators, below the data layer, so the operation is here:
//   TOPCP atual; TOPCP::GetOPCPProjetoAtual(atual);
struct TOPCP
{
    QString OperadoraID;
    QString Competencia;
    QString RazaoSocial;
    QString CNPJ;

    // From the application variables "Operadora_ID", "Competencia",
    // "nome_operadora" and "cnpj_operadora"; a variable never set gives an
    // empty text.
    static void GetOPCPProjetoAtual(TOPCP &descriptor);
};
