#include "TCliArguments.h"
#include "TCliCommandRegistry.h"
#include "TCliContext.h"
#include "TCliImportaErros.h"
#include "TMVConsoleObserver.h"
#include "prestador/TImportaPrestador.h"
#include "prestador/TImportaPrestadorOpcoes.h"

namespace
{
// importar prestadores ARQUIVO [--cabecalho] [--continuar]: the provider
// network of the selected competence's operator from a ";"-delimited file.
// Without --continuar the operator's providers (with their links and the
// movements that refer to them) are replaced by the file's, as the wizard
// does when "Não excluir lançamentos existentes" is cleared; with it they are
// kept and the file's providers update or join them. A refused file changes
// nothing.
class TCmdImportarPrestadores : public TCliCommand
{
public:
    QStringList Path() const override
    {
        return { QStringLiteral("importar"), QStringLiteral("prestadores") };
    }
    QString Usage() const override { return QStringLiteral("ARQUIVO [--cabecalho] [--continuar]"); }
    QStringList Flags() const override
    {
        return { QStringLiteral("cabecalho"), QStringLiteral("continuar") };
    }

    int Run(TCliContext &context, const TCliArguments &arguments, const QStringList &words) override
    {
        if (words.size() != 1)
            return context.Fail(QStringLiteral("Uso: lumo-cli importar prestadores ") + Usage());
        context.SelectCompetencia();

        TImportaPrestador importa;
        importa.AddObserver(&context.Observer());
        importa.SetExcluirPrestadores(TImportaPrestadorOpcoes::ExcluirPrestadores(
            arguments.Has(QStringLiteral("continuar"))));
        importa.Importar(words.first(), arguments.Has(QStringLiteral("cabecalho")));
        context.Observer().Finish();

        const TQBFWImportaErro &erros = importa.GetErros();
        TCliImportaErros::Listar(context, erros);
        if (importa.Cancelado())
            return context.Fail(
                QStringLiteral("Importação cancelada pelo usuário. Nenhum dado foi alterado."),
                cliDataErrors);
        if (!importa.Gravado())
            return context.Fail(
                QStringLiteral(
                    "Arquivo recusado: %1 erro(s), %2 aviso(s). Nenhum dado foi alterado.")
                    .arg(erros.GetErrorsCount())
                    .arg(erros.GetAlertsCount()),
                cliDataErrors);
        context.Err() << TImportaPrestadorOpcoes::MensagemSucesso().Texto << '\n';
        context.Out() << "Prestadores incluídos: " << importa.Inseridos() << '\n'
                      << "Prestadores atualizados: " << importa.Atualizados() << '\n'
                      << "Vínculos incluídos: " << importa.VinculosInseridos() << '\n';
        return cliOk;
    }

};

TCliCommandRegistration<TCmdImportarPrestadores> registration;
} // namespace
