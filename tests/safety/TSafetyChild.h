#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <memory>

// A helper process made of the test binary itself:
//   segurar ARQUIVO  opens the working file through the connection registry,
//                    as the programs do, prints "pronto" (or "erro: ...") and
//                    keeps it open until its standard input closes.
//   escrever ARQUIVO a backup's writer of ARQUIVO, alive (its temporary file
//                    beside ARQUIVO) until its standard input closes; it
//                    never finishes the file.
class TSafetyChild
{
public:
    static constexpr const char *Switch = "--filho";

    static int Run(const QStringList &arguments);

    // Starts "segurar file" and waits for its first line; the process is
    // returned running when that line is "pronto" (else it is returned
    // ended, with what it said in firstLine).
    static std::unique_ptr<QProcess> Hold(const QString &file, QString &firstLine);
    // The same for "escrever file".
    static std::unique_ptr<QProcess> Write(const QString &file, QString &firstLine);
    // Closes the helper's input and waits for it to end.
    static void Release(QProcess &process);

private:
    static std::unique_ptr<QProcess> Start(const QString &mode, const QString &file, QString &firstLine);
};
