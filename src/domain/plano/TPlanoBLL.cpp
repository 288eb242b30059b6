/*
 * Adds the plan rules to the generated ones and gathers all failures in one alert list, so a
 * single plan can bring several alerts. Most values are compared through an upper-cased copy,
 * while the alerts quote them as they were given. The import layout is a fixed list that takes no
 * part in the checks.
 */
#include "TPlanoBLL.h"

#include "MVString.h"

namespace
{

// Accepts exactly one capital letter; an empty value, "s" or "S " fails. Callers that want to
// allow lower case convert the value first.
bool SimOuNao(const QString &valor)
{
    return valor == QLatin1String("S") || valor == QLatin1String("N");
}

} // namespace

bool TPlanoBLL::IsValid(const TPlanoModel &model, bool isInserting)
{
    // The returned result is not needed, because the alerts this call leaves in FAlerts are
    // included in the count at the end.
    TPlanoBaseBLL::IsValid(model, isInserting);

    const QString codigo = model.CodigoPlano();
    const QString tipo = MVString::ToUpper(model.TipoPlano_ID());
    if (MVString::Empty(codigo))
        FAlerts.AddError(QStringLiteral("O campo Número/Código do plano deve ser preenchido "));
    if (MVString::Empty(model.Nome()))
        FAlerts.AddError(QStringLiteral("O campo nome deve ser preenchido "));
    // An empty type also fails here. With an unknown type neither length limit below applies,
    // since each is bound to one type.
    if (tipo != QLatin1String("RPS") && tipo != QLatin1String("SCPA"))
        FAlerts.AddError(
            QStringLiteral(
                "O Tipo do Plano informado é inválido, valores aceitos RPS e SCPA. Informado: ")
            + model.TipoPlano_ID());
    // The size counts characters of the untrimmed code, so an 11-character code passes for SCPA
    // and fails for RPS.
    if (tipo == QLatin1String("SCPA") && codigo.size() > 20)
        FAlerts.AddError(QStringLiteral("O Código do Plano informado é inválido. Deve conter no "
                                        "máximo 20 dígitos. Informado:")
            + codigo);
    if (tipo == QLatin1String("RPS") && codigo.size() > 10)
        FAlerts.AddError(QStringLiteral("O Número do Plano informado é inválido. Deve conter no "
                                        "máximo 10 dígitos. Informado: ")
            + codigo);
    // Three flags of "N" bring this alert alone from the segmentation rules. A flag with another
    // letter, such as "X", brings its own alert below whatever this test finds.
    if (!MVString::ToBoolean(model.Hospitalar()) && !MVString::ToBoolean(model.Ambulatorial())
        && !MVString::ToBoolean(model.Odontologico()))
        FAlerts.AddError(QStringLiteral("Você deve marcar ao menos uma segmentação"));
    if (!SimOuNao(MVString::ToUpper(model.Hospitalar())))
        FAlerts.AddError(QStringLiteral("O campo Hospitalar informado é inválido. os valores os "
                                        "aceitos são S e N. Informado ")
            + model.Hospitalar());
    if (!SimOuNao(MVString::ToUpper(model.Ambulatorial())))
        FAlerts.AddError(QStringLiteral("O campo Ambulatorial informado é inválido. Os valores "
                                        "aceitos são S e N. Informado ")
            + model.Ambulatorial());
    // Compared exactly, without upper-casing.
    if (!SimOuNao(model.SemBeneficiario()))
        FAlerts.AddError(QStringLiteral("O campo Sem Beneficiário informado é inválido. Os valores "
                                        "aceitos são S e N. Informado ")
            + model.SemBeneficiario());
    if (!SimOuNao(MVString::ToUpper(model.Odontologico())))
        FAlerts.AddError(QStringLiteral("O campo Odontológico informado é inválido. Os valores "
                                        "aceitos são S e N. Informado ")
            + model.Odontologico());
    return FAlerts.Count() == 0;
}

QStringList TPlanoBLL::GetLayoutImportacao()
{
    // Plano_ID and Operadora_ID are not columns of the file; TPlanoCadastro::Salvar sets both when
    // it inserts a plan.
    return { QStringLiteral("TipoPlano_ID"), QStringLiteral("CodigoPlano"), QStringLiteral("Nome"),
        QStringLiteral("Hospitalar"), QStringLiteral("Ambulatorial"),
        QStringLiteral("Odontologico"), QStringLiteral("SemBeneficiario"),
        QStringLiteral("Inativo") };
}
