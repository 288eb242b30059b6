/*
 * Checks a movement against the rules of its kind and supplies its default values. IsValid is the
 * centre: it empties the shared alert list FAlerts, lets the private checks add to it, and takes
 * an empty list as success. Inclusions and alterations go through the provider rules of
 * TPrestadorBLL, links and exclusions through a lighter check of the identifiers. Look-ups for
 * duplicates and municipalities go to the object given to SetConsultas when there is one, else to
 * the database. The last two functions translate between the stored kind letter and the enum.
 */
#include "TmovimentoBLL.h"

#include "EMVException.h"
#include "lib/IConsultasRegras.h"
#include "MVData.h"
#include "MVDate.h"
#include "MVString.h"
#include "MVValid.h"
#include "MVEntityRules.h"
#include "TMVApplication.h"
#include "TMVQuery.h"
#include "TMunicipioBLL.h"
#include "TmovimentoDAL.h"
#include "prestador/TPrestadorBLL.h"

namespace {

bool Informado(const QString &value)
{
    return !MVString::Empty(value);
}

const QString SemIdentificacao = QStringLiteral("O campo CNPJ/CPF ou o campo CNES deve ser preenchido para a "
                                                "identificação do prestador");

} // namespace

void TmovimentoBLL::GetDefaultValues(Tmovimento &model)
{
    // The base class fills its defaults first, so the two values set below have the last word.
    TMovimentoBaseBLL::GetDefaultValues(model);
    model.SetIsencaoOnus(QStringLiteral("N"));
    model.SetMunicipio_ID(CarregarMunicipioPadrao());
}

int TmovimentoBLL::CarregarMunicipioPadrao()
{
    const QString operadora = TMVApplication::GetInstance().GetVarText(QStringLiteral("Operadora_ID"));
    auto query = MVData::CreateQuery(
        QStringLiteral("select Municipio_ID from OperadoraOpcao where Operadora_ID = :pOperadora_ID"));
    query->ParamByName(QStringLiteral("pOperadora_ID"), operadora);
    query->Open();
    return query->Eof() ? 0 : query->AsInteger(QStringLiteral("Municipio_ID"));
}

int TmovimentoBLL::CompetenciaAtual() const
{
    // A competence given to the constructor wins even when it is 0, because the test is on the
    // optional being set and not on its value. Otherwise the application variable is read anew on
    // each call, and text that is not a number gives 0.
    if (FCompetencia)
        return *FCompetencia;
    return TMVApplication::GetInstance().GetVarText(QStringLiteral("OperadoraCompetencia_ID")).toInt();
}

int TmovimentoBLL::IDDuplicado(const Tmovimento &e)
{
    // Both sources get the movement's own Movimento_ID, so that a stored movement under edit is
    // not reported as a duplicate of itself.
    if (FConsultas)
        return FConsultas->GetIDDuplicado(CompetenciaAtual(), e.Municipio_ID(), e.Movimento_ID(), e.CNES(),
                                          e.CNPJCPF());
    return TmovimentoDAL().GetIDDuplicado(CompetenciaAtual(), e.Municipio_ID(), e.Movimento_ID(), e.CNES(),
                                          e.CNPJCPF());
}

bool TmovimentoBLL::MunicipioExiste(int municipioId)
{
    return FConsultas ? FConsultas->MunicipioExiste(municipioId) : TMunicipioBLL().Exists(municipioId);
}

bool TmovimentoBLL::IsValid(const Tmovimento &Entity)
{
    FAlerts.Clear();
    const QString tipo = Entity.TipoMovimento_ID();

    // -1 is the "none found" answer of the look-up; any other value is the key of the movement in
    // conflict.
    if (IDDuplicado(Entity) != -1)
        FAlerts.AddAlert(QStringLiteral("Já existe um movimento cadastrado para esse prestador"));
    if (!Informado(Entity.CNPJCPF()) && !Informado(Entity.CNES()))
        FAlerts.AddAlert(SemIdentificacao);
    ValidarGRU(Entity);

    if (tipo == QLatin1String("I") || tipo == QLatin1String("A")) {
        // When the provider rules fail, validation ends here with their alerts already in the
        // list: the current key and the column lengths are not checked in that pass, so further
        // alerts may show up once the provider data is right.
        if (!ValidarDadosPrestador(Entity))
            return false;
        if (tipo == QLatin1String("A"))
            ValidarChaveAtual(Entity);
    } else if (tipo == QLatin1String("V") || tipo == QLatin1String("E")) {
        ValidarIdentificacao(Entity);
    }

    // Text longer than its column would only fail at the database: checked
    // last, and only when the data is otherwise right.
    if (FAlerts.Count() == 0)
        MVEntityRules::Check(Entity, FAlerts);
    return FAlerts.Count() == 0;
}

