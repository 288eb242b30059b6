/*
 * Updates the CNES register from a file and looks up single establishments in it, both through
 * TCNESServico and without opening the working file through the context. Standard output carries
 * just the result, a record count or one tab-separated row, while messages go to the error stream.
 * A malformed command line ends with the usage code, and a refused file or an unknown CNES with
 * the data error code.
 */
#include "EMVException.h"
#include "TCliArguments.h"
#include "TCliCommandRegistry.h"
#include "TCliContext.h"
#include "TMVConsoleObserver.h"
#include "cnes/TCNESServico.h"

namespace {
// cnes atualizar FILE [--manter|--substituir] [--forcar]: the CNES register
// updated from the file (the eight-field file or the national establishment
// extract) in one transaction; the register stays as it was when the file is
// refused. --forcar takes an update the register already holds, or an
// extract older than its month.
class TCmdCNESAtualizar : public TCliCommand
{
public:
    QStringList Path() const override { return {QStringLiteral("cnes"), QStringLiteral("atualizar")}; }
    QString Usage() const override { return QStringLiteral("ARQUIVO [--manter|--substituir] [--forcar]"); }
    QStringList Flags() const override
    {
        return {QStringLiteral("manter"), QStringLiteral("substituir"), QStringLiteral("forcar")};
    }

    int Run(TCliContext &context, const TCliArguments &arguments, const QStringList &words) override
    {
        // The two flags contradict each other, so giving both is a usage error; giving neither
        // means Manter.
        if (words.size() != 1 || (arguments.Has(QStringLiteral("manter")) && arguments.Has(QStringLiteral("substituir"))))
            return context.Fail(QStringLiteral("Uso: lumo-cli cnes atualizar ") + Usage());
        const TCNESDecisaoConflito decisao = arguments.Has(QStringLiteral("substituir")) ? TCNESDecisaoConflito::Substituir
                                                                                         : TCNESDecisaoConflito::Manter;
        const TCNESResultadoAtualizacao resultado = TCNESServico::Atualizar(
            words.first(), decisao, arguments.Has(QStringLiteral("forcar")), &context.Observer());
        context.Observer().Finish();
        // Errors and warnings are printed before success is tested, so an accepted update shows
        // its warnings too.
        for (const TCNESErroLinha &erro : resultado.Erros)
            context.Err() << "Linha " << erro.NumeroLinha << ": " << erro.Mensagem << '\n';
        for (const TCNESErroLinha &aviso : resultado.Avisos)
            context.Err() << "Linha " << aviso.NumeroLinha << ": Aviso: " << aviso.Mensagem << '\n';
        // The list may hold fewer warnings than were counted: with 250 counted and 100 listed, the
        // line says 150 more.
        if (resultado.QuantidadeAvisos > resultado.Avisos.size())
            context.Err() << "... e mais " << resultado.QuantidadeAvisos - resultado.Avisos.size()
                          << " aviso(s).\n";
        if (resultado.Sucesso) {
            // The message goes to the error stream so that a script reading standard output gets
            // the number alone. The text is copied first because replace works in place and the
            // result is const.
            context.Err() << QString(resultado.Mensagem).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed() << '\n';
            context.Out() << resultado.RegistrosGravados << '\n';
            return cliOk;
        }
        QString mensagem = resultado.Mensagem;
        // The hint about --forcar is added just for an extract refused for its age; other refusals
        // show the service's message alone.
        if (resultado.ExtratoAnterior)
            mensagem += QStringLiteral("\nPara aplicá-lo mesmo assim, repita o comando com --forcar.");
        return context.Fail(mensagem, cliDataErrors);
    }
};

// cnes consultar CNES: one establishment of the register.
class TCmdCNESConsultar : public TCliCommand
{
public:
    QStringList Path() const override { return {QStringLiteral("cnes"), QStringLiteral("consultar")}; }
    QString Usage() const override { return QStringLiteral("CNES"); }

    int Run(TCliContext &context, const TCliArguments &, const QStringList &words) override
    {
        if (words.size() != 1)
            return context.Fail(QStringLiteral("Uso: lumo-cli cnes consultar CNES"));
        // An empty optional means the register has no such establishment, which is reported as a
        // data error and not as wrong usage.
        const std::optional<TCNES> cnes = TCNESServico::Consultar(words.first());
        if (!cnes)
            return context.Fail(QStringLiteral("CNES não encontrado: ") + words.first(), cliDataErrors);
        context.Out() << cnes->CNES() << '\t' << cnes->CNPJ() << '\t' << cnes->Municipio_ID() << '\t' << cnes->UF() << '\t'
                      << cnes->RazaoSocial() << '\t' << cnes->NomeFantasia() << '\n';
        return cliOk;
    }
};

// Nothing else here refers to the two classes; these objects, built during static initialisation,
// are what ties them to the command registry.
TCliCommandRegistration<TCmdCNESAtualizar> registrationAtualizar;
TCliCommandRegistration<TCmdCNESConsultar> registrationConsultar;
} // namespace
