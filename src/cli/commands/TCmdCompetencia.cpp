/*
 * Creates, lists and selects competences. The commands check their words before opening the
 * working file, so a usage error never touches the database. Creation goes through
 * TNovaCompetencia, which is filled, validated and then saved; the other two use
 * TCompetenciaAtual. The first column that the listing prints is the key that the selection takes.
 */
#include "MVFormat.h"
#include "MVNumeric.h"
#include "TCliArguments.h"
#include "TCliCommandRegistry.h"
#include "TCliContext.h"
#include "competencia/TCompetenciaAtual.h"
#include "competencia/TNovaCompetencia.h"

#include <QDate>

namespace {
// competencia criar: the checks and the save of the new operator-and-competence
// dialog. The operator must exist (operadora salvar) unless --cnpj and --nome
// are given, as in the dialog.
class TCmdCompetenciaCriar : public TCliCommand
{
public:
    QStringList Path() const override { return {QStringLiteral("competencia"), QStringLiteral("criar")}; }
    QString Usage() const override
    {
        return QStringLiteral("--registro-ans R --competencia AAAA/MM --lote N [--isencao I,A,V] [--cnpj C --nome NOME]");
    }
    // The option --competencia is read in Run but not listed here, being one that the commands
    // share through TCliContext.
    QStringList ValueOptions() const override
    {
        return {QStringLiteral("registro-ans"), QStringLiteral("lote"), QStringLiteral("isencao"),
                QStringLiteral("cnpj"), QStringLiteral("nome")};
    }

    int Run(TCliContext &context, const TCliArguments &arguments, const QStringList &words) override
    {
        if (!words.isEmpty())
            return context.Fail(QStringLiteral("Uso: lumo-cli competencia criar ") + Usage());
        // SelectCompetencia would not do here: it throws when no competence is in use, and it
        // reads --competencia as a numeric key, so a period such as 2024/05 would be refused.
        context.OpenDatabase();
        TNovaCompetencia nova;
        // Comes before the fields are filled, so that whatever it sets gives way to the values of
        // the command line.
        nova.Iniciar(0, QDate::currentDate());
        TNovaCompetenciaDados &dados = nova.Dados();
        // An operator that is not found still has its typed number put in the data, so that
        // IsValid judges what the user gave, together with any --cnpj and --nome.
        if (!nova.SelecionarOperadora(arguments.Value(QStringLiteral("registro-ans")).trimmed()))
            dados.Operadora_ID = arguments.Value(QStringLiteral("registro-ans")).trimmed();
        // Set only when the option is given; otherwise the field keeps what the steps above left
        // in it. The name below follows the same rule.
        if (arguments.Has(QStringLiteral("cnpj")))
            dados.CNPJ = arguments.Value(QStringLiteral("cnpj")).trimmed();
        if (arguments.Has(QStringLiteral("nome")))
            dados.Nome = arguments.Value(QStringLiteral("nome")).trimmed();
        dados.Competencia = arguments.Value(QStringLiteral("competencia")).trimmed();
        bool loteOk = false;
        // A missing --lote counts as 1. A number is padded to two digits, so 1 becomes 01, while
        // text that is not a number is passed on unchanged for IsValid to judge.
        const int lote = arguments.Value(QStringLiteral("lote"), QStringLiteral("1")).trimmed().toInt(&loteOk);
        dados.Lote = loteOk ? MVNumeric::StrZero(lote, 2) : arguments.Value(QStringLiteral("lote"));
        // Letter case does not matter: "i,v" sets inclusion and linking to S and leaves alteration
        // at N. Without the option all three are N.
        const QStringList isencao = arguments.Value(QStringLiteral("isencao")).toUpper().split(QLatin1Char(','), Qt::SkipEmptyParts);
        const auto flag = [&](const char *kind) {
            return isencao.contains(QLatin1String(kind)) ? QStringLiteral("S") : QStringLiteral("N");
        };
        dados.IsencaoOnusInclusao = flag("I");
        dados.IsencaoOnusAlteracao = flag("A");
        dados.IsencaoOnusVinculacao = flag("V");
        // Salvar is reached only with valid data; on refusal the alerts held by the same object
        // give the reasons.
        if (!nova.IsValid()) {
            context.PrintAlerts(nova.GetAlertList());
            return cliDataErrors;
        }
        context.Out() << nova.Salvar() << '\n';
        return cliOk;
    }
};

// competencia listar: every competence, as the selection screen lists them.
class TCmdCompetenciaListar : public TCliCommand
{
public:
    QStringList Path() const override { return {QStringLiteral("competencia"), QStringLiteral("listar")}; }
    QString Usage() const override { return QString(); }

    int Run(TCliContext &context, const TCliArguments &, const QStringList &words) override
    {
        if (!words.isEmpty())
            return context.Fail(QStringLiteral("Uso: lumo-cli competencia listar"));
        context.OpenDatabase();
        for (const TCompetenciaAtual::TLinha &linha : TCompetenciaAtual().Listar()) {
            context.Out() << linha.OperadoraCompetencia_ID << '\t' << linha.Operadora_ID << '\t'
                          << MVFormat::FormatPeriodo(linha.Competencia) << '\t' << MVNumeric::StrZero(linha.Lote, 2)
                          << '\t' << linha.Nome << '\n';
        }
        return cliOk;
    }
};

// competencia selecionar ID: recorded in OPCAO, as the selection screen does,
// so the next run (and the application) works on it.
class TCmdCompetenciaSelecionar : public TCliCommand
{
public:
    QStringList Path() const override { return {QStringLiteral("competencia"), QStringLiteral("selecionar")}; }
    QString Usage() const override { return QStringLiteral("ID"); }

    int Run(TCliContext &context, const TCliArguments &, const QStringList &words) override
    {
        bool ok = false;
        // With no word or several, ok stays false, so the single test below covers a wrong count,
        // text that is not a number, and zero or negative keys.
        const int key = words.size() == 1 ? words.first().toInt(&ok) : 0;
        if (!ok || key <= 0)
            return context.Fail(QStringLiteral("Uso: lumo-cli competencia selecionar ID"));
        context.OpenDatabase();
        // A well-formed key that matches no competence is a data error, unlike the malformed one
        // above, which is a usage error.
        if (!TCompetenciaAtual().Selecionar(key))
            return context.Fail(QStringLiteral("A competência ") + words.first() + QStringLiteral(" não existe."),
                                cliDataErrors);
        return cliOk;
    }
};

// These objects connect the three classes to the command registry; without its object a command
// would not be registered here.
TCliCommandRegistration<TCmdCompetenciaCriar> registrationCriar;
TCliCommandRegistration<TCmdCompetenciaListar> registrationListar;
TCliCommandRegistration<TCmdCompetenciaSelecionar> registrationSelecionar;
} // namespace
