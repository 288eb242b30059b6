// Times the product's backup (parallel level-9 zlib stream) and restore
// (inflate into a temporary file, synced, renamed over the target) against
// pigz on the same file in the same run, and prints the ratios.
//
//   backup_bench <source file> <work folder> [rounds]
//
// Each figure is the best of the rounds; the first round also warms the page
// cache. Every output is checked: the product's backup must inflate with
// pigz to the source bytes and the product's restore must give them back.

#include "EMVException.h"
#include "TMVFWFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

// Wall-clock time, so work spread over threads or spent waiting on a child process counts in full.
// An exception from the work passes through and no figure is returned.
double Seconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

// Returns only once pigz has exited, with no time limit, so a caller's timing includes starting
// the process. The output file is truncated on each run, which lets later rounds reuse the same
// names.
void RunPigz(const QStringList &arguments, const QString &output)
{
    QProcess pigz;
    pigz.setStandardOutputFile(output);
    pigz.start(QStringLiteral("pigz"), arguments);
    // Three separate failures: pigz could not be started, it crashed, or it ended with an error
    // code. Only its standard output goes to the file, so the error text can still be read here.
    if (!pigz.waitForFinished(-1) || pigz.exitStatus() != QProcess::NormalExit || pigz.exitCode() != 0)
        throw EMVException(QStringLiteral("pigz falhou: ") + QString::fromLocal8Bit(pigz.readAllStandardError()));
}

// Flushing works on the file and not on the descriptor that wrote it, so reopening after pigz has
// exited still pushes its data to disk. ReadWrite keeps the content; WriteOnly alone would
// truncate it.
void SyncFile(const QString &fileName)
{
    QFile file(fileName);
    if (file.open(QIODevice::ReadWrite))
        ::fsync(file.handle());
}

// Hashes through the open device, without holding the whole file in memory. A file that can't be
// opened gives an empty array, which never equals a real 32-byte digest.
QByteArray Digest(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

// The exception ends in main's catch, so the first failed check stops the run with exit code 1.
void Require(bool condition, const char *what)
{
    if (!condition)
        throw EMVException(QString::fromUtf8(what));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "uso: backup_bench <arquivo de origem> <pasta de trabalho> [rodadas]\n");
        return 2;
    }
    const QString source = QFileInfo(args[1]).absoluteFilePath();
    const QDir work(args[2]);
    // Text that isn't a number becomes 0 and is raised to 1, as are 0 and negative values; with no
    // argument there are 3 rounds. The checks after the loop need the files of at least one round.
    const int rounds = args.size() > 3 ? std::max(1, args[3].toInt()) : 3;
    const QString lumoBackup = work.filePath(QStringLiteral("lumo.rpsk"));
    const QString pigzBackup = work.filePath(QStringLiteral("pigz.zz"));
    const QString lumoRestored = work.filePath(QStringLiteral("lumo-restaurado.rpsd"));
    const QString pigzRestored = work.filePath(QStringLiteral("pigz-restaurado.rpsd"));

    try {
        double lumoZip = 1e99, pigzZip = 1e99, lumoUnzip = 1e99, pigzUnzip = 1e99, pigzUnzipSynced = 1e99;
        for (int round = 0; round < rounds; ++round) {
            // The backup comes first because both restores below read this file, so they inflate
            // the same bytes.
            lumoZip = std::min(lumoZip, Seconds([&] { TMVFWFile::FileZip(source, lumoBackup); }));
            pigzZip = std::min(pigzZip, Seconds([&] {
                                   // With -c pigz writes to standard output and leaves the source
                                   // in place; without it, the source would be replaced by the
                                   // compressed file.
                                   RunPigz({QStringLiteral("-z"), QStringLiteral("-9"), QStringLiteral("-c"), source},
                                           pigzBackup);
                               }));
            lumoUnzip = std::min(lumoUnzip, Seconds([&] { TMVFWFile::FileUnZip(lumoBackup, lumoRestored); }));
            double pigzOnly = 0;
            // One pigz run yields two figures: if inflating takes 2.0 s and the flush 0.5 s,
            // pigzOnly is 2.0 and pigzWithSync 2.5.
            const double pigzWithSync = Seconds([&] {
                pigzOnly = Seconds([&] {
                    RunPigz({QStringLiteral("-d"), QStringLiteral("-z"), QStringLiteral("-c"), lumoBackup},
                            pigzRestored);
                });
                SyncFile(pigzRestored);
            });
            pigzUnzip = std::min(pigzUnzip, pigzOnly);
            pigzUnzipSynced = std::min(pigzUnzipSynced, pigzWithSync);
        }

        // Checked outside the timings, on the files the last round left.
        const QByteArray sourceDigest = Digest(source);
        Require(Digest(pigzRestored) == sourceDigest, "pigz -d -z não devolveu a origem a partir do backup do produto");
        Require(Digest(lumoRestored) == sourceDigest, "a restauração do produto não devolveu a origem");
        // Overwrites lumoRestored, so it has to follow the check of the product's own round trip.
        TMVFWFile::FileUnZip(pigzBackup, lumoRestored);
        Require(Digest(lumoRestored) == sourceDigest, "a restauração do produto não leu o fluxo do pigz");

        const double mib = double(QFileInfo(source).size()) / (1024.0 * 1024.0);
        std::printf("source            %s (%.1f MiB), %d cores, best of %d rounds\n",
                    qPrintable(QDir::toNativeSeparators(source)), mib, QThread::idealThreadCount(), rounds);
        std::printf("compressed size   lumo %lld bytes, pigz -z -9 %lld bytes (lumo/pigz %.4f)\n",
                    QFileInfo(lumoBackup).size(), QFileInfo(pigzBackup).size(),
                    double(QFileInfo(lumoBackup).size()) / double(QFileInfo(pigzBackup).size()));
        // Below 1 the product is faster: 1.5 s against 2.0 s prints 0.750. The aims are only
        // printed and don't affect the exit code.
        std::printf("backup            lumo %.3f s   pigz -z -9 %.3f s   ratio %.3f (aim <= 1.0)\n", lumoZip, pigzZip,
                    lumoZip / pigzZip);
        std::printf("restore           lumo %.3f s   pigz -d -z %.3f s   ratio %.3f (aim <= 1.2)\n", lumoUnzip,
                    pigzUnzip, lumoUnzip / pigzUnzip);
        std::printf("restore vs synced lumo %.3f s   pigz -d -z + fsync %.3f s   ratio %.3f\n", lumoUnzip,
                    pigzUnzipSynced, lumoUnzip / pigzUnzipSynced);
        // Reached only when every check passed; after an exception the outputs stay in the work
        // folder.
        for (const QString &file : {lumoBackup, pigzBackup, lumoRestored, pigzRestored})
            QFile::remove(file);
        return 0;
    } catch (const EMVException &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
