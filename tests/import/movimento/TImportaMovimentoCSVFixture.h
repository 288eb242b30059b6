#pragma once

#include "IObserver.h"
#include "TSubject.h"
#include "TTestDatabase.h"
#include "TTestSql.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

class TImportaMovimentoCSV;
class TMVAlertList;

// A fresh working file open on the registry's default connection (where the
// importer works) and on the test's own connection (set-up and checks): two
// operators, competences 1 and 2 of operator 123455 (the current one, in
// competence 1), plans of both operators, providers of both, and a folder for
// the files to import.
class TImportaMovimentoCSVFixture : public ::testing::Test
{
public:
    static constexpr const char *Operadora = "123455";
    static constexpr const char *OutraOperadora = "010031";
    static constexpr int Competencia = 1;
    static constexpr int OutraCompetencia = 2;
    static constexpr int SaoPaulo = 3550308;
    static constexpr int Curitiba = 4106902;
    // Plans of the current operator: RPS 100000001..3 (ids 1..3), SCPA "P01" (id 4).
    static constexpr int PlanoRPS1 = 1;
    static constexpr int PlanoSCPA = 4;
    // Provider of the current operator with CNPJ 1 / CNES 1234567 / São Paulo.
    static constexpr int PrestadorRegistrado = 10;

    void SetUp() override;
    void TearDown() override;

    // Valid CNPJ (14 digits) and CPF (11 digits) numbers, one per seed.
    static QString Cnpj(int semente);
    static QString Cpf(int semente);

    // Lines of the layout, valid for the rules; a field can be replaced after.
    static QString LinhaInclusao(const QString &cnpjcpf, const QString &cnes = QStringLiteral("1234567"),
                                 int municipio = SaoPaulo);
    static QString LinhaAlteracao(const QString &cnpjcpf, const QString &cnes = QStringLiteral("1234567"),
                                  int municipio = SaoPaulo);
    static QString LinhaExclusao(const QString &cnpjcpf, const QString &cnes = QStringLiteral("1234567"),
                                 int municipio = SaoPaulo);
    static QString LinhaVinculacao(const QString &cnpjcpf, const QString &tipoPlano = QStringLiteral("RPS"),
                                   const QString &codigoPlano = QStringLiteral("100000001"),
                                   const QString &cnes = QStringLiteral("1234567"), int municipio = SaoPaulo);
    // The line with field n (1-based) replaced.
    static QString Campo(const QString &linha, int n, const QString &valor);
    // Error and warning rows as "Linha N: message".
    static QStringList Textos(const TImportaMovimentoCSV &importa);
    static QStringList Textos(const TMVAlertList &alertas);

protected:
    TTestSql Sql() const { return TTestSql(FDb.Database()); }

    // Writes the lines joined by CR LF in Windows-1252 (or the raw bytes).
    QString Arquivo(const QStringList &linhas, const QString &nome = QStringLiteral("movimento.csv"));
    QString ArquivoBytes(const QByteArray &bytes, const QString &nome = QStringLiteral("movimento.csv"));

    // A movement already in a competence, with one plan link when planoId is set.
    void InserirMovimento(int id, int competencia, const QString &tipo, const QString &cnpjcpf, int planoId = 0);

    // Every row of MOVIMENTO and MOVIMENTOVINCULO, in key order, all columns.
    QList<QVariantList> Conteudo() const;
    // The rows of a query written "a|b|NULL", for comparisons that must not
    // depend on the driver's value types.
    QStringList Linhas(const QString &sql, const QVariantList &valores = {}) const;
    int Movimentos(int competencia = Competencia) const;
    int Vinculos() const;

    TTestDatabase FDb;
    QTemporaryDir FPasta;
};

// Records the notifications; answers "cancel" from the given one on (0: never).
class TImportaMovimentoCSVObservador : public IObserver
{
public:
    explicit TImportaMovimentoCSVObservador(int cancelarNaNotificacao = 0, const QString &cancelarNoTexto = {})
        : FCancelarEm(cancelarNaNotificacao)
        , FCancelarNoTexto(cancelarNoTexto)
    {
    }
    void Update(const TSubject &subject) override;
    bool UserCanceled() const override { return FCancelar; }

    int FCancelarEm;
    QString FCancelarNoTexto;
    bool FCancelar = false;
    int FNotificacoes = 0;
    QStringList FTextos;      // each distinct text, in order of first appearance
    QList<int> FMaximos;      // maximum at the first notification of each text
    QList<int> FPosicoes;     // every position, in order
};
