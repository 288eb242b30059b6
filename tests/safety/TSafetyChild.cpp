/*
 * Runs the test binary a second time as a helper that keeps a file in use while a test acts on it.
 * The parent side starts it with the switch, a mode and a file, and reads one line; the child side
 * does the mode's work, prints "pronto" or an error, and then blocks on standard input. Closing
 * that input tells it to end. It exits with 0, with 3 after an EMVException, or with 2 when the
 * arguments fit no mode.
 */
#include "TSafetyChild.h"

#include "EMVException.h"
#include "TMVFWDBConnection.h"
#include "TMVSafeFileWriter.h"
#include "TQBFWAppDBConnector.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace {

void WaitForInputToClose()
{
    // What arrives is thrown away; end of input (0) and a read error (-1) both end the loop.
    char buffer[64];
    while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
}

void Say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    // Standard output is a pipe here and so fully buffered: without the flush the line would stay
    // in the child while the parent waits for it.
    std::fflush(stdout);
}

// A writer of the backup's that is alive: its temporary file stays while
// the helper waits; it never commits.
int WriteFile(const QString &file)
{
    try {
        TMVSafeFileWriter writer(file);
        writer.Device().write(QByteArray(4096, 'x'));
        writer.Device().waitForBytesWritten(-1);
        Say(QStringLiteral("pronto"));
        WaitForInputToClose();
    } catch (const EMVException &e) {
        Say(QStringLiteral("erro: ") + e.message());
        return 3;
    }
    return 0;
}

int HoldFile(const QString &file)
{
    TMVFWDBConnection &registry = TMVFWDBConnection::GetInstance();
    try {
        TQBFWAppDBConnector::AddConnection(registry, file);
        registry.Connect();
    } catch (const EMVException &e) {
        Say(QStringLiteral("erro: ") + e.message());
        return 3;
    }
    // Said only after Connect has returned, so a parent that reads it knows the file is already
    // open.
    Say(QStringLiteral("pronto"));
    WaitForInputToClose();
    registry.Disconnect();
    return 0;
}

} // namespace

int TSafetyChild::Run(const QStringList &arguments)
{
    if (arguments.size() == 2 && arguments.at(0) == QLatin1String("segurar"))
        return HoldFile(arguments.at(1));
    if (arguments.size() == 2 && arguments.at(0) == QLatin1String("escrever"))
        return WriteFile(arguments.at(1));
    return 2;
}

std::unique_ptr<QProcess> TSafetyChild::Hold(const QString &file, QString &firstLine)
{
    return Start(QStringLiteral("segurar"), file, firstLine);
}

std::unique_ptr<QProcess> TSafetyChild::Write(const QString &file, QString &firstLine)
{
    return Start(QStringLiteral("escrever"), file, firstLine);
}

std::unique_ptr<QProcess> TSafetyChild::Start(const QString &mode, const QString &file, QString &firstLine)
{
    auto process = std::make_unique<QProcess>();
    process->start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(Switch), mode, file});
    firstLine.clear();
    if (!process->waitForStarted(30000))
        return process;
    // Ends on a whole line, or when 60 seconds bring nothing new or the process ends. In the
    // latter cases firstLine gets whatever part did arrive, perhaps nothing.
    while (!process->canReadLine() && process->waitForReadyRead(60000)) {
    }
    firstLine = QString::fromUtf8(process->readLine()).trimmed();
    if (firstLine != QLatin1String("pronto"))
        Release(*process);
    return process;
}

void TSafetyChild::Release(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.closeWriteChannel();
    if (!process.waitForFinished(30000))
        process.kill();
    process.waitForFinished(5000);
}
