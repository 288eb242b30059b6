/*
 * Four commands over the filing history share this code: listing, showing, marking and applying.
 * The helpers at the top turn text into identifiers and dates and stored values into display text.
 * Listing needs a selected competence to know the operator, while the other three open the
 * database and work from a filing identifier. Each of those three validates its words first, then
 * calls TRemessaHistorico or TRemessaAplicacao inside a try block, so an EMVException becomes a
 * message with the data error code.
 */
#include "EMVException.h"
#include "MVFormat.h"
#include "TCliArguments.h"
#include "TCliCommandRegistry.h"
#include "TCliContext.h"
#include "TMVApplication.h"
#include "remessa/TRemessaAplicacao.h"
#include "remessa/TRemessaHistorico.h"

#include <QDate>

// The filing history from the command line: list, show, mark and apply.
// A step the filing's status refuses ends with the data error code and its
// message; nothing is changed then.
namespace {

// Puts a slash after the first four characters: "202403" is shown as "2024/03".
QString Competencia(const TRemessaResumo &r)
{
    return r.Competencia.left(4) + QLatin1Char('/') + r.Competencia.mid(4);
}

// An invalid moment gives an empty text, which keeps the column in a tab-separated line while
// leaving it blank.
QString Momento(const QDateTime &momento)
{
    return momento.isValid() ? MVFormat::FormatDate(momento.date()) + QLatin1Char(' ') + MVFormat::FormatTime(momento.time())
                             : QString();
}

// Accepts positive whole numbers only: " 12 " gives 12, while "0", "-3", "abc", an empty text and
// a number too large for int all return false. On false, id may have been overwritten and must not
// be used.
bool LerId(const QString &texto, int &id)
{
    bool ok = false;
    id = texto.trimmed().toInt(&ok);
    return ok && id > 0;
}

// dd/MM/yyyy; today when not given.
bool LerData(const TCliArguments &arguments, QDate &data)
{
    // The presence of the option decides, not its content: --data with an unreadable value is an
    // error and does not fall back to today.
    if (!arguments.Has(QStringLiteral("data"))) {
        data = QDate::currentDate();
        return true;
    }
    // A date that is not in the calendar is refused too: "31/02/2024" yields an invalid QDate, so
    // the function returns false.
    data = QDate::fromString(arguments.Value(QStringLiteral("data")).trimmed(), QStringLiteral("dd/MM/yyyy"));
    return data.isValid();
}

// Writes a header and one tab-separated line per filing. The values in the loop must stay in the
// order of the header's names, since only the position links the two.
class TCmdRemessasListar : public TCliCommand
{
public:
    QStringList Path() const override { return {QStringLiteral("remessas"), QStringLiteral("listar")}; }
    QString Usage() const override { return QStringLiteral("[--mes AAAA/MM]"); }
    QStringList ValueOptions() const override { return {QStringLiteral("mes")}; }

    int Run(TCliContext &context, const TCliArguments &arguments, const QStringList &words) override
    {
        if (!words.isEmpty())
            return context.Fail(QStringLiteral("Uso: lumo-cli remessas listar ") + Usage());
        context.SelectCompetencia();
        // The operator goes with the competence selected just above, so this order has to stay.
        const QString operadora = TMVApplication::GetInstance().GetVarText(QStringLiteral("Operadora_ID"));
        context.Out() << "Remessa\tCompetência\tLote\tGerada em\tSituação\tProtocolo\tArquivos\tMovimentos\tAceitos\t"
                         "Recusados\tAplicada em\n";
        for (const TRemessaResumo &r : TRemessaHistorico().Listar(operadora, arguments.Value(QStringLiteral("mes"))))
            context.Out() << r.Remessa_ID << '\t' << Competencia(r) << '\t' << r.Lote << '\t' << Momento(r.DtGeracao)
                          << '\t' << TRemessaTextos::Situacao(r.Situacao) << '\t' << r.Protocolo << '\t' << r.Arquivos
                          << '\t' << r.Movimentos << '\t' << r.Aceitos << '\t' << r.Recusados << '\t'
                          << Momento(r.DtAplicacao) << '\n';
        return cliOk;
    }
};

// Prints one filing in full: the summary as labelled lines, then files, movements and status
// history as tab-separated blocks, each under its own title.
class TCmdRemessasMostrar : public TCliCommand
{
public:
    QStringList Path() const override { return {QStringLiteral("remessas"), QStringLiteral("mostrar")}; }
    QString Usage() const override { return QStringLiteral("REMESSA"); }

