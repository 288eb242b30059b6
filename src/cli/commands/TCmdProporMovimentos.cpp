#include "TCliArguments.h"
#include "TCliCommandRegistry.h"
#include "TCliContext.h"
#include "TCliImportaErros.h"
#include "TMVConsoleObserver.h"
#include "prestador/TPropostaMovimentos.h"

namespace {
// propor-movimentos ARQUIVO [--cabecalho] [--gravar]: the movements that
// bring the regulator's view in line with the operator's network given in
// the provider import layout, one per line (kind, CNPJ/CPF, CNES,
// municipality, company name, what changes). With --gravar they are stored
// in the selected competence; without it nothing is stored. A file the
// provider import refuses is refused here with its errors.
class TCmdProporMovimentos : public TCliCommand
{
public:
    QStringList Path() const override { return {QStringLiteral("propor-movimentos")}; }
    QString Usage() const override { return QStringLiteral("ARQUIVO [--cabecalho] [--gravar]"); }
    QStringList Flags() const override { return {QStringLiteral("cabecalho"), QStringLiteral("gravar")}; }

    int Run(TCliContext &context, const TCliArguments &arguments, const QStringList &words) override
    {
        if (words.size() != 1)
            return context.Fail(QStringLiteral("Uso: lumo-cli propor-movimentos ") + Usage());
        const int competencia = context.SelectCompetencia();
        TPropostaMovimentos proposta;
        proposta.SetObserver(&context.Observer());
        const bool concluida = proposta.Propor(words.first(), arguments.Has(QStringLiteral("cabecalho")));
        context.Observer().Finish();
        TCliImportaErros::Listar(context, proposta.GetErros());
        if (!concluida)
            return context.Fail(QStringLiteral("Proposta cancelada pelo usuário. Nenhum dado foi alterado."),
                                cliDataErrors);
        if (!proposta.Lido())
            return context.Fail(QStringLiteral("Arquivo recusado: %1 erro(s). Nenhum movimento foi proposto.")
                                    .arg(proposta.GetErros().GetErrorsCount()),
                                cliDataErrors);
        for (const TMovimentoProposto &m : proposta.Movimentos())
            context.Out() << m.Tipo << '\t' << m.CNPJCPF << '\t' << m.CNES << '\t' << m.Municipio_ID << '\t'
                          << m.RazaoSocial << '\t' << m.Mudancas.join(QStringLiteral("; ")) << '\n';
        context.Err() << QStringLiteral("Proposta: %1 inclusão(ões), %2 alteração(ões), %3 exclusão(ões), %4 "
                                        "vinculação(ões).")
                             .arg(proposta.Quantidade(QStringLiteral("I")))
                             .arg(proposta.Quantidade(QStringLiteral("A")))
                             .arg(proposta.Quantidade(QStringLiteral("E")))
                             .arg(proposta.Quantidade(QStringLiteral("V")))
                      << '\n';
        if (arguments.Has(QStringLiteral("gravar")))
            context.Err() << QStringLiteral("%1 movimento(s) gravado(s) na competência.")
                                 .arg(proposta.Gravar(competencia))
                          << '\n';
        return cliOk;
    }
};

TCliCommandRegistration<TCmdProporMovimentos> registration;
} // namespace
