#include "TCliArguments.h"
#include "TCliCommandRegistry.h"
#include "TCliContext.h"
#include "TMVApplication.h"
#include "EZlibError.h"
#include "TMVBackup.h"
#include "TMVBackupConnections.h"
#include "TMVStreamInflate.h"
#include "TMVConsoleObserver.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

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
        const QString source = QFileInfo(words.first()).absoluteFilePath();
        // The belonging check is followed, so that a refusal of the file's
        // content is told apart from a failure of the machine (a full disk).
        TMVBackupDatabase database = TMVBackupConnections::ForFile(context.DatabaseFile(), AppKey());
        bool naoPertence = false;
        const auto pertence = database.IsApplicationDatabase;
        database.IsApplicationDatabase = [&](const QString &fileName) {
            const bool resultado = !pertence || pertence(fileName);
            naoPertence = naoPertence || !resultado;
            return resultado;
        };
        TMVBackup restore(source, AppKey(), context.DatabaseFile(), database);
        restore.AddObserver(&context.Observer());
        try {
            restore.Restore();
        } catch (const EMVFileError &e) {
            context.Observer().Finish();
            // A file that is not a backup is bad data, like any refused input.
            if (naoPertence || (QFileInfo(source).isFile() && !FluxoZlibCompleto(source)))
                return context.Fail(e.message(), cliDataErrors);
            throw;
        }
        context.Observer().Finish();
        context.Out() << restore.GetFileTarget() << '\n';
        return cliOk;
    }

private:
    // Takes inflated bytes and keeps none.
    class TDescarte : public QIODevice
    {
    protected:
        qint64 readData(char *, qint64) override { return -1; }
        qint64 writeData(const char *, qint64 length) override { return length; }
    };

    // The file holds one whole zlib stream (what every backup is).
    static bool FluxoZlibCompleto(const QString &fileName)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return true; // unreadable: a matter of the machine, not of the content
        if (file.size() == 0)
            return false;
        const uchar *data = file.map(0, file.size());
        if (!data)
            return true;
        TDescarte descarte;
        descarte.open(QIODevice::WriteOnly);
        try {
            TMVStreamInflate().Inflate(reinterpret_cast<const char *>(data), file.size(), descarte);
        } catch (const EZDecompressionError &) {
            return false;
        } catch (const std::exception &) {
            return true;
        }
        return true;
    }
};

TCliCommandRegistration<TCmdBackup> registrationBackup;
TCliCommandRegistration<TCmdRestaurar> registrationRestaurar;
} // namespace
