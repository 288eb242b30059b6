/*
 * Makes test input from fixed seeds, writes and reads files whole, lists a folder, and has a
 * separate process judge a compressed file. The same size and seed give the same bytes, so a
 * failing test can be repeated. Snapshots taken with ReadFile and FolderEntries before and after
 * an operation can be compared directly.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

// Files and checks shared by the backup tests.
namespace BackupTestFiles {

inline QByteArray RandomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(generator.bounded(256));
    return bytes;
}

// Text-like rows with repeats near and far, as a database page holds them.
inline QByteArray CompressibleBytes(qsizetype size, quint32 seed)
{
    static const char *const words[] = {"PRESTADOR ", "CLINICA ", "HOSPITAL ", "SAO PAULO ", "RUA ",
                                        "AVENIDA ",   "LTDA ",    "S/A ",      "CENTRO ",    "MEDICO "};
    QRandomGenerator generator(seed);
    QByteArray bytes;
    bytes.reserve(size + 64);
    // The last row may run past size: the longest is 10 letters, 5 digits and a zero byte, 16 in
    // all. The 64 spare bytes reserved take it, and truncate then cuts to the exact size. A size
    // of 0 skips the loop.
    while (bytes.size() < size) {
        bytes += words[generator.bounded(10)];
        bytes += QByteArray::number(generator.bounded(100000));
        bytes += char(0);
    }
    bytes.truncate(size);
    return bytes;
}

inline void WriteFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    // A fatal assertion returns from this function only, so the calling test goes on after a
    // failed write.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.errorString().toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

inline QByteArray ReadFile(const QString &fileName)
{
    QFile file(fileName);
    // The marker keeps a file that cannot be opened apart from an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

inline QStringList FolderEntries(const QString &folder)
{
    // Hidden files are listed too, so a temporary file left under a dotted name shows up; sorting
    // by name lets tests compare with a fixed list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Inflates the backup with Python's zlib, a program outside the product, and
// tells whether it gives exactly the source bytes with nothing after the stream.
inline bool PythonZlibInflatesTo(const QString &backup, const QString &source, QString &detail)
{
    // Debian's interpreter first: a version-manager shim may take seconds to start.
    const QString program = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                               : QStringLiteral("python3");
    QProcess python;
    python.start(program,
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, zlib\n"
                                 "d = zlib.decompressobj()\n"
                                 "out = d.decompress(open(sys.argv[1], 'rb').read())\n"
                                 "src = open(sys.argv[2], 'rb').read()\n"
                                 "ok = d.eof and not d.unused_data and out == src\n"
                                 "print('eof=%s unused=%d out=%d src=%d' % (d.eof, len(d.unused_data), len(out), len(src)))\n"
                                 "sys.exit(0 if ok else 1)\n"),
                  backup, source});
    // False covers both a program that could not start and one still running after two minutes.
    if (!python.waitForFinished(120000)) {
        detail = QStringLiteral("python3 did not run: ") + python.errorString();
        return false;
    }
    detail = QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError());
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
}

} // namespace BackupTestFiles
