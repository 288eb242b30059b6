#include "TSafetyKit.h"

#include <QDateTime>
#include <gtest/gtest.h>

// A backup taken while another process imports is an image of one moment:
// every backup made during a large import restores into a file gfix finds
// sound, holding the movements of before the import or of after it, never a
// part of them.
TEST(SafetyBackup, BackupsDuringAnImportRestoreToBeforeOrAfterIt)
{
    TSafetyKit kit;
    const QString working = kit.MakeWorkingFile(QStringLiteral("trabalho.rpsd"));
    const int lines = 60000;
    const QString movements = kit.WriteExclusions(QStringLiteral("exclusoes.csv"), lines);

    QProcess import;
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    kit.StartCli(import, {QStringLiteral("--db"), working, QStringLiteral("importar"), QStringLiteral("movimento"),
                          movements});
    QStringList backups;
    while (import.state() != QProcess::NotRunning && backups.size() < 6) {
        const QString backup = kit.FilePath(QStringLiteral("copia-%1.rpsk").arg(backups.size()));
        const auto made = kit.Cli({QStringLiteral("--db"), working, QStringLiteral("backup"), backup});
        ASSERT_EQ(made.ExitCode, 0) << made.Err.toStdString();
        backups << backup;
    }
    const auto imported = TSafetyKit::Finish(import, start);
    ASSERT_EQ(imported.ExitCode, 0) << imported.Err.toStdString();
    ASSERT_EQ(TSafetyKit::Movements(working), lines);

    // Each backup restored over a file of its own.
    const QString restored = kit.FilePath(QStringLiteral("restaurado.rpsd"));
    ASSERT_EQ(kit.Cli({QStringLiteral("criar-banco"), restored}).ExitCode, 0);
    int before = 0;
    for (const QString &backup : backups) {
        const auto restore = kit.Cli({QStringLiteral("--db"), restored, QStringLiteral("restaurar"), backup});
        ASSERT_EQ(restore.ExitCode, 0) << restore.Err.toStdString();
        const int count = TSafetyKit::Movements(restored);
        EXPECT_TRUE(count == 0 || count == lines) << backup.toStdString() << " holds " << count << " movements";
        before += count == 0 ? 1 : 0;
        const auto gfix = TSafetyKit::Gfix(restored);
        EXPECT_EQ(gfix.ExitCode, 0);
        EXPECT_EQ(TSafetyKit::GfixDamage(gfix.Out), QStringList()) << backup.toStdString() << ":\n"
                                                                   << gfix.Out.toStdString();
    }
    // Otherwise the import ended before any backup and nothing was tried.
    EXPECT_GT(before, 0) << backups.size() << " backups, all after the import";
    // The working file itself is sound after the freezes.
    EXPECT_EQ(TSafetyKit::Gfix(working).Out, QString());
}

// What the check above counts as damage in gfix's report.
TEST(SafetyBackup, GfixReportCountsErrorsNotThePageFillHints)
{
    const struct {
        const char *Report;
        int Damage;
    } cases[] = {
        {"", 0},
        {"Summary of validation errors\n\tNumber of pointer page warnings\t: 1", 0},
        {"Summary of validation errors\n\tNumber of record level errors\t: 2", 1},
        {"Summary of validation errors\n\tNumber of data page errors\t: 0\n\tNumber of index page warnings\t: 3", 0},
        {"Summary of validation errors\n\tNumber of pointer page warnings\t: 1\n\tNumber of data page errors\t: 1", 1},
        {"Database file appears corrupt", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TSafetyKit::GfixDamage(QString::fromLatin1(c.Report)).size(), c.Damage) << c.Report;
}
