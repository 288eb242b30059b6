#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A temporary folder in which each test writes the bytes of the file it reads.
class TextFileFixture : public ::testing::Test
{
protected:
    QString WriteFile(const QByteArray &bytes, const QString &name = QStringLiteral("dados.csv"))
    {
        const QString path = FDir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    QString PathOf(const QString &name) const { return FDir.filePath(name); }

    QTemporaryDir FDir;
};

// Reads every accepted line of an open reader.
template <typename Reader>
QStringList ReadAll(Reader &reader)
{
    QStringList lines;
    QString line;
    while (!reader.Eof()) {
        EXPECT_TRUE(reader.ReadLine(line));
        lines.append(line);
    }
    return lines;
}