void TmovimentoBLL::ValidarGRU(const Tmovimento &e)
{
    const QString gru = e.NossoNumero();
    // An exclusion may carry any text here, and a blank number passes for the other kinds too;
    // only a filled, non-numeric one is refused.
    if (e.TipoMovimento_ID() != QLatin1String("E") && Informado(gru) && !MVString::IsNumeric(gru))
        FAlerts.AddAlert(QStringLiteral("Código Documento GRU inválido: ") + gru);
}

bool TmovimentoBLL::ValidarDadosPrestador(const Tmovimento &e)
{
    const bool vazio = !Informado(e.Classificacao_ID()) && !Informado(e.NossoNumero()) && !Informado(e.CNPJCPF())
                       && !Informado(e.CNES()) && !Informado(e.RazaoSocial()) && !Informado(e.RelacaoOperadora_ID())
                       && !Informado(e.TipoContratualizacao_ID()) && !Informado(e.RegistroANSIntermediaria())
                       && !Informado(e.DispServico_ID()) && e.Municipio_ID() == 0
                       && MVDate::Empty(e.DtContratualizacao()) && MVDate::Empty(e.DtInicioPrestServico());
    // An empty record only adds an alert; the provider rules still run, and the result of this
    // method depends on them alone. IsValid fails all the same, since it counts the alerts.
    if (vazio)
        FAlerts.AddAlert(QStringLiteral("Pelo menos um campo deve ser preenchido no movimento de alteração"));

    // The movement is judged as if it were a provider: its values are carried into a TPrestador
    // and the kind is passed along, so the provider rules can tell an inclusion from an
    // alteration.
    TPrestador prestador;
    MVData::GetValuesFromObj(e, prestador);
    TPrestadorBLL regras;
    // Hands on the same borrowed look-up object, or nullptr when none was set, so both rule
    // classes work from the same source.
    regras.SetConsultas(FConsultas);
    if (!regras.IsValid(prestador, e.TipoMovimento_ID())) {
        // The rules object is local, so its alerts have to be taken into FAlerts before returning.
        FAlerts.AddAlertList(&regras.GetAlertList());
        return false;
    }
    return true;
}

bool TmovimentoBLL::ChaveAtualVazia(const Tmovimento &e)
{
    // One filled part is enough for a key: with the flag set and only Municipio_IDAtual different
    // from 0, the result is false. The caller's switch FVerificarChaveAtualVazia is not looked at
    // here, so the test can be asked on its own.
    return e.TipoMovimento_ID() == QLatin1String("A") && MVString::ToBoolean(e.AlteraChaveAtual())
           && !Informado(e.CNPJCPFAtual()) && !Informado(e.CNESAtual()) && e.Municipio_IDAtual() == 0;
}

QString TmovimentoBLL::MensagemChaveAtualVazia()
{
    return QStringLiteral("O campo \"A identificação atual na ANS é diferente da constante nos dados para "
                          "Alteração\" está marcado.\r\nPor isso deve ser informado ao menos um campo para "
                          "realizar a alteração.");
}

