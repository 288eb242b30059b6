#pragma once

#include "TTestDatabase.h"
#include "TTestSql.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

class TMVAlertList;

// A fresh working file open on the registry's default connection (where the
// domain classes work) and on the test's own connection (for set-up and
// checks), with two operators, their competences and the application
// variables of operator 123455 in competence 1.
class PrestadorMovimentoFixture : public ::testing::Test
{
protected:
    static constexpr const char *Operadora = "123455";
    static constexpr const char *OutraOperadora = "010031";

    void SetUp() override;
    void TearDown() override;

    TTestSql Sql() const { return TTestSql(FDb.Database()); }
    void InserirPlano(int id, const QString &operadora, const QString &tipo, const QString &codigo);
    void InserirPrestador(int id, const QString &operadora, const QString &cnpjcpf, const QString &cnes,
                          int municipio);

    static QStringList Textos(const TMVAlertList &alerts);

    TTestDatabase FDb;
};
