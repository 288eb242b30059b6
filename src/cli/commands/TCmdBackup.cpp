#include "TCliArguments.h"
#include "TCliCommandRegistry.h"
#include "TCliContext.h"
#include "TMVApplication.h"
#include "TMVBackup.h"
#include "TMVConsoleObserver.h"

#include <QFileInfo>

namespace {
QString AppKey()
{
    return TMVApplication::GetInstance().ProductKey();
}

// backup FILE.rpsk: the working file given by --db compressed into FILE.
class TCmdBackup : public TCliCommand
{
public:
    QStringList Path() const override { return {QStringLiteral("backup")}; }
    QString Usage() const override { return QStringLiteral("ARQUIVO.rpsk"); }

    int Run(TCliContext &context, const TCliArguments &, const QStringList &words) override
    {
        if (words.size() != 1)
            return context.Fail(QStringLiteral("Uso: lumo-cli --db ARQUIVO.rpsd backup ARQUIVO.rpsk"));
        context.OpenDatabase();
        TMVBackup backup(context.DatabaseFile(), AppKey(), QFileInfo(words.first()).absoluteFilePath());
        backup.AddObserver(&context.Observer());
        backup.Backup();
        context.Observer().Finish();
        context.Out() << backup.GetFileTarget() << '\n';
        return cliOk;
    }
};

// restaurar FILE.rpsk: the backup inflated in place of the working file given
// by --db; the working file stays as it was when anything fails.
class TCmdRestaurar : public TCliCommand
{
public:
    QStringList Path() const override { return {QStringLiteral("restaurar")}; }
    QString Usage() const override { return QStringLiteral("ARQUIVO.rpsk"); }

    int Run(TCliContext &context, const TCliArguments &, const QStringList &words) override
    {
        if (words.size() != 1)
            return context.Fail(QStringLiteral("Uso: lumo-cli --db ARQUIVO.rpsd restaurar ARQUIVO.rpsk"));
        context.OpenDatabase();
        TMVBackup restore(QFileInfo(words.first()).absoluteFilePath(), AppKey(), context.DatabaseFile());
        restore.AddObserver(&context.Observer());
        restore.Restore();
        context.Observer().Finish();
        context.Out() << restore.GetFileTarget() << '\n';
        return cliOk;
    }
};

TCliCommandRegistration<TCmdBackup> registrationBackup;
TCliCommandRegistration<TCmdRestaurar> registrationRestaurar;
} // namespace
