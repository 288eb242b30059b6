/*
 * Writes one of three listings to a file in a chosen format. Run settles the format and the output
 * name first, then selects the competence, and the listing named by the single word decides which
 * options are read and which report class builds the TMVRelatorio. All three branches meet again
 * at SaveToFile, after which the path goes to Out and the row count to Err.
 */
#include "EMVException.h"
#include "TCliArguments.h"
#include "TCliCommandRegistry.h"
#include "TCliContext.h"
#include "TMVReportLib.h"
#include "TRptRelMovimento.h"
#include "TRptRelPlano.h"
#include "TRptRelPrestador.h"

#include <QMap>

namespace {
// relatorio planos|prestadores|movimento: one of the three listings of the
// current operator and competence written as a file, with the filters of
// the listings' dialogs as options.
class TCmdRelatorio : public TCliCommand
{
public:
    QStringList Path() const override { return {QStringLiteral("relatorio")}; }
    QString Usage() const override
    {
        return QStringLiteral(
            "planos|prestadores|movimento [--formato pdf|xlsx|html|docx] --saida ARQUIVO\n"
            "      planos: [--tipo RPS|SCPA|T] [--inativos]   prestadores: [--ordem razao|municipio] [--zebrado]\n"
            "      movimento: [--tipos I,A,E,V]");
    }
    QStringList ValueOptions() const override
    {
        return {QStringLiteral("formato"), QStringLiteral("saida"), QStringLiteral("tipo"), QStringLiteral("ordem"),
                QStringLiteral("tipos")};
    }
    QStringList Flags() const override { return {QStringLiteral("inativos"), QStringLiteral("zebrado")}; }

    int Run(TCliContext &context, const TCliArguments &arguments, const QStringList &words) override
    {
        const QString uso = QStringLiteral("Uso: lumo-cli relatorio ") + Usage();
        if (words.size() != 1)
            return context.Fail(uso);
        // Maps the option's spelling to the format name SaveToFile is given. The keys are lower
        // case, matching the toLower below: "PDF" is looked up as "pdf" and passed on as "PDF".
        const QMap<QString, QString> formatos = {{QStringLiteral("pdf"), QStringLiteral("PDF")},
                                                 {QStringLiteral("xlsx"), QStringLiteral("XLSReport")},
                                                 {QStringLiteral("html"), QStringLiteral("HTMLFile")},
                                                 {QStringLiteral("docx"), QStringLiteral("DOC")}};
        const QString formato = arguments.Value(QStringLiteral("formato"), QStringLiteral("pdf")).toLower();
        if (!formatos.contains(formato))
            return context.Fail(QStringLiteral("Formato desconhecido: %1 (pdf, xlsx, html ou docx).").arg(formato));
        const QString saida = arguments.Value(QStringLiteral("saida"));
        // There is no default file name, so a missing --saida ends the command before a competence
        // is selected.
        if (saida.isEmpty())
            return context.Fail(QStringLiteral("Informe o arquivo a gerar com --saida."));

        context.SelectCompetencia();
        TMVRelatorio relatorio;
        const QString listagem = words.first();
        if (listagem == QLatin1String("planos")) {
            // T is the value used when --tipo is not given. The filter is checked here because the
            // report class receives it as plain text.
            const QString tipo = arguments.Value(QStringLiteral("tipo"), QStringLiteral("T")).toUpper();
            if (tipo != QLatin1String("RPS") && tipo != QLatin1String("SCPA") && tipo != QLatin1String("T"))
                return context.Fail(QStringLiteral("Tipo de plano desconhecido: %1 (RPS, SCPA ou T).").arg(tipo));
            relatorio = TRptRelPlano(tipo, arguments.Has(QStringLiteral("inativos")) ? QStringLiteral("S")
                                                                                     : QStringLiteral("N"))
                            .Montar();
        } else if (listagem == QLatin1String("prestadores")) {
            const QString ordem = arguments.Value(QStringLiteral("ordem"), QStringLiteral("razao")).toLower();
            if (ordem != QLatin1String("razao") && ordem != QLatin1String("municipio"))
                return context.Fail(QStringLiteral("Ordem desconhecida: %1 (razao ou municipio).").arg(ordem));
            // The order travels as a number, 2 for municipio and 1 for razao; the check above
            // leaves no third value that could fall into 1 unnoticed.
            relatorio = TRptRelPrestador(ordem == QLatin1String("municipio") ? 2 : 1,
                                         arguments.Has(QStringLiteral("zebrado")))
                            .Montar();
        } else if (listagem == QLatin1String("movimento")) {
            QList<int> tipos;
            // The accepted letters and their report constants sit together, so a new kind needs an
            // entry here as well as in the default list and the message.
            const QMap<QString, int> letras = {{QStringLiteral("I"), TRptRelMovimento::tInclusao},
                                               {QStringLiteral("V"), TRptRelMovimento::tVinculacao},
                                               {QStringLiteral("E"), TRptRelMovimento::tExclusao},
                                               {QStringLiteral("A"), TRptRelMovimento::tAlteracao}};
            const QString pedidos = arguments.Value(QStringLiteral("tipos"), QStringLiteral("I,A,E,V")).toUpper();
            // Empty parts are dropped and each part is trimmed: "i, a,,v" becomes I, A and V. A
            // repeated letter is appended again.
            for (const QString &letra : pedidos.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                if (!letras.contains(letra.trimmed()))
                    return context.Fail(QStringLiteral("Tipo de movimento desconhecido: %1 (I, A, E ou V).").arg(letra));
                tipos.append(letras.value(letra.trimmed()));
            }
            // Verificar sees the complete list before the report is built; an empty Mensagem means
            // that it has no objection.
            const TRptRelMovimento::TRecusa recusa = TRptRelMovimento::Verificar(tipos);
            if (!recusa.Mensagem.isEmpty())
                return context.Fail(recusa.Mensagem, cliDataErrors);
            relatorio = TRptRelMovimento(tipos).Montar();
        } else {
            // An unknown listing name is noticed only here, after the competence has been
            // selected.
            return context.Fail(uso);
        }

        // The try covers only the writing of the file. An EMVException raised while a report is
        // being built is not caught here and leaves Run.
        try {
            TMVReportLib::SaveToFile(relatorio, saida, formatos.value(formato));
        } catch (const EMVException &e) {
            return context.Fail(TMVReportLib::MensagemErroSalvar(e.message()));
        }
        // Out carries just the path, so the row count on Err does not mix with it.
        context.Out() << saida << '\n';
        context.Err() << relatorio.QuantidadeLinhas() << " linha(s) no relatório.\n";
        return cliOk;
    }
};

TCliCommandRegistration<TCmdRelatorio> registration;
} // namespace
