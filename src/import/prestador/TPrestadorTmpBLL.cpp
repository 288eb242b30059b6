/*
 * Checks a staged provider by copying its values into a temporary provider record and running the
 * register's own provider rules on it. The alerts those rules raise are gathered into this
 * object's list, which decides the result. The same rules object serves every call, so its alerts
 * are cleared each time.
 */
#include "TPrestadorTmpBLL.h"

#include "TMVApplication.h"

namespace
{

QString OperadoraOuAtual(const QString &operadora)
{
    // An operator given by the caller wins; the application variable is read only when none is
    // given.
    return operadora.isEmpty()
        ? TMVApplication::GetInstance().GetVarText(QStringLiteral("Operadora_ID"))
        : operadora;
}

} // namespace

TPrestadorTmpBLL::TPrestadorTmpBLL(const QString &operadoraAtual)
    : FRegras(OperadoraOuAtual(operadoraAtual))
{
}

bool TPrestadorTmpBLL::IsValid(const TPrestadorTmpModel &Model)
{
    FAlerts.Clear();
    TPrestador prestador;
    CopiarParaPrestador(Model, prestador);
    // The staging key serves as Prestador_ID for the check alone; the record is local and is
    // dropped on return.
    prestador.SetPrestador_ID(Model.PrestadorTMPID());
    // Without this, alerts left from the previous provider would be added to this one's and refuse
    // it too.
    FRegras.GetAlertList().Clear();
    FRegras.IsValid(prestador);
    FAlerts.AddAlertList(&FRegras.GetAlertList());
    // The verdict comes from the number of alerts collected, not from the value FRegras.IsValid
    // returns.
    return FAlerts.Count() == 0;
}

void TPrestadorTmpBLL::Clear(TPrestadorTmpModel &Model)
{
    Model = TPrestadorTmpModel();
    Model.SetDTContratualizacao(QDate());
    Model.SetDTInicioPrestServico(QDate());
    Model.SetDTUltimaAlteracao(QDate());
}

void TPrestadorTmpBLL::CopiarParaPrestador(const TPrestadorTmpModel &Model, TPrestador &prestador)
{
    prestador.SetCNES(Model.CNES());
    prestador.SetCNPJCPF(Model.CNPJCPF());
    prestador.SetRazaoSocial(Model.RazaoSocial());
    prestador.SetDtContratualizacao(Model.DTContratualizacao());
    prestador.SetDtInicioPrestServico(Model.DTInicioPrestServico());
    prestador.SetUrgenciaEmergencia(Model.UrgenciaEmergencia());
    prestador.SetDtUltimaAlteracao(Model.DTUltimaAlteracao());
    prestador.SetClassificacao_ID(Model.ClassificacaoID());
    prestador.SetRelacaoOperadora_ID(Model.RelacaoOperadoraID());
    prestador.SetTipoContratualizacao_ID(Model.TipoContratualizacaoID());
    prestador.SetDispServico_ID(Model.DispServicoID());
    prestador.SetMunicipio_ID(Model.MunicipioID());
    prestador.SetRegistroANSIntermediaria(Model.RegistroANSIntermediaria());
}

QStringList TPrestadorTmpBLL::GetLayoutImportacaoPrestador()
{
    // The order is the layout itself: position 0 is the record type, 1 the CNPJ/CPF and 12, the
    // last, UrgenciaEmergencia. Inserting a name in the middle shifts every position after it.
    return { QStringLiteral("TipoRegistro"), QStringLiteral("CNPJCPF"), QStringLiteral("CNES"),
        QStringLiteral("MunicipioID"), QStringLiteral("ClassificacaoID"),
        QStringLiteral("RazaoSocial"), QStringLiteral("RelacaoOperadoraID"),
        QStringLiteral("TipoContratualizacaoID"), QStringLiteral("RegistroANSIntermediaria"),
        QStringLiteral("DtContratualizacao"), QStringLiteral("DtInicioPrestServico"),
        QStringLiteral("DispServicoID"), QStringLiteral("UrgenciaEmergencia") };
}
