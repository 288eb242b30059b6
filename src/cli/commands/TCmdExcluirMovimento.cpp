/*
 * Deletes movements of the competence in use within one transaction and prints how many went,
 * found by counting before and after. The list of kinds is checked in full before the database is
 * opened, so one bad letter means nothing is deleted.
 */
#include "TCliArguments.h"
#include "TCliCommandRegistry.h"
#include "TCliContext.h"
#include "TMVFWDBConnection.h"
#include "TMVTransacao.h"
#include "movimento/TmovimentoDAL.h"

namespace {

// excluir-movimento [--tipos I,A,E,V]: deletes the current competence's
// movements (with their plan links), all of them or those of the listed
// kinds, and prints how many went.
class TCmdExcluirMovimento : public TCliCommand
{
public:
    QStringList Path() const override { return {QStringLiteral("excluir-movimento")}; }
    QString Usage() const override { return QStringLiteral("[--tipos I,A,E,V]"); }
    QStringList ValueOptions() const override { return {QStringLiteral("tipos")}; }

    int Run(TCliContext &context, const TCliArguments &arguments, const QStringList &words) override
    {
        if (!words.isEmpty())
            return context.Fail(QStringLiteral("Uso: lumo-cli excluir-movimento ") + Usage());
        // Left empty when --tipos is absent, which stands for every kind.
        QStringList tipos;
        if (arguments.Has(QStringLiteral("tipos"))) {
            // Empty parts are kept on purpose of the check: "I,,A" or an empty value is refused,
            // and so cannot turn into the empty list that deletes everything.
            for (const QString &parte : arguments.Value(QStringLiteral("tipos")).split(QLatin1Char(','))) {
                const QString tipo = parte.trimmed().toUpper();
                if (tipo != QLatin1String("I") && tipo != QLatin1String("A") && tipo != QLatin1String("E")
                    && tipo != QLatin1String("V"))
                    return context.Fail(QStringLiteral("O tipo de movimento informado é inválido: ") + tipo
                                        + QStringLiteral(" (use I, A, E ou V)"));
                if (!tipos.contains(tipo))
                    tipos.append(tipo);
            }
        }
        const int competencia = context.SelectCompetencia();
        // Opened before the first count, so both counts and the deletion fall inside it.
        TMVTransacao transacao(TMVFWDBConnection::GetInstance().GetConnection());
        TmovimentoDAL dal;
        const int antes = dal.ExisteMovimento(competencia);
        dal.ExcluirTodoMovimento(competencia, tipos);
        const int depois = dal.ExisteMovimento(competencia);
        transacao.Confirmar();
        // Printed only after the commit; 120 movements before and 45 after give 75.
        context.Out() << (antes - depois) << '\n';
        return cliOk;
    }
};

TCliCommandRegistration<TCmdExcluirMovimento> registration;
} // namespace
