#pragma once

#include "TTestDatabase.h"
#include "TTestSql.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

// A fresh working file with one operator and two competences of it, an
// output folder, and short-hands to record movements and plan links with
// plain bound SQL.
class RPSFixture : public ::testing::Test
{
public:
    static constexpr const char *Operadora = "346659";
    static constexpr const char *CNPJOperadora = "11222333000181";
    static constexpr int Competencia = 1; // flags: I "S", A "n", V "s"
    static constexpr int OutraCompetencia = 2; // no exemption

    // Every movement column the request files carry. A null QVariant is
    // stored as NULL.
    struct TMov {
        int Id = 0;
        QString Tipo;
        int Competencia = RPSFixture::Competencia;
        QVariant Classificacao_ID = QVariant();
        QVariant CNPJCPF = QVariant();
        QVariant CNES = QVariant();
        QVariant Municipio_ID = QVariant();
        QVariant RazaoSocial = QVariant();
        QVariant RelacaoOperadora_ID = QVariant();
        QVariant TipoContratualizacao_ID = QVariant();
        QVariant RegistroANSIntermediaria = QVariant();
        QVariant DtContratualizacao = QVariant();
        QVariant DtInicioPrestServico = QVariant();
        QVariant DispServico_ID = QVariant();
        QVariant UrgenciaEmergencia = QVariant();
        QVariant AlteraChaveAtual = QVariant();
        QVariant CNPJCPFAtual = QVariant();
        QVariant CNESAtual = QVariant();
        QVariant Municipio_IDAtual = QVariant();
        QVariant NossoNumero = QVariant();
    };

    // The moment the tests give the writer's clock.
    static QDateTime Momento() { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)); }
    static QByteArray Ler(const QString &path);

protected:
    void SetUp() override;

    TTestSql Sql() const { return TTestSql(FDb.Database()); }
    QString Pasta() const { return FPasta.path(); }
    QString Arquivo(const char *extensao) const;

    void InserirMovimento(const TMov &m);
    void InserirPlano(int id, const QString &tipo, const QString &codigo);
    void Vincular(int movimento, int plano);

    TTestDatabase FDb;
    QTemporaryDir FPasta;
};
