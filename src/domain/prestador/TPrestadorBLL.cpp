#include "TPrestadorBLL.h"

#include "MVDate.h"
#include "MVString.h"
#include "MVValid.h"
#include "TMVApplication.h"
#include "TMunicipioBLL.h"
#include "TQBFWLib.h"
#include "lib/IConsultasRegras.h"

namespace {

bool Informado(const QString &value)
{
    return !MVString::Empty(value);
}

// The comparison is exact and case-sensitive: "p" does not match "P", and an empty value matches
// none of the codes used here.
bool UmDe(const QString &value, std::initializer_list<const char *> codes)
{
    for (const char *code : codes)
        if (value == QLatin1String(code))
            return true;
    return false;
}

} // namespace

bool TPrestadorBLL::IsValid(const TPrestador &Entity)
{
    return IsValid(Entity, QStringLiteral("I"));
}

// Runs all the checks even after one fails, so the caller gets the full list at once. A lower-case
// "a" also counts as an alteration.
bool TPrestadorBLL::IsValid(const TPrestador &Entity, const QString &TipoMovimento)
{
    // An alteration carries only what changes: its rules look at informed fields.
    const bool todos = TipoMovimento.toUpper() != QLatin1String("A");
    ValidarClassificacao(Entity, todos);
    ValidarMunicipio(Entity, todos);
    ValidarRazaoSocial(Entity, todos);
    ValidarRelacaoOperadora(Entity, todos);
    ValidarIntermediaria(Entity);
    ValidarDatas(Entity, todos);
    ValidarDisponibilidadeUrgencia(Entity, todos);
    ValidarIdentificacao(Entity, todos);
    return FAlerts.Count() == 0;
}

// The flag decides, not the text, so an operator given to the constructor is used whatever its
// value.
QString TPrestadorBLL::OperadoraAtual() const
{
    if (FTemOperadora)
        return FOperadoraAtual;
    return TMVApplication::GetInstance().GetVarText(QStringLiteral("Operadora_ID"));
}

// On an inclusion an empty classification is not among the codes and raises the alert.
void TPrestadorBLL::ValidarClassificacao(const TPrestador &e, bool todos)
{
    const QString classificacao = e.Classificacao_ID();
    if ((todos || Informado(classificacao)) && !UmDe(classificacao, {"1", "2", "3"}))
        FAlerts.AddAlert(QStringLiteral("Classificação inválida, valores aceitos 1, 2 ou 3, informado: ") + classificacao);
}

// On an inclusion 0 is looked up like any other code. On an alteration 0 means not carried, and
// the && stops before the look-up, so no query runs.
void TPrestadorBLL::ValidarMunicipio(const TPrestador &e, bool todos)
{
    if ((todos || e.Municipio_ID() != 0)
        && !(FConsultas ? FConsultas->MunicipioExiste(e.Municipio_ID()) : TMunicipioBLL().Exists(e.Municipio_ID())))
        FAlerts.AddAlert(QStringLiteral("Código Município inválido. Informado: ") + QString::number(e.Municipio_ID()));
}

// The length of CNPJCPF picks the name check. With any other length, or none, the name is tested
// only for presence here; ValidarIdentificacao reports a wrong length.
void TPrestadorBLL::ValidarRazaoSocial(const TPrestador &e, bool todos)
{
    const QString razao = e.RazaoSocial();
    if (!todos && !Informado(razao))
        return;
    if (!Informado(razao)) {
        FAlerts.AddAlert(QStringLiteral("Razão social não informada: Obrigatório."));
        return;
    }
    // A person (CPF) needs two words; a company (CNPJ) the full name check.
    if (e.CNPJCPF().size() == 11 && !MVValid::ValidSimpleName(razao))
        FAlerts.AddAlert(MVValid::GetErrors());
    else if (e.CNPJCPF().size() == 14 && !MVValid::ValidRazaoSocial(razao, true))
        FAlerts.AddAlert(MVValid::GetErrors());
}

// The contract type is judged only for C and P, so an empty relation on an inclusion gives just
// the first alert. C with an empty type raises the second, P with type D the third.
void TPrestadorBLL::ValidarRelacaoOperadora(const TPrestador &e, bool todos)
{
    const QString relacao = e.RelacaoOperadora_ID();
    const QString tipo = e.TipoContratualizacao_ID();
    const bool aplica = todos || Informado(relacao);
    if (aplica && !UmDe(relacao, {"P", "C"}))
        FAlerts.AddAlert(QStringLiteral("Relação Operadora inválido, são aceitos os valores P para Próprio e C para "
                                        "Contratualizado. Informado: ")
                         + relacao);
    if (aplica && relacao == QLatin1String("C") && !UmDe(tipo, {"D", "I"}))
        FAlerts.AddAlert(QStringLiteral("Tipo Contratualização. Obrigatório preenchimento quando a Relação da "
                                        "Operadora for C (Contratualizado), deve conter os valores D ou I, foi "
                                        "informado: ")
                         + tipo);
    if (relacao == QLatin1String("P") && Informado(tipo))
        FAlerts.AddAlert(QStringLiteral("Tipo Contratualização. Não deve ser preenchido quando a Relação da Operadora "
                                        "for P (Próprio)"));
}