    int Run(TCliContext &context, const TCliArguments &, const QStringList &words) override
    {
        // An unreadable identifier is treated like a wrong number of words and gets the usage
        // text.
        int id = 0;
        if (words.size() != 1 || !LerId(words.first(), id))
            return context.Fail(QStringLiteral("Uso: lumo-cli remessas mostrar ") + Usage());
        context.OpenDatabase();
        // Declared outside the try block because the printing below reads it; r is a reference
        // into it.
        TRemessaDetalhe d;
        try {
            d = TRemessaHistorico().Detalhe(id);
        } catch (const EMVException &e) {
            return context.Fail(e.message(), cliDataErrors);
        }
        const TRemessaResumo &r = d.Resumo;
        QTextStream &out = context.Out();
        out << "Remessa: " << r.Remessa_ID << '\n'
            << "Operadora: " << r.Operadora_ID << '\n'
            << "Competência: " << Competencia(r) << " Lote: " << r.Lote << '\n'
            << "Gerada em: " << Momento(r.DtGeracao) << " por " << r.Usuario << '\n'
            << "Pasta: " << r.Pasta << '\n'
            << "Situação: " << TRemessaTextos::Situacao(r.Situacao) << '\n';
        // The dates show how far the filing has come: a line for sending, processing or applying
        // appears only once the matching value is set.
        if (r.DtEnvio.isValid())
            out << "Enviada em: " << MVFormat::FormatDate(r.DtEnvio) << " Protocolo: " << r.Protocolo << '\n';
        if (r.DtProcessamento.isValid())
            out << "Processada em: " << MVFormat::FormatDate(r.DtProcessamento) << '\n';
        if (r.Aplicada())
            out << "Aplicada ao cadastro em: " << Momento(r.DtAplicacao) << '\n';
        out << "\nArquivos:\n";
        for (const TRemessaArquivo &a : d.Arquivos)
            out << a.Nome << '\t' << TRemessaTextos::TipoMovimento(a.TipoMovimento_ID) << '\t' << a.Quantidade << '\t'
                << a.Tamanho << '\t' << a.Sha256 << '\n';
        out << "\nMovimentos:\n";
        for (const TRemessaMovimento &m : d.Movimentos)
            out << m.RemessaMovimento_ID << '\t' << m.TipoMovimento_ID << '\t' << m.CNPJCPF << '\t' << m.CNES << '\t'
                << m.Municipio_ID << '\t' << m.RazaoSocial << '\t' << TRemessaTextos::SituacaoMovimento(m.Situacao)
                << '\t' << m.Motivo << '\t' << m.Planos.join(QLatin1Char(',')) << '\n';
        out << "\nHistórico:\n";
        for (const TRemessaSituacaoHistorico &h : d.Historico)
            out << Momento(h.Data) << '\t' << TRemessaTextos::Situacao(h.Situacao) << '\t' << h.Descricao << '\n';
        return cliOk;
    }
};

// marcar REMESSA enviada --protocolo P [--data D]
// marcar REMESSA processada [--data D] [--aceitar-todos]
// marcar REMESSA aceito|recusado --movimento N [--motivo TEXTO]
// marcar REMESSA aceitar-pendentes
class TCmdRemessasMarcar : public TCliCommand
{
public:
    QStringList Path() const override { return {QStringLiteral("remessas"), QStringLiteral("marcar")}; }
    QString Usage() const override
    {
        return QStringLiteral("REMESSA enviada --protocolo P [--data DD/MM/AAAA] | processada [--data DD/MM/AAAA] "
                              "[--aceitar-todos] | aceito|recusado --movimento N [--motivo TEXTO] | aceitar-pendentes");
    }
    QStringList ValueOptions() const override
    {
        return {QStringLiteral("protocolo"), QStringLiteral("data"), QStringLiteral("movimento"),
                QStringLiteral("motivo")};
    }
    QStringList Flags() const override { return {QStringLiteral("aceitar-todos")}; }

