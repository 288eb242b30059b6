/*
 * Imports a file of plans for the operator of the selected competence. Run selects the competence,
 * lets TImportaPlano do the reading and storing under the console's progress observer, then turns
 * its state into messages and an exit code. The errors are listed first, whatever the outcome, and
 * the inserted and updated counts are written only after a stored import.
 */
#include "TCliArguments.h"
#include "TCliCommandRegistry.h"
#include "TCliContext.h"
#include "TCliImportaErros.h"
#include "TMVConsoleObserver.h"
#include "plano/TImportaPlano.h"
#include "plano/TImportaPlanoOpcoes.h"

namespace
{
// importar planos ARQUIVO [--cabecalho]: the plans of the selected
// competence's operator from a ";"-delimited file; existing plans (same type
// and code) are updated, the others inserted. A refused file changes nothing.
class TCmdImportarPlanos : public TCliCommand
{
public:
    QStringList Path() const override
    {
        return { QStringLiteral("importar"), QStringLiteral("planos") };
    }
    QString Usage() const override { return QStringLiteral("ARQUIVO [--cabecalho]"); }
    QStringList Flags() const override { return { QStringLiteral("cabecalho") }; }

    int Run(TCliContext &context, const TCliArguments &arguments, const QStringList &words) override
    {
        if (words.size() != 1)
            return context.Fail(QStringLiteral("Uso: lumo-cli importar planos ") + Usage());
        // Must precede the import, which is given only the file name and so takes its operator
        // from the selection made here.
        context.SelectCompetencia();

        TImportaPlano importa;
        importa.AddObserver(&context.Observer());
        importa.SetPrimeiraLinhaCabecalho(arguments.Has(QStringLiteral("cabecalho")));
        const bool gravou = importa.Importar(words.first());
        context.Observer().Finish();

        // A reference into importa, which therefore has to outlive the reporting below.
        const TQBFWImportaErro &erros = importa.GetErros();
        TCliImportaErros::Listar(context, erros);
        // Tested before gravou, so a cancelled run gets its own message instead of being reported
        // as a refused file with an error count.
        if (importa.Cancelado())
            return context.Fail(
                QStringLiteral("Importação cancelada pelo usuário. Nenhum dado foi alterado."),
                cliDataErrors);
        if (!gravou)
            return context.Fail(
                QStringLiteral("Arquivo recusado: %1 erro(s). Nenhum dado foi alterado.")
                    .arg(erros.GetErrorsCount()),
                cliDataErrors);
        context.Err() << TImportaPlanoOpcoes::MensagemSucesso().Texto << '\n';
        context.Out() << "Planos incluídos: " << importa.Inseridos() << '\n'
                      << "Planos atualizados: " << importa.Atualizados() << '\n';
        return cliOk;
    }
};

TCliCommandRegistration<TCmdImportarPlanos> registration;
} // namespace
