/*
 * Runs a Python script as a child process and follows the file its output goes to. The constructor
 * polls that file for the first whole line and takes the port from it. From then on FRead is the
 * offset behind the last line consumed, and Lines reads on from there, adding each line to FLines
 * as a JSON object. The destructor ends the process.
 */
#include "TLocalPeer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QThread>

QString TLocalPeer::ScriptPath(const QString &script)
{
    const QString source = qEnvironmentVariable("LUMO_SOURCE_DIR", QStringLiteral(LUMO_TEST_SOURCE_DIR));
    return QDir(source).filePath(QStringLiteral("tests/support/peers/") + script);
}

QString TLocalPeer::Python()
{
    // The system's interpreter: the Debian packages (aiosmtpd) are its modules.
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
}

TLocalPeer::TLocalPeer(const QString &script, const QStringList &arguments)
{
    FOutput = FDir.filePath(QStringLiteral("peer.out"));
    FProcess.setStandardOutputFile(FOutput);
    FProcess.setProgram(Python());
    // With -u Python does not buffer its output, so the port line reaches the file at once.
    FProcess.setArguments(QStringList{QStringLiteral("-u"), ScriptPath(script)} + arguments);
    FProcess.start();
    if (!FProcess.waitForStarted(5000)) {
        FError = FProcess.errorString();
        return;
    }
    QDeadlineTimer deadline(10000);
    while (FPort == 0 && !deadline.hasExpired() && FProcess.state() == QProcess::Running) {
        QFile output(FOutput);
        if (output.open(QIODevice::ReadOnly)) {
            const QByteArray text = output.readAll();
            const qsizetype end = text.indexOf('\n');
            // Waits for the line break, since a half-written PORT 80 could still become PORT 8080.
            // A first line without the prefix leaves the port at 0 and counts as a failed start.
            if (end >= 0) {
                const QByteArray first = text.left(end).trimmed();
                if (first.startsWith("PORT "))
                    FPort = static_cast<quint16>(first.mid(5).toUInt());
                FRead = end + 1;
                break;
            }
        }
        QThread::msleep(20);
    }
    if (FPort == 0) {
        FProcess.waitForFinished(100);
        FError = QString::fromUtf8(FProcess.readAllStandardError());
    }
}

TLocalPeer::~TLocalPeer()
{
    if (FProcess.state() != QProcess::NotRunning) {
        // Asks the script to end and kills it only after three seconds.
        FProcess.terminate();
        if (!FProcess.waitForFinished(3000)) {
            FProcess.kill();
            FProcess.waitForFinished(3000);
        }
    }
}

void TLocalPeer::ReadAvailable()
{
    QFile output(FOutput);
    if (!output.open(QIODevice::ReadOnly) || !output.seek(FRead))
        return;
    const QByteArray text = output.readAll();
    // Only whole lines: the peer may be writing the next one.
    const qsizetype lastBreak = text.lastIndexOf('\n');
    if (lastBreak < 0)
        return;
    // With FRead at 10, a seven-character line, its break and half a line move it to 18; the half
    // is read again next time.
    FRead += lastBreak + 1;
    for (const QByteArray &line : text.left(lastBreak).split('\n')) {
        if (!line.trimmed().isEmpty())
            FLines.append(QJsonDocument::fromJson(line.trimmed()).object());
    }
}

// Returns everything gathered since the start, not just what is new, and fewer than atLeast lines
// when the time runs out.
QList<QJsonObject> TLocalPeer::Lines(int atLeast, int waitMs)
{
    ReadAvailable();
    QDeadlineTimer deadline(waitMs);
    while (FLines.size() < atLeast && !deadline.hasExpired()) {
        QThread::msleep(20);
        ReadAvailable();
    }
    return FLines;
}