    int Run(TCliContext &context, const TCliArguments &arguments, const QStringList &words) override
    {
        int id = 0;
        if (words.size() != 2 || !LerId(words.first(), id))
            return context.Fail(QStringLiteral("Uso: lumo-cli remessas marcar ") + Usage());
        // Lower-cased once here, so the comparisons below can use lower-case names: "Enviada"
        // works like "enviada".
        const QString passo = words.at(1).toLower();
        QDate data;
        // Checked for all steps, including those that make no use of the date, so an invalid
        // --data stops any of them before the database is opened.
        if (!LerData(arguments, data))
            return context.Fail(QStringLiteral("Data inválida: %1 (use DD/MM/AAAA).").arg(arguments.Value(QStringLiteral("data"))));
        int movimento = 0;
        // aceito and recusado are one operation with opposite outcomes; this flag groups them both
        // for the check of --movimento and for the call further down.
        const bool porMovimento = passo == QLatin1String("aceito") || passo == QLatin1String("recusado");
        if (porMovimento && !LerId(arguments.Value(QStringLiteral("movimento")), movimento))
            return context.Fail(QStringLiteral("Informe o movimento da remessa com --movimento N."));
        context.OpenDatabase();
        const TRemessaHistorico historico;
        try {
            // The chain must keep its final else: passo is free text, and an unknown step ends
            // there with the usage text before anything is marked.
            if (passo == QLatin1String("enviada"))
                historico.MarcarEnviada(id, data, arguments.Value(QStringLiteral("protocolo")));
            else if (passo == QLatin1String("processada"))
                historico.MarcarProcessada(id, data, arguments.Has(QStringLiteral("aceitar-todos")));
            else if (porMovimento)
                historico.MarcarMovimento(id, movimento, passo == QLatin1String("aceito"),
                                          arguments.Value(QStringLiteral("motivo")));
            else if (passo == QLatin1String("aceitar-pendentes"))
                historico.AceitarPendentes(id);
            else
                return context.Fail(QStringLiteral("Uso: lumo-cli remessas marcar ") + Usage());
        } catch (const EMVException &e) {
            return context.Fail(e.message(), cliDataErrors);
        }
        // Read back after the marking, so the status printed is the stored one and not one assumed
        // from the step. Without a summary an empty status is passed on.
        const auto resumo = historico.Resumo(id);
        context.Out() << id << '\t' << TRemessaTextos::Situacao(resumo ? resumo->Situacao : QString()) << '\n';
        return cliOk;
    }
};

// Previa and Aplicar return the same list type, so a preview and a real run print in the same
// layout and can be compared line by line.
class TCmdRemessasAplicar : public TCliCommand
{
public:
    QStringList Path() const override { return {QStringLiteral("remessas"), QStringLiteral("aplicar")}; }
    QString Usage() const override { return QStringLiteral("REMESSA [--previa]"); }
    QStringList Flags() const override { return {QStringLiteral("previa")}; }

    int Run(TCliContext &context, const TCliArguments &arguments, const QStringList &words) override
    {
        int id = 0;
        if (words.size() != 1 || !LerId(words.first(), id))
            return context.Fail(QStringLiteral("Uso: lumo-cli remessas aplicar ") + Usage());
        context.OpenDatabase();
        // Filled inside the try block and printed after it, so nothing is written to Out when the
        // call throws.
        QList<TRemessaAplicacao::TAlteracao> alteracoes;
        try {
            const TRemessaAplicacao aplicacao;
            // The single switch between the two modes; without --previa the changes are applied.
            alteracoes = arguments.Has(QStringLiteral("previa")) ? aplicacao.Previa(id) : aplicacao.Aplicar(id);
        } catch (const EMVException &e) {
            return context.Fail(e.message(), cliDataErrors);
        }
        // One line is written per change, not per movement: a movement with three entries in
        // Mudancas gives three lines that repeat its identifier, and one without entries gives
        // none.
        for (const auto &a : std::as_const(alteracoes))
            for (const QString &mudanca : a.Mudancas)
                context.Out() << a.RemessaMovimento_ID << '\t' << TRemessaTextos::TipoMovimento(a.TipoMovimento_ID)
                              << '\t' << a.Prestador << '\t' << mudanca << '\n';
        return cliOk;
    }
};

// Four commands share this scope, so each registration object needs a name of its own.
TCliCommandRegistration<TCmdRemessasListar> listar;
TCliCommandRegistration<TCmdRemessasMostrar> mostrar;
TCliCommandRegistration<TCmdRemessasMarcar> marcar;
TCliCommandRegistration<TCmdRemessasAplicar> aplicar;
} // namespace
