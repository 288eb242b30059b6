/*
 * Saves one plan for the operator of the selected competence. Run builds a TPlanoModel from
 * defaults and options, checks it with TPlanoBLL, and looks for an existing plan by operator, type
 * and code. The result of that look-up decides whether the plan is new, gives it its identifiers,
 * and travels on to TPlanoCadastro, which validates once more and saves.
 */
#include "TCliArguments.h"
#include "TCliCommandRegistry.h"
#include "TCliContext.h"
#include "TMVApplication.h"
#include "plano/TPlanoBLL.h"
#include "plano/TPlanoCadastro.h"
#include "plano/TPlanoDAL.h"

namespace {
// plano salvar: a plan of the current competence's operator, inserted or,
// when the operator already has that type and code, updated.
class TCmdPlanoSalvar : public TCliCommand
{
public:
    QStringList Path() const override { return {QStringLiteral("plano"), QStringLiteral("salvar")}; }
    QString Usage() const override
    {
        return QStringLiteral("--tipo RPS|SCPA --codigo C --nome N --segmentacao H,A,O [--sem-beneficiario] [--inativo]");
    }
    QStringList ValueOptions() const override
    {
        return {QStringLiteral("tipo"), QStringLiteral("codigo"), QStringLiteral("nome"), QStringLiteral("segmentacao")};
    }
    QStringList Flags() const override { return {QStringLiteral("sem-beneficiario"), QStringLiteral("inativo")}; }

    int Run(TCliContext &context, const TCliArguments &arguments, const QStringList &words) override
    {
        if (!words.isEmpty())
            return context.Fail(QStringLiteral("Uso: lumo-cli plano salvar ") + Usage());
        context.SelectCompetencia();
        // Read after SelectCompetencia, since the operator is the one that goes with the selected
        // competence.
        const QString operadoraId = TMVApplication::GetInstance().GetVarText(QStringLiteral("Operadora_ID"));
        // Upper-cased because the value is also a look-up key: "rps" and "RPS" must find the same
        // plan.
        const QString tipo = arguments.Value(QStringLiteral("tipo")).trimmed().toUpper();
        const QString codigo = arguments.Value(QStringLiteral("codigo")).trimmed();

        TPlanoModel plano;
        // The defaults go in first; called after the setters below, it could overwrite what the
        // options supplied.
        TPlanoCadastro::Novo(plano);
        plano.SetTipoPlano_ID(tipo);
        plano.SetCodigoPlano(codigo);
        plano.SetNome(arguments.Value(QStringLiteral("nome")).trimmed());
        // Each letter switches on one coverage: "h,o" becomes H and O, which gives Hospitalar S,
        // Ambulatorial N and Odontologico S.
        const QStringList segmentacao =
            arguments.Value(QStringLiteral("segmentacao")).toUpper().split(QLatin1Char(','), Qt::SkipEmptyParts);
        // An absent option is stored as an explicit N, so the model never depends on the defaults
        // for these five fields.
        const auto flag = [](bool on) { return on ? QStringLiteral("S") : QStringLiteral("N"); };
        plano.SetHospitalar(flag(segmentacao.contains(QStringLiteral("H"))));
        plano.SetAmbulatorial(flag(segmentacao.contains(QStringLiteral("A"))));
        plano.SetOdontologico(flag(segmentacao.contains(QStringLiteral("O"))));
        plano.SetSemBeneficiario(flag(arguments.Has(QStringLiteral("sem-beneficiario"))));
        plano.SetInativo(flag(arguments.Has(QStringLiteral("inativo"))));

        // The plan rules (sizes included) come before any look-up: a value
        // too long for its column never reaches the database.
        TPlanoBLL regras;
        if (!regras.IsValid(plano, true)) {
            context.PrintAlerts(regras.GetAlertList());
            return cliDataErrors;
        }
        TPlanoDAL dal;
        // Kept until after Salvar, which receives the raw pointer; it is null for a new plan.
        const std::unique_ptr<TPlanoModel> existing = dal.Find(operadoraId, tipo, codigo);
        const bool novo = !existing;
        if (!novo) {
            // The model was built from the options alone, so an update has to take over the
            // identifiers of the stored plan.
            plano.SetPlano_ID(existing->Plano_ID());
            plano.SetOperadora_ID(existing->Operadora_ID());
        }

        TPlanoCadastro cadastro;
        if (!cadastro.Validar(plano, novo, operadoraId)) {
            // A refusal arrives either as a list of alerts or as a single message; the list wins
            // when it has entries, and both end with the same code.
            if (cadastro.GetAlertList().Count() > 0)
                context.PrintAlerts(cadastro.GetAlertList());
            else
                context.Fail(cadastro.Mensagem().Texto, cliDataErrors);
            return cliDataErrors;
        }
        // A change another program saved since the look-up above is not
        // overwritten.
        cadastro.Salvar(plano, existing.get(), operadoraId);
        context.Out() << plano.Plano_ID() << '\n';
        return cliOk;
    }
};

TCliCommandRegistration<TCmdPlanoSalvar> registration;
} // namespace
