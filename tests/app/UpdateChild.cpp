/*
 * Runs the replacement in a process of its own: it turns the arguments into a folder and a list of
 * numbered names, then makes one Substituir call between two flushed markers on stdout.
 */
#include "UpdateChild.h"

#include <EMVException.h>
#include <update/TMVUpdateFolder.h>

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int UpdateChild::Run(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    QCoreApplication app(argc, argv);
    const QString pasta = QString::fromLocal8Bit(argv[2]);
    const int quantidade = QByteArray(argv[3]).toInt();
    QStringList nomes;
    for (int i = 0; i < quantidade; ++i)
        nomes << QStringLiteral("f%1").arg(i, 4, 10, QLatin1Char('0'));
    try {
        TMVUpdateFolder folder(pasta);
        std::fputs("comecou\n", stdout);
        // Output to a pipe is buffered, so a parent waiting for this marker would not see it
        // without the flush.
        std::fflush(stdout);
        folder.Substituir(nomes);
    } catch (const EMVException &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fputs("terminou\n", stdout);
    std::fflush(stdout);
    return 0;
}
