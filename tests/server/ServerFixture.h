#pragma once

#include "TCliRunner.h"
#include "TFirebirdServer.h"

#include <gtest/gtest.h>

#include <memory>

// Tests of a working file on a Firebird server: the real server of
// TFirebirdServer, and lumo-cli as the users run it (LUMO_SERVER_PASSWORD
// carries the password, as a script would). Each test has its own database.
class ServerFixture : public ::testing::Test
{
public:
    static TFirebirdServer &Server();
    static void StopServer();

protected:
    void SetUp() override;

    // lumo-cli --db <server address> ...
    TCliRunner::TResult Run(QStringList arguments) const;
    std::unique_ptr<QProcess> Start(QStringList arguments) const;
    // The result of a started run, also when it already ended while the test
    // polled it (TCliRunner::Wait wants a running process).
    static TCliRunner::TResult Collect(QProcess &process);
    // An operator with one competence per given month ("2024/01"), selected
    // the first; the competences' keys in that order.
    QList<int> PrepareOperator(const QStringList &months);
    QString WriteFile(const QString &name, const QStringList &lines) const;
    QVariant Value(const QString &query) const { return Server().Value(FPath, query); }

    TCliRunner FCli;
    QString FPath;    // the file on the server
    QString FAddress; // 127.0.0.1/port:path
};

// Valid CNPJ number n (check digits computed).
QString Cnpj(int n);
