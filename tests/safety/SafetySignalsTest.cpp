#include "TSafetyKit.h"

#include "EMVException.h"
#include "TMVFWDBFileLock.h"

#include <QDateTime>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

// SIGTERM, SIGINT and SIGHUP end lumo-cli in the middle of a large import and
// lumo with a message box open: the running work is undone, the file is
// closed, the exit code is 128 + the signal, and the working file is as it
// was before (gfix finds nothing; the rows are the same).
namespace {

struct TSignalCase
{
    int Number;
    const char *Name;
};

const TSignalCase SignalCases[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};

TEST(SafetySignals, LumoCliEndsInTheMiddleOfAnImportWithTheFileAsBefore)
{
    TSafetyKit kit;
    const QString working = kit.MakeWorkingFile(QStringLiteral("trabalho.rpsd"));
    const auto first = kit.Cli({QStringLiteral("--db"), working, QStringLiteral("importar"), QStringLiteral("movimento"),
                                kit.WriteExclusions(QStringLiteral("antes.csv"), 10)});
    ASSERT_EQ(first.ExitCode, 0) << first.Err.toStdString();
    // Replaces the 10 movements; runs far longer than a signal needs.
    const QString large = kit.WriteExclusions(QStringLiteral("grande.csv"), 100000, 1000);

    for (const TSignalCase &c : SignalCases) {
        QProcess import;
        kit.StartCli(import, {QStringLiteral("--db"), working, QStringLiteral("importar"), QStringLiteral("movimento"),
                              large});
        QThread::msleep(1500); // well into the import
        ASSERT_EQ(import.state(), QProcess::Running) << c.Name << ": the import ended before the signal";
        const qint64 sent = QDateTime::currentMSecsSinceEpoch();
        ::kill(pid_t(import.processId()), c.Number);
        const auto run = TSafetyKit::Finish(import, sent, 60000);
        std::printf("%s: lumo-cli ended %lld ms after the signal\n", c.Name, static_cast<long long>(run.ElapsedMs));
        EXPECT_EQ(run.ExitCode, 128 + c.Number) << c.Name << ": " << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(QStringLiteral("Interrompido pelo sinal %1").arg(QLatin1String(c.Name))))
            << run.Err.toStdString();
        EXPECT_EQ(TSafetyKit::Movements(working), 10) << c.Name;
        const auto gfix = TSafetyKit::Gfix(working);
        EXPECT_EQ(gfix.ExitCode, 0);
        EXPECT_EQ(gfix.Out, QString()) << c.Name;
    }
}

TEST(SafetySignals, LumoWithAMessageBoxOpenEndsOnSigterm)
{
    const QString lumo = TSafetyKit::Program(QStringLiteral("lumo"));
    if (!QFileInfo(lumo).isExecutable())
        GTEST_SKIP() << "lumo was not built (WITH_GUI=OFF)";
    TSafetyKit kit;
    // A new working file has no competence: opening it, lumo says so in a
    // message box and waits for the user.
    const QString working = kit.FilePath(QStringLiteral("novo.rpsd"));
    ASSERT_EQ(kit.Cli({QStringLiteral("criar-banco"), working}).ExitCode, 0);
    const int municipios = TSafetyKit::Scalar(working, QStringLiteral("select count(*) from MUNICIPIO"));

    QProcess gui;
    QProcessEnvironment environment = kit.Environment();
    environment.insert(QStringLiteral("LUMO_TRACE_WINDOWS"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    gui.setProcessEnvironment(environment);
    gui.setReadChannel(QProcess::StandardError);
    gui.start(lumo, {working});
    QString trace;
    while (!trace.contains(QStringLiteral("janela message")) && gui.waitForReadyRead(60000))
        trace += QString::fromUtf8(gui.readAllStandardError());
    ASSERT_TRUE(trace.contains(QStringLiteral("janela message"))) << trace.toStdString();
    // The box is up and the file is open behind it.
    EXPECT_THROW(TMVFWDBFileLock::Exclusive(working, QStringLiteral("restaurar o backup")), EMVDatabaseError);

    const qint64 sent = QDateTime::currentMSecsSinceEpoch();
    ::kill(pid_t(gui.processId()), SIGTERM);
    const auto run = TSafetyKit::Finish(gui, sent, 60000);
    std::printf("SIGTERM: lumo ended %lld ms after the signal\n", static_cast<long long>(run.ElapsedMs));
    EXPECT_EQ(run.ExitCode, 128 + SIGTERM) << (trace + run.Err).toStdString();
    // Closed: an exclusive operation may take it now.
    EXPECT_TRUE(TMVFWDBFileLock::Exclusive(working, QStringLiteral("restaurar o backup")));
    EXPECT_EQ(TSafetyKit::Scalar(working, QStringLiteral("select count(*) from MUNICIPIO")), municipios);
    EXPECT_EQ(TSafetyKit::Gfix(working).Out, QString());
}

} // namespace
