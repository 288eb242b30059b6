/*
 * Saves one operator from three option values. Run fills a TOperadora, has TOperadoraBLL judge it,
 * and only then asks TOperadoraDAL whether the record exists, which decides between update and
 * insert. The identifier is written to Out on success; rule violations are printed as alerts.
 */
#include "TCliArguments.h"
#include "TCliCommandRegistry.h"
#include "TCliContext.h"
#include "operadora/TOperadoraBLL.h"
#include "operadora/TOperadoraDAL.h"

namespace {
// operadora salvar: inserts or updates an operator after the operator rules.
class TCmdOperadoraSalvar : public TCliCommand
{
public:
    QStringList Path() const override { return {QStringLiteral("operadora"), QStringLiteral("salvar")}; }
    QString Usage() const override { return QStringLiteral("--registro-ans R --cnpj C --nome NOME"); }
    QStringList ValueOptions() const override
    {
        return {QStringLiteral("registro-ans"), QStringLiteral("cnpj"), QStringLiteral("nome")};
    }

    int Run(TCliContext &context, const TCliArguments &arguments, const QStringList &words) override
    {
        // Every value comes through a named option, so a stray word is answered with the usage
        // text.
        if (!words.isEmpty())
            return context.Fail(QStringLiteral("Uso: lumo-cli operadora salvar ") + Usage());
        // Opening the database is enough here: nothing below depends on a selected competence.
        context.OpenDatabase();
        TOperadora operadora;
        operadora.SetOperadora_ID(arguments.Value(QStringLiteral("registro-ans")).trimmed());
        operadora.SetCNPJ(arguments.Value(QStringLiteral("cnpj")).trimmed());
        operadora.SetNome(arguments.Value(QStringLiteral("nome")).trimmed());
        // The rules (sizes included) before any look-up: a value too long
        // for its column never reaches the database.
        TOperadoraBLL rules;
        if (!rules.IsValid(operadora, true)) {
            context.PrintAlerts(rules.GetAlertList());
            return cliDataErrors;
        }
        TOperadoraDAL dal;
        // The registro-ans value is the key of the look-up. Saving the same number twice therefore
        // inserts the first time and updates the CNPJ and name the second time.
        const bool exists = dal.Exists(operadora.Operadora_ID());
        if (exists)
            dal.Update(operadora);
        else
            dal.Insert(operadora);
        context.Out() << operadora.Operadora_ID() << '\n';
        return cliOk;
    }
};

TCliCommandRegistration<TCmdOperadoraSalvar> registration;
} // namespace
