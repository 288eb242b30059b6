// The update's replacement killed by a real signal while it renames: at the
// next start the folder is either exactly as before or exactly the new one,
// never a mix, wherever the signal fell.
#include "TestFolderSnapshot.h"
#include "UpdateChild.h"

#include <update/TMVUpdateFolder.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <iostream>

namespace
{

void Gravar(const QString &caminho, const QByteArray &bytes)
{
    QFile file(caminho);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << caminho.toStdString();
    file.write(bytes);
}

TEST(UpdateKilled, TheNextStartLeavesTheOldOrTheNewFolderNeverAMix)
{
    constexpr int Quantidade = 3000;
    // Killed as it starts, and once the file of each position was renamed
    // (the renames go in order, so its ".old" tells).
    const QList<int> posicoes = { -1, 1, Quantidade / 2, Quantidade - 2 };
    for (const int posicao : posicoes) {
        SCOPED_TRACE(posicao);
        QTemporaryDir app;
        const QString preparo = app.filePath(QStringLiteral(".atualizacao/arquivos"));
        ASSERT_TRUE(QDir().mkpath(preparo));
        QMap<QString, QByteArray> antes, depois;
        for (int i = 0; i < Quantidade; ++i) {
            const QString nome = QStringLiteral("f%1").arg(i, 4, 10, QLatin1Char('0'));
            antes[nome] = "antigo " + QByteArray::number(i);
            depois[nome] = "novo " + QByteArray::number(i);
            Gravar(app.filePath(nome), antes[nome]);
            Gravar(preparo + QLatin1Char('/') + nome, depois[nome]);
        }
        QProcess filho;
        filho.setProgram(QCoreApplication::applicationFilePath());
        filho.setArguments(
            { QString::fromLatin1(UpdateChild::Switch), app.path(), QString::number(Quantidade) });
        filho.start();
        ASSERT_TRUE(filho.waitForStarted(10000));
        while (!filho.canReadLine() && filho.waitForReadyRead(10000)) { }
        ASSERT_EQ(filho.readLine(), "comecou\n") << filho.readAllStandardError().toStdString();
        if (posicao >= 0) {
            const QString marca
                = app.filePath(QStringLiteral("f%1.old").arg(posicao, 4, 10, QLatin1Char('0')));
            while (!QFile::exists(marca) && filho.state() == QProcess::Running)
                QThread::usleep(200);
        }
        filho.kill();
        filho.waitForFinished(10000);
        const QStringList antigos
            = QDir(app.path()).entryList({ QStringLiteral("*.old") }, QDir::Files);
        // Where the signal fell, for the log (not asserted: it varies).
        std::cout << "[ morto com " << antigos.size() << " de " << Quantidade
                  << " arquivos renomeados ]\n";

        TMVUpdateFolder::RemoverSobrasDe(app.path());
        const QMap<QString, QByteArray> agora = RetratoDaPasta(app.path());
        EXPECT_TRUE(agora == antes || agora == depois)
            << agora.size() << " entradas; primeira: " << agora.firstKey().toStdString() << " = "
            << agora.first().toStdString();
    }
}

} // namespace