void TmovimentoBLL::ValidarChaveAtual(const Tmovimento &e)
{
    if (FVerificarChaveAtualVazia && ChaveAtualVazia(e))
        FAlerts.AddAlert(MensagemChaveAtualVazia());
    const QString cnpjcpf = e.CNPJCPFAtual();
    if (Informado(cnpjcpf)) {
        // The length decides which check digits apply, and the chain gives at most one alert: 11
        // characters are tested as CPF, 14 as CNPJ, and any other length, say 12, is reported as a
        // wrong size without a digit check.
        if (cnpjcpf.size() != 11 && cnpjcpf.size() != 14)
            FAlerts.AddAlert(QStringLiteral("CNPJ ou CPF Atual inválido: deve ter tamanho 11 ou 14"));
        else if (cnpjcpf.size() == 11 && !MVValid::ValidCPF(cnpjcpf, true))
            FAlerts.AddAlert(QStringLiteral("CPF Atual inválido: ") + cnpjcpf);
        else if (cnpjcpf.size() == 14 && !MVValid::ValidCNPJ(cnpjcpf, true))
            FAlerts.AddAlert(QStringLiteral("CNPJ Atual inválido: ") + cnpjcpf);
        if (e.Municipio_IDAtual() != 0 && !MunicipioExiste(e.Municipio_IDAtual()))
            FAlerts.AddAlert(QStringLiteral("Código Município Atual inválido. Informado: ")
                             + QString::number(e.Municipio_IDAtual()));
    }
    const QString cnes = e.CNESAtual();
    if (Informado(cnes)) {
        // Two independent tests, so one value can raise both alerts: "12A" is neither numeric nor
        // 7 characters long.
        if (!MVString::IsNumeric(cnes))
            FAlerts.AddAlert(
                QStringLiteral("CNES Atual inválido: CNES deve conter apenas caracteres numéricos. Informado: ") + cnes);
        if (cnes.size() != 7)
            FAlerts.AddAlert(QStringLiteral("CNES Atual inválido: CNES deve conter 7 dígitos. CNES informada contém: ")
                             + QString::number(cnes.size()) + QStringLiteral(" dígitos"));
    }
}

void TmovimentoBLL::ValidarIdentificacao(const Tmovimento &e)
{
    const QString cnpjcpf = e.CNPJCPF();
    if (Informado(cnpjcpf)) {
        if (cnpjcpf.size() != 11 && cnpjcpf.size() != 14)
            FAlerts.AddAlert(QStringLiteral("CNPJ ou CPF inválido: deve ter tamanho 11 ou 14"));
        else if (cnpjcpf.size() == 11 && !MVValid::ValidCPF(cnpjcpf, true))
            FAlerts.AddAlert(QStringLiteral("CPF inválido: ") + cnpjcpf);
        else if (cnpjcpf.size() == 14 && !MVValid::ValidCNPJ(cnpjcpf, true))
            FAlerts.AddAlert(QStringLiteral("CNPJ inválido: ") + cnpjcpf);
    }
    const QString cnes = e.CNES();
    if (Informado(cnes) && cnes.size() != 7)
        FAlerts.AddAlert(QStringLiteral("Código CNES inválido, deve conter 7 dígitos, informado ") + cnes);
    // Unlike the two identifiers above, the municipality is looked up even when the movement
    // leaves it at 0.
    if (!MunicipioExiste(e.Municipio_ID()))
        FAlerts.AddAlert(QStringLiteral("Código Município inválido. Informado: ") + QString::number(e.Municipio_ID()));
}

QString TmovimentoBLL::EnumParaTipoMovimento(TTipoMovimento kind)
{
    switch (kind) {
    case TTipoMovimento::mvInclusao:
        return QStringLiteral("I");
    case TTipoMovimento::mvVinculacao:
        return QStringLiteral("V");
    case TTipoMovimento::mvExclusao:
        return QStringLiteral("E");
    case TTipoMovimento::mvAlteracao:
        return QStringLiteral("A");
    }
    // Reached only by a value outside the four enumerators; the result is then a null text and not
    // an exception, unlike in the opposite direction.
    return QString();
}

TTipoMovimento TmovimentoBLL::TipoMovimentoParaEnum(const QString &text)
{
    // " i " becomes "I" and is accepted; the message of the exception below shows this normalised
    // text.
    const QString letra = text.trimmed().toUpper();
    if (letra == QLatin1String("I"))
        return TTipoMovimento::mvInclusao;
    if (letra == QLatin1String("V"))
        return TTipoMovimento::mvVinculacao;
    if (letra == QLatin1String("E"))
        return TTipoMovimento::mvExclusao;
    if (letra == QLatin1String("A"))
        return TTipoMovimento::mvAlteracao;
    throw EMVException(QStringLiteral("O tipo de movimento informado é inválido: ") + letra);
}
