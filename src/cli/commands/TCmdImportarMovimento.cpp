/*
 * Loads a movement file into the selected competence from the command line. Run checks the
 * arguments and the path, picks a format from the file extension and hands over to the XML or the
 * delimited importer. Both branches select the competence first, configure their importer and pass
 * it through the shared Executar, which yields an exit code only when the command must stop there.
 * What remains is either a stored file, reported by Importados, or a refused one, whose errors are
 * listed before the failing exit code is returned.
 */
#include "EMVException.h"
#include "TCliArguments.h"
#include "TCliCommandRegistry.h"
#include "TCliContext.h"
#include "TCliImportaErros.h"
#include "TMVConsoleObserver.h"
#include "movimento/TImportaMovimentoCSV.h"
#include "movimento/TImportaMovimentoXML.h"

#include <QFileInfo>

#include <optional>

namespace {

// The kinds of movement file the command reads, told by the extension.
enum class TFormatoMovimento { XML, Delimitado, NaoSuportado };

// Only the part after the last dot counts, compared in upper case: "mov.2024.csv" gives CSV and is
// Delimitado, while "dados.xml" gives XML, which is not among the accepted names, and is
// NaoSuportado.
TFormatoMovimento FormatoDoArquivo(const QString &arquivo)
{
    const QString extensao = QFileInfo(arquivo).suffix().toUpper();
    if (extensao == QLatin1String("RPI") || extensao == QLatin1String("RPA") || extensao == QLatin1String("RPE")
        || extensao == QLatin1String("RPV"))
        return TFormatoMovimento::XML;
    if (extensao == QLatin1String("CSV") || extensao == QLatin1String("TXT"))
        return TFormatoMovimento::Delimitado;
    return TFormatoMovimento::NaoSuportado;
}

// importar movimento ARQUIVO [--cabecalho] [--continuar]: the movements of a
// file (RPS XML, or delimited text with --cabecalho when its first line is a
// header) into the current competence. Without --continuar the competence's movements are
// replaced; with it they are kept. Nothing is stored when the file has any
// error; the errors are listed one per line.
class TCmdImportarMovimento : public TCliCommand
{
public:
    QStringList Path() const override { return {QStringLiteral("importar"), QStringLiteral("movimento")}; }
    QString Usage() const override { return QStringLiteral("ARQUIVO [--cabecalho] [--continuar]"); }
    QStringList Flags() const override { return {QStringLiteral("cabecalho"), QStringLiteral("continuar")}; }

    int Run(TCliContext &context, const TCliArguments &arguments, const QStringList &words) override
    {
        if (words.size() != 1)
            return context.Fail(QStringLiteral("Uso: lumo-cli importar movimento ") + Usage());
        const QString arquivo = words.first();
        // Checked before a competence is selected, so a wrong path ends the command early. isFile
        // is also false for a directory.
        if (!QFileInfo(arquivo).isFile())
            return context.Fail(QStringLiteral("O arquivo informado não existe: ") + arquivo);
        // The importer's setting is the inverse of the option: with --continuar present
        // excluirDados is false and the existing movements stay.
        const bool excluirDados = !arguments.Has(QStringLiteral("continuar"));
        switch (FormatoDoArquivo(arquivo)) {
        case TFormatoMovimento::XML:
            return ImportarXML(context, arquivo, excluirDados);
        case TFormatoMovimento::Delimitado:
            return ImportarDelimitado(context, arquivo, excluirDados, arguments.Has(QStringLiteral("cabecalho")));
        case TFormatoMovimento::NaoSuportado:
            break;
        }
        // Read again without the upper-casing, so the message shows the extension as typed:
        // "carga.Xml" is reported as ".Xml". A name with no extension leaves nothing after the
        // colon.
        const QString extensao = QFileInfo(arquivo).suffix();
        return context.Fail(QStringLiteral("Formato de arquivo não suportado: ")
                            + (extensao.isEmpty() ? QString() : QStringLiteral(".") + extensao));
    }

private:
    static int ImportarXML(TCliContext &context, const QString &arquivo, bool excluirDados)
    {
        context.SelectCompetencia();
        TImportaMovimentoXML importacao;
        importacao.SetExcluirDados(excluirDados);
        bool importado = false;
        // The optional is tested for presence, not for the number inside it, so whatever exit code
        // Executar returns ends the command. importado is meaningful only when the optional is
        // empty.
        if (const auto saida = Executar(context, importacao, arquivo, importado))
            return *saida;
        if (!importado)
            return Recusado(context, importacao);
        return Importados(context, importacao.QuantidadeMovimentos(), importacao.QuantidadeVinculos());
    }

