#include "EMVException.h"
#include "TCliArguments.h"
#include "TCliCommandRegistry.h"
#include "TCliContext.h"
#include "TMVFWDBLocation.h"
#include "TQBFWMain.h"

#include <QFileInfo>

namespace {
// criar-banco FILE.rpsd: a new working file made from the template. An
// existing file is never replaced from the command line.
class TCmdCriarBanco : public TCliCommand
{
public:
    QStringList Path() const override { return {QStringLiteral("criar-banco")}; }
    QString Usage() const override { return QStringLiteral("ARQUIVO.rpsd"); }

    int Run(TCliContext &context, const TCliArguments &, const QStringList &words) override
    {
        if (words.size() != 1)
            return context.Fail(QStringLiteral("Uso: lumo-cli criar-banco ARQUIVO.rpsd"));
        // A server database is made on the server, never as a local file
        // named after the address.
        if (TMVFWDBLocation::IsServer(words.first()))
            return context.Fail(TQBFWMain::ApenasArquivoLocal(QStringLiteral("criar-banco")));
        const QString path = QFileInfo(words.first()).absoluteFilePath();
        if (QFileInfo::exists(path))
            return context.Fail(QStringLiteral("O arquivo ") + path + QStringLiteral(" já existe."));
        TQBFWMain main;
        const TQBFWOutcome outcome = main.CriarBancoDados(path);
        if (!outcome.Ok)
            return context.Fail(outcome.Message);
        context.Out() << path << '\n';
        return cliOk;
    }
};

TCliCommandRegistration<TCmdCriarBanco> registration;
} // namespace
