/*
 * Decides whether a provider may be linked to a plan by crossing two choices: the plan's flags
 * pick a row number, and the provider's classification and urgency flag pick a string whose
 * character at that row is the requirement. VerificarTabela resets the result, finds the row,
 * marks at most one requirement, then drops it if the movement or the competence already meets it.
 * Whatever remains refuses the link and is turned into a title and a detailed text.
 * FMarcouIsencaoOnus is input from the caller and survives from one call to the next.
 */
#include "TTap.h"

#include "EMVException.h"
#include "MVEnvironment.h"
#include "MVString.h"
#include "movimento/Tmovimento.h"
#include "plano/TPlanoDAL.h"

namespace
{

// The comparison is exact, so a blank or lowercase flag is neither Sim nor Nao and can leave a
// plan without a row.
bool Sim(const QString &value)
{
    return value == QLatin1String("S");
}

bool Nao(const QString &value)
{
    return value == QLatin1String("N");
}

// What the table asks for each row (0 to 6): I = exemption declaration,
// R = TAP payment, X = link not allowed, - = nothing.
constexpr const char *HospitalarComUrgencia = "-IR-I-X";
constexpr const char *HospitalarSemUrgencia = "-IR-XXX";
constexpr const char *DemaisComUrgencia = "-I--I-X";
constexpr const char *DemaisSemUrgencia = "XXX-XXX";

QString Marca(const QString &flag, const char *nome)
{
    return (Sim(flag) ? QStringLiteral("[x] ") : QStringLiteral("[  ] ")) + QString::fromUtf8(nome)
        + QStringLiteral("  ");
}

} // namespace

bool TTap::VerificarTabela(const Tmovimento &Movimento, int Plano_ID)
{
    TPlanoModel plano;
    if (!TPlanoDAL().Find(plano, Plano_ID))
        throw EMVException(QStringLiteral("Plano não encontrado: ") + QString::number(Plano_ID));
    return VerificarTabela(Movimento, plano);
}

bool TTap::VerificarTabela(const Tmovimento &Movimento, const TPlanoModel &Plano)
{
    // The object is reused for many plans, so a requirement left from the previous one would
    // refuse this one.
    FIsencaoOnus = false;
    FRecolhimentoTap = false;
    FNaopodeVincular = false;
    FTituloErro.clear();
    FErro.clear();

    // The row must be set first, because MarcarExigencia reads FLinhaQuadro.
    FLinhaQuadro = LinhaDoPlano(Plano);
    MarcarExigencia(
        Movimento.Classificacao_ID() == QLatin1String("1"), Movimento.UrgenciaEmergencia());

    // A paid GRU settles the fee; the competence's declaration settles the exemption.
    if (!MVString::Empty(Movimento.NossoNumero()))
        FRecolhimentoTap = false;
    // FNaopodeVincular has no such release: neither a payment number nor a declaration lifts a
    // forbidden link.
    if (FMarcouIsencaoOnus)
        FIsencaoOnus = false;

    if (!FNaopodeVincular && !FRecolhimentoTap && !FIsencaoOnus)
        return true;
    MontarErro(Movimento, Plano);
    return false;
}

int TTap::LinhaDoPlano(const TPlanoModel &Plano)
{
    const QString hospitalar = Plano.Hospitalar();
    const QString ambulatorial = Plano.Ambulatorial();
    const QString odontologico = Plano.Odontologico();
    const QString semBeneficiario = Plano.SemBeneficiario();

    int linha = lnNenhuma;
    if (Sim(hospitalar) && Nao(semBeneficiario))
        linha = lnHospitalarComBenef;
    if (Sim(hospitalar) && Sim(semBeneficiario))
        linha = lnHospitalarSemBenef;
    // Returning here gives SCPA precedence over whatever the segmentation flags say, including a
    // hospital row just found.
    if (Plano.TipoPlano_ID() == QLatin1String("SCPA"))
        return lnSCPA;
    // This row and the ones below require hospitalar to be "N", so they cannot replace a hospital
    // row. Odontologico alone also needs ambulatorial to be "N", which keeps it apart from the
    // combined case.
    const bool soAmbulatorial = Nao(hospitalar) && Nao(odontologico) && Sim(ambulatorial);
    const bool ambulatorialOdonto = Sim(ambulatorial) && Sim(odontologico) && Nao(hospitalar);
    if ((soAmbulatorial || ambulatorialOdonto) && Nao(semBeneficiario))
        linha = lnAmbulatorialComBenef;
    if ((soAmbulatorial || ambulatorialOdonto) && Sim(semBeneficiario))
        linha = lnAmbulatorialSemBenef;
    if (Sim(odontologico) && Nao(hospitalar) && Nao(ambulatorial))
        linha = lnOdontologico;
    return linha;
}