    static int ImportarDelimitado(TCliContext &context, const QString &arquivo, bool excluirDados, bool cabecalho)
    {
        context.SelectCompetencia();
        TImportaMovimentoCSV importacao;
        importacao.SetExcluirDados(excluirDados);
        importacao.SetPrimeiraLinhaCabecalho(cabecalho);
        bool importado = false;
        if (const auto saida = Executar(context, importacao, arquivo, importado))
            return *saida;
        // A file that could not be opened is reported with the importer's single message and
        // leaves before the per-line error list and the error count below.
        if (!importacao.ArquivoAberto())
            return context.Fail(importacao.MensagemErro());
        // Listed before importado is tested, so entries recorded for a file that was stored are
        // shown as well.
        TCliImportaErros::Listar(context, importacao.Erros());
        if (!importado)
            return context.Fail(QStringLiteral("Arquivo recusado: %1 erro(s). Nenhum movimento foi gravado.")
                                    .arg(importacao.Erros().GetErrorsCount()),
                                cliDataErrors);
        return Importados(context, importacao.QuantidadeImportada(), importacao.QuantidadeVinculos());
    }

    // Runs either import with the console's progress. An exception or a
    // cancel ends the command (the import has left the competence as it
    // was); otherwise there is no exit code yet and importado tells whether
    // the file was stored.
    template <class TImportacao>
    static std::optional<int> Executar(TCliContext &context, TImportacao &importacao, const QString &arquivo,
                                       bool &importado)
    {
        importacao.AddObserver(&context.Observer());
        try {
            importado = importacao.ImportarArquivo(arquivo);
        } catch (const EMVException &e) {
            // Finish is called here as well as after the try block, so the progress display is
            // closed on both paths before a message is written.
            context.Observer().Finish();
            // Two messages are written, the exception's own and then the state of the competence;
            // only the second call supplies the exit code.
            context.Fail(e.message(), cliDataErrors);
            return context.Fail(QStringLiteral("O arquivo não foi importado; o movimento da competência não foi alterado."),
                                cliDataErrors);
        }
        context.Observer().Finish();
        if (importacao.Cancelado())
            return context.Fail(QStringLiteral("Importação cancelada pelo usuário. O movimento da competência não "
                                               "foi alterado."),
                                cliDataErrors);
        return std::nullopt;
    }

    // Err takes the readable summary and Out just the number of movements: 12 movements with 3
    // links put "12" alone on Out.
    static int Importados(TCliContext &context, int movimentos, int vinculos)
    {
        context.Err() << "Movimentos importados: " << movimentos << "  Vínculos com planos: " << vinculos << '\n';
        context.Out() << movimentos << '\n';
        return cliOk;
    }

    // The XML importer keeps its errors in a table, so they are printed here row by row instead of
    // through TCliImportaErros::Listar.
    static int Recusado(TCliContext &context, const TImportaMovimentoXML &importacao)
    {
        const TMovimentoXMLErros &erros = importacao.Erros();
        const TMVMemTable &tabela = erros.Tabela();
        for (int row = 0; row < erros.Count(); ++row) {
            QStringList identificacao{tabela.Value(row, QStringLiteral("TipoMovimento")).toString()};
            const QString cnpjcpf = tabela.Value(row, QStringLiteral("CNPJCPF")).toString();
            const QString cnes = tabela.Value(row, QStringLiteral("CNES")).toString();
            if (!cnpjcpf.isEmpty())
                identificacao.append(QStringLiteral("CNPJ/CPF ") + cnpjcpf);
            if (!cnes.isEmpty())
                identificacao.append(QStringLiteral("CNES ") + cnes);
            context.Err() << "Linha " << erros.Linha(row) << ": " << identificacao.join(QLatin1Char(' ')) << ": "
                          << TCliImportaErros::UmaLinha(erros.Erro(row)) << '\n';
        }
        return context.Fail(QStringLiteral("Arquivo recusado: %1 erro(s). Nenhum movimento foi gravado.")
                                .arg(erros.Count()),
                            cliDataErrors);
    }
};

// Built during static initialisation, this object ties the class to the command registry. The
// unnamed namespace lets other command files use the same name.
TCliCommandRegistration<TCmdImportarMovimento> registration;
} // namespace
