/*
 * Fills a descriptor of the current operator and competence from four application variables.
 */
#include "TOPCP.h"

#include "TMVApplication.h"

namespace {
QString Variable(const char *name)
{
    const TMVApplication &application = TMVApplication::GetInstance();
    const QString key = QString::fromLatin1(name);
    // HasVar is asked first, so a variable that was not set gives an empty text without reaching
    // GetVarText.
    return application.HasVar(key) ? application.GetVarText(key) : QString();
}
} // namespace

void TOPCP::GetOPCPProjetoAtual(TOPCP &descriptor)
{
    descriptor.OperadoraID = Variable("Operadora_ID");
    descriptor.Competencia = Variable("Competencia");
    descriptor.RazaoSocial = Variable("nome_operadora");
    descriptor.CNPJ = Variable("cnpj_operadora");
}
