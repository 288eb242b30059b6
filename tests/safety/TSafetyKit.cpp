/*
 * Runs lumo-cli and gfix as separate processes and turns each run into a TRun with exit code,
 * output and time. Runs of lumo-cli get the kit's temporary folder as LUMO_HOME, and the files
 * named through FilePath live there too, so they go when the kit is destroyed. MakeWorkingFile
 * chains several runs into a database ready for imports; Scalar and Gfix then look at such a file
 * without going through lumo-cli. The constructor must come first, as it sets the engine's
 * environment that child processes inherit.
 */
#include "TSafetyKit.h"

#include "TTestDocumentos.h"

#include <QRegularExpression>

#include "TMVFWFBEngine.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <stdexcept>

namespace {

// Numbers the connections Scalar opens. Qt keeps connections by name for the whole process, and
// adding a name already in use would replace the earlier connection.
std::atomic<int> GConnections{0};


} // namespace

TSafetyKit::TSafetyKit()
{
    if (!FHome.isValid())
        throw std::runtime_error("temporary folder");
    // FIREBIRD and FIREBIRD_LOCK of the product, inherited by every program
    // the test starts (gfix and isql included).
    TMVFWFBEngine::ApplyEnvironment();
}

QString TSafetyKit::Program(const QString &name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

QProcessEnvironment TSafetyKit::Environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LUMO_HOME"), FHome.path());
    environment.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    return environment;
}

void TSafetyKit::StartCli(QProcess &process, const QStringList &arguments) const
{
    process.setProcessEnvironment(Environment());
    process.start(Program(QStringLiteral("lumo-cli")), arguments);
    process.waitForStarted(30000);
}

TSafetyKit::TRun TSafetyKit::Finish(QProcess &process, qint64 startedAtMs, int timeoutMs)
{
    TRun run;
    // On a timeout the process is killed and its output dropped: ExitCode keeps -1 and ElapsedMs
    // keeps 0, with Err telling why.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        run.Err = QStringLiteral("<did not end>");
        return run;
    }
    run.ElapsedMs = QDateTime::currentMSecsSinceEpoch() - startedAtMs;
    // exitCode() means nothing after a crash, so a crash is told as -1.
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err += QString::fromUtf8(process.readAllStandardError());
    return run;
}

TSafetyKit::TRun TSafetyKit::Cli(const QStringList &arguments) const
{
    QProcess process;
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    StartCli(process, arguments);
    return Finish(process, start);
}

QString TSafetyKit::MakeWorkingFile(const QString &name) const
{
    const QString path = FilePath(name);
    // Stops the setup at the first step that fails, with the step's name before its error text, so
    // that no test runs on a half-made file.
    const auto must = [](const TRun &run, const char *step) {
        if (run.ExitCode != 0)
            throw std::runtime_error(std::string(step) + ": " + run.Err.toStdString());
        return run;
    };
    must(Cli({QStringLiteral("criar-banco"), path}), "criar-banco");
    const QStringList db = {QStringLiteral("--db"), path};
    must(Cli(db + QStringList{QStringLiteral("operadora"), QStringLiteral("salvar"), QStringLiteral("--registro-ans"),
                              QStringLiteral("123455"), QStringLiteral("--cnpj"), QStringLiteral("11222333000181"),
                              QStringLiteral("--nome"), QStringLiteral("Operadora Teste")}),
         "operadora");
    // The command's output, trimmed of its line end, is the argument that "selecionar" takes
    // below, so this run must come after the operator is saved and before the selection.
    const TRun competencia = must(
        Cli(db + QStringList{QStringLiteral("competencia"), QStringLiteral("criar"), QStringLiteral("--registro-ans"),
                             QStringLiteral("123455"), QStringLiteral("--competencia"), QStringLiteral("2024/01"),
                             QStringLiteral("--lote"), QStringLiteral("1")}),
        "competencia criar");
    must(Cli(db + QStringList{QStringLiteral("competencia"), QStringLiteral("selecionar"), competencia.Out.trimmed()}),
         "competencia selecionar");
    return path;
}

QString TSafetyKit::Cnpj(qint64 number)
{
    // Pads to twelve digits in all: 42 becomes "700000000042" before TTestDocumentos makes the
    // CNPJ of it. Different numbers give different digits.
    return TTestDocumentos::Cnpj(QStringLiteral("7") + QString::number(number).rightJustified(11, QLatin1Char('0')));
}

QString TSafetyKit::WriteExclusions(const QString &name, int count, int first) const
{
    const QString path = FilePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    QByteArray lines;
    // With first 10 and count 3 the numbers are 10, 11 and 12; two files whose ranges don't
    // overlap therefore share no number.
    for (int i = 0; i < count; ++i)
        lines += "E;" + Cnpj(first + i).toLatin1() + ";;3550308\r\n";
    file.write(lines);
    return path;
}

int TSafetyKit::Scalar(const QString &database, const QString &sql)
{
    const QString name = QStringLiteral("safety-%1").arg(GConnections.fetch_add(1));
    // Stays -1 when the file does not open, the statement fails or there is no row, which a count
    // can't return.
    int value = -1;
    {
        // The inner scope ends db and query before removeDatabase, which needs every handle of the
        // connection gone.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
        db.setDatabaseName(database);
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(sql) && query.next())
                value = query.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return value;
}

QStringList TSafetyKit::GfixDamage(const QString &report)
{
    // "Number of database page errors : 2" gives "database page errors" and 2, and is kept as
    // damage; with 0, or with "warning" in the first part, the line is skipped. A line of another
    // shape doesn't match and is kept.
    static const QRegularExpression count(QStringLiteral("^Number of (.+?)\\s*:\\s*(\\d+)$"));
    QStringList damage;
    for (const QString &raw : report.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line == QLatin1String("Summary of validation errors"))
            continue;
        const QRegularExpressionMatch match = count.match(line);
        if (match.hasMatch() && (match.captured(1).contains(QLatin1String("warning")) || match.captured(2).toInt() == 0))
            continue;
        damage << line;
    }
    return damage;
}

TSafetyKit::TRun TSafetyKit::Gfix(const QString &database)
{
    QProcess gfix;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    gfix.setProcessEnvironment(environment);
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    gfix.start(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), database});
    TRun run = Finish(gfix, start, 300000);
    // Both streams go into Out, so empty text means silence on both. A run that timed out leaves
    // "<did not end>" here, which GfixDamage counts as damage.
    run.Out = (run.Out + run.Err).trimmed();
    return run;
}
