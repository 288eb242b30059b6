#pragma once

#include "TTestDatabase.h"
#include "TTestSql.h"
#include "engine/TValidaDadosLinha.h"
#include "movimento/Tmovimento.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QList>
#include <QString>

class TValidaDados;

// A working file on the registry's default connection (where the domain
// classes work) with one operator, its competence 1 ("201307") and a CNES
// register file of its own, open on the test's connection. Helpers insert
// plans, movements, links and register entries with plain SQL or the
// domain's own insert.
class ValidaDadosFixture : public ::testing::Test
{
protected:
    static constexpr int Competencia = 1;
    static constexpr int SaoPaulo = 3550308;
    static constexpr int RioDeJaneiro = 3304557;
    static constexpr int Brasilia = 5300108;

    void SetUp() override;
    void TearDown() override;

    TTestSql Sql() const { return TTestSql(FDb.Database()); }
    TTestSql SqlCNES() const { return TTestSql(FCnes.Database()); }
    QSqlDatabase CNES() const { return FCnes.Database(); }

    // The fee-exemption flags of competence 1 ("S"/"N").
    void MarcarIsencao(
        const QString &inclusao, const QString &alteracao, const QString &vinculacao);
    void InserirCompetencia(int id, const QString &competencia);
    // Segmentation flags and beneficiaries "S"/"N".
    void InserirPlano(int id, const QString &tipo, const QString &hospitalar,
        const QString &ambulatorial, const QString &odontologico, const QString &semBeneficiario);
    void InserirMovimento(const Tmovimento &movimento);
    void Vincular(int movimentoId, int planoId);
    void InserirCNES(const QString &cnes, const QString &cnpj, const QVariant &municipio);

    // A complete, valid movement of the kind in competence 1: a hospital
    // with urgency/emergency in São Paulo (only the triple for E and V).
    static Tmovimento Movimento(int id, const QString &tipo, const QString &cnpj = CNPJ(1),
        const QString &cnes = QStringLiteral("1234567"), int municipio = SaoPaulo);
    // A valid CNPJ (or CPF) built from a sequence number.
    static QString CNPJ(int n);
    static QString CPF(int n);

    // The rows of a run, as "Erro|<title>" / "Aviso|<title>".
    static QStringList Titulos(const QList<TValidaDadosLinha> &linhas);

    TTestDatabase FDb;
    TTestDatabase FCnes { TTestDatabase::TTemplate::Cnes };
};
