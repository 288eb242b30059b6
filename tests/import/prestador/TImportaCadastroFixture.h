#pragma once

#include "TTestDatabase.h"
#include "TTestSql.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

// A fresh working file open on the registry's default connection (where the
// imports work) and on the test's own connection (set-up and checks), with
// two operators, a competence of the first, its plans and the application
// variables of operator 123455; a folder for the files to import.
class TImportaCadastroFixture : public ::testing::Test
{
protected:
    static constexpr const char *Operadora = "123455";
    static constexpr const char *OutraOperadora = "010031";
    static constexpr int Competencia = 1;
    // Plans of the operator: RPS 123456 (1), SCPA "OURO-1" (2); of the other
    // operator: RPS 123456 (3).
    static constexpr int PlanoRPS = 1;
    static constexpr int PlanoSCPA = 2;
    static constexpr int PlanoOutraOperadora = 3;

    void SetUp() override;
    void TearDown() override;

    TTestSql Sql() const { return TTestSql(FDb.Database()); }

    // The lines joined by CR LF in Windows-1252 (or UTF-8 with its mark).
    QString Arquivo(const QStringList &linhas, const QString &nome = QStringLiteral("importar.csv"),
        bool utf8 = false);

    void InserirPlano(int id, const QString &operadora, const QString &tipo, const QString &codigo);
    void InserirPrestador(int id, const QString &operadora, const QString &cnpjcpf,
        const QString &cnes, int municipio,
        const QString &razao = QStringLiteral("PRESTADOR DE TESTE"));
    void InserirVinculo(int prestador, int plano);
    void InserirMovimento(int id, int prestador);

    // Every row of the provider register, links, movements, plans and the
    // staging tables, in a fixed order: what a refused import must not change.
    QList<QList<QVariantList>> Conteudo() const;

    // A valid CNPJ made from a number (check digits computed).
    static QString CNPJ(qint64 numero);
    // A good provider line: contracted directly, hospital, full availability.
    static QString LinhaP(const QString &cnpjcpf, const QString &cnes,
        const QString &municipio = QStringLiteral("3550308"),
        const QString &razao = QStringLiteral("CLINICA BOA SAUDE LTDA"));
    static QString LinhaV(const QString &cnpjcpf, const QString &cnes, const QString &tipo,
        const QString &codigo, const QString &municipio = QStringLiteral("3550308"));

    TTestDatabase FDb;
    QTemporaryDir FPasta;
};
