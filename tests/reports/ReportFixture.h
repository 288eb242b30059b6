#pragma once

#include "TTestDatabase.h"
#include "TTestSql.h"

#include <gtest/gtest.h>

#include <QStringList>

// A working file on the registry's default connection with two operators:
// "123455" (the current one, competence 10 "202401" lote 3) and "654321"
// (another operator of the same file, whose rows must never be listed).
class ReportFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    TTestSql Sql() const { return TTestSql(FDb.Database()); }
    void InserirPlano(int id, const QString &operadora, const QString &tipo, const QString &codigo,
                      const QString &nome, const QString &inativo);
    void InserirPrestador(int id, const QString &operadora, const QString &cnpjcpf, const QString &razao,
                          int municipio, const QString &cnes = QStringLiteral("1234567"));
    void InserirMovimento(int id, int competencia, const QString &tipo, const QString &cnpjcpf,
                          const QString &razao, int municipio, const QString &cnes = QStringLiteral("1234567"));

    TTestDatabase FDb;
};

// Runs a program and gives its standard output; fails the test when it
// cannot run or ends with an error.
QString Executar(const QString &programa, const QStringList &argumentos);
