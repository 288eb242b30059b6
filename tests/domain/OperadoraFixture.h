#pragma once

#include "TTestDatabase.h"
#include "TTestSql.h"
#include "security/TMVSecretStore.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class TMVAlertList;

// A fresh working file open on the registry's default connection (where the
// domain classes work) and on the test's own connection (for set-up and for
// reading raw columns), and a secret store whose key file lives in a
// temporary application folder.
class OperadoraFixture : public ::testing::Test
{
public:
    // The alerts' texts, in order.
    static QStringList Textos(const TMVAlertList &alerts);

protected:
    void SetUp() override;
    void TearDown() override;

    TTestSql Sql() const { return TTestSql(FDb.Database()); }
    const TMVSecretStore &Store() const;

    void InserirOperadora(
        const QString &id, const QString &nome = QStringLiteral("OPERADORA DE TESTE"));
    void InserirCompetencia(int id, const QString &operadora, const QString &competencia, int lote);
    void InserirPlano(int id, const QString &operadora, const QString &tipo, const QString &codigo);
    void InserirPrestador(int id, const QString &operadora);
    void InserirMovimento(int id, int competencia, int prestador);

    TTestDatabase FDb;
    QTemporaryDir FAppFolder;
    std::unique_ptr<TMVSecretStore> FStore;
};