void TPrestadorBLL::ValidarIntermediaria(const TPrestador &e)
{
    const QString relacao = e.RelacaoOperadora_ID();
    const QString tipo = e.TipoContratualizacao_ID();
    const QString registro = e.RegistroANSIntermediaria();
    if (relacao == QLatin1String("C") && tipo == QLatin1String("I")) {
        if (!Informado(registro)) {
            FAlerts.AddAlert(QStringLiteral("Registro ANS Intermediária. Obrigatório quando Relação Operadora igual a C "
                                            "(Contratualizado) e tipo de Contratualização igual a I (Indireto)"));
        } else {
            // The two tests are independent, so one registration can raise both alerts.
            if (registro == OperadoraAtual())
                FAlerts.AddAlert(QStringLiteral("Registro ANS Intermediária não pode ser o mesmo da operadora ativa: ")
                                 + registro);
            if (!TQBFWLib::RegistroANSValidar(registro))
                FAlerts.AddAlert(QStringLiteral("Registro ANS Intermediária é inválido: ") + registro);
        }
    }
    if ((relacao == QLatin1String("P") || tipo == QLatin1String("D")) && Informado(registro))
        FAlerts.AddAlert(QStringLiteral("Registro ANS Intermediária. Não permitido quando Relação Operadora igual P "
                                        "(Próprio) ou Tipo Contratualização igual D (Direto)"));
}

void TPrestadorBLL::ValidarDatas(const TPrestador &e, bool todos)
{
    const QString relacao = e.RelacaoOperadora_ID();
    const QString classificacao = e.Classificacao_ID();
    const QDate contrato = e.DtContratualizacao();
    const QDate inicio = e.DtInicioPrestServico();
    const bool semContrato = MVDate::Empty(contrato);
    const bool semInicio = MVDate::Empty(inicio);

    if (relacao == QLatin1String("P") && !semContrato)
        FAlerts.AddAlert(QStringLiteral("Data Contratualização não permitida quando Relação Operadora igual a P "
                                        "(Próprio), valor informado: ")
                         + MVDate::ToString(contrato));
    if (relacao == QLatin1String("C")) {
        // An empty contract date counts as before the limits.
        if (classificacao == QLatin1String("1") && (semContrato || contrato <= QDate(2003, 7, 7)))
            FAlerts.AddAlert(QStringLiteral("Quando a classificação for 1 (Assistência Hospitalar), a data de "
                                            "contratualização deve ser superior a 07/07/2003."));
        if (UmDe(classificacao, {"2", "3"}) && (semContrato || contrato <= QDate(2003, 12, 1)))
            FAlerts.AddAlert(QStringLiteral("Data Contratualização. Quando a classificação for 2 (Serviços de Alta "
                                            "Complexidade) ou 3 (Demais Estabelecimentos), a data de "
                                            "contratualização deve ser superior a 01/12/2003."));
    }
    if (todos && semInicio)
        FAlerts.AddAlert(QStringLiteral("Data Início Prestação Serviço. Obrigatório o preenchimento."));
    // An empty QDate compares as earlier than a valid one, so without these tests a missing start
    // would be reported as preceding the contract.
    if (!semContrato && !semInicio && inicio < contrato)
        FAlerts.AddAlert(QStringLiteral("A Data Contratualização ") + MVDate::ToString(contrato)
                         + QStringLiteral(" deve ser menor que a Data de Início Prestação de Serviços ")
                         + MVDate::ToString(inicio));
}

// Each field is judged on its own: an alteration that carries only an urgency of "X" gets one
// alert, and the missing availability is passed over.
void TPrestadorBLL::ValidarDisponibilidadeUrgencia(const TPrestador &e, bool todos)
{
    const QString disponibilidade = e.DispServico_ID();
    if ((todos || Informado(disponibilidade)) && !UmDe(disponibilidade, {"T", "P"}))
        FAlerts.AddAlert(QStringLiteral("Disponibilidade Serviço inválida, valores aceitos T (Total) P (Parcial). "
                                        "Informado: ")
                         + disponibilidade);
    const QString urgencia = e.UrgenciaEmergencia();
    if ((todos || Informado(urgencia)) && !UmDe(urgencia, {"S", "N"}))
        FAlerts.AddAlert(QStringLiteral("Urgência Emergência inválida, Valores aceitos S (Sim) N (Não). Informado: ")
                         + urgencia);
}

// On an inclusion one of the two identifiers is enough; an alteration may carry neither.
void TPrestadorBLL::ValidarIdentificacao(const TPrestador &e, bool todos)
{
    const QString cnpjcpf = e.CNPJCPF();
    const QString cnes = e.CNES();
    if (todos && !Informado(cnpjcpf) && !Informado(cnes))
        FAlerts.AddAlert(QStringLiteral("O campo CNPJ/CPF ou o campo CNES deve ser preenchido para a identificação "
                                        "do prestador"));
    // The length counts every character, so the value must come without separators. With 12
    // characters only the length alert is raised, and neither ValidCPF nor ValidCNPJ is called.
    if (Informado(cnpjcpf)) {
        if (cnpjcpf.size() != 11 && cnpjcpf.size() != 14)
            FAlerts.AddAlert(QStringLiteral("CNPJ ou CPF inválido: deve ter tamanho 11 ou 14"));
        else if (cnpjcpf.size() == 11 && !MVValid::ValidCPF(cnpjcpf, true))
            FAlerts.AddAlert(QStringLiteral("CPF inválido: ") + cnpjcpf);
        else if (cnpjcpf.size() == 14 && !MVValid::ValidCNPJ(cnpjcpf, true))
            FAlerts.AddAlert(QStringLiteral("CNPJ inválido: ") + cnpjcpf);
    }
    if ((todos || Informado(cnes)) && Informado(cnes) && cnes.size() != 7)
        FAlerts.AddAlert(QStringLiteral("Código CNES inválido, deve conter 7 dígitos, informado ") + cnes);
}