QString TTap::TextoLinha(int linha)
{
    switch (linha) {
    case lnHospitalarComBenef:
        return QStringLiteral(
            "Plano que contenha a segmentação Hospitalar ou referência com beneficiário.");
    case lnHospitalarSemBenef:
        return QStringLiteral(
            "Plano que contenha a segmentação Hospitalar ou referência sem beneficiário.");
    case lnSCPA:
        return QStringLiteral("Plano SCPA");
    case lnAmbulatorialComBenef:
        return QStringLiteral(
            "Plano com Segmentação exclusivamente Ambulatorial ou Ambulatorial + Odontológico com "
            "Beneficiário");
    case lnAmbulatorialSemBenef:
        return QStringLiteral(
            "Plano com Segmentação exclusivamente Ambulatorial ou Ambulatorial + Odontológico sem "
            "Beneficiário");
    case lnOdontologico:
        return QStringLiteral("Plano Exclusivamente Odontológico com ou sem beneficiário");
    default:
        return QString();
    }
}

void TTap::MarcarExigencia(bool hospitalar, const QString &urgencia)
{
    // Only an explicit "S" or "N" places the provider in the table.
    const char *exigencias = nullptr;
    if (Sim(urgencia))
        exigencias = hospitalar ? HospitalarComUrgencia : DemaisComUrgencia;
    else if (Nao(urgencia))
        exigencias = hospitalar ? HospitalarSemUrgencia : DemaisSemUrgencia;
    // Without a chosen string no requirement is marked, and VerificarTabela accepts the link.
    if (!exigencias || FLinhaQuadro < lnNenhuma || FLinhaQuadro > lnOdontologico)
        return;
    // Each string has seven characters, one per row. A classification "1" provider without urgency
    // and a plan in row 1 read the second character of "-IR-XXX", an I: the exemption declaration
    // is needed.
    switch (exigencias[FLinhaQuadro]) {
    case 'I':
        FIsencaoOnus = true;
        break;
    case 'R':
        FRecolhimentoTap = true;
        break;
    case 'X':
        FNaopodeVincular = true;
        break;
    default:
        break;
    }
}

void TTap::MontarErro(const Tmovimento &Movimento, const TPlanoModel &Plano)
{
    // One character sets one flag, so these branches never compete; the last one stands for the
    // exemption.
    if (FNaopodeVincular)
        FTituloErro = QStringLiteral("Não é permitido vincular");
    else if (FRecolhimentoTap)
        FTituloErro = QStringLiteral("Vinculação apenas com recolhimento de TAP");
    else
        FTituloErro = QStringLiteral("Vinculação apenas com Declaração de Isenção de Ônus");

    const QString nl = MVEnvironment::NewLine();
    const QString espacos = QStringLiteral("      ");
    FErro = FTituloErro + nl;
    FErro += nl;
    FErro += QStringLiteral("Informações do Plano:") + nl;
    FErro += QStringLiteral("Tipo: ") + Plano.TipoPlano_ID() + espacos + QStringLiteral("Código:")
        + Plano.CodigoPlano() + espacos
        + (Sim(Plano.SemBeneficiario()) ? QStringLiteral("Sem Beneficiário")
                                        : QStringLiteral("Com Beneficiário"))
        + nl;
    FErro += Marca(Plano.Hospitalar(), "Hospitalar") + Marca(Plano.Ambulatorial(), "Ambulatorial")
        + Marca(Plano.Odontologico(), "Odontológico") + nl;
    FErro += nl;
    FErro += QStringLiteral("Enquadramento Quadro TAP:") + nl;
    FErro += TextoLinha(FLinhaQuadro) + nl;
    FErro += (Movimento.Classificacao_ID() == QLatin1String("1")
                     ? QStringLiteral("Prestador Hospitalar")
                     : QStringLiteral("Prestador Não Hospitalar"))
        + nl;
    // A refusal needs a marked requirement, which only urgency "S" or "N" can produce, so here
    // anything but "N" is "S".
    FErro += (Nao(Movimento.UrgenciaEmergencia()) ? QStringLiteral("Sem Urgência Emergência")
                                                  : QStringLiteral("Com Urgência Emergência"))
        + nl;
}
