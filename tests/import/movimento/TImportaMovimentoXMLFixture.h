#pragma once

#include "TTestDatabase.h"
#include "TTestSql.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

class TImportaMovimentoXML;

// A fresh working file on the registry's default connection with the
// current operator (346659) in competence 1, another competence and another
// operator, the operator's plans, a folder for RPS files and builders of
// their elements. Values of the builders default to a valid inclusion.
class TImportaMovimentoXMLFixture : public ::testing::Test
{
public:
    static constexpr const char *Operadora = "346659";
    static constexpr const char *OutraOperadora = "123455";
    static constexpr int Competencia = 1;
    static constexpr int OutraCompetencia = 2;

    struct TPrestadorXML {
        QString CNPJCPF = QStringLiteral("11222333000181");
        QString CNES = QStringLiteral("1234567");
        QString Municipio = QStringLiteral("355030");
        QString Classificacao = QStringLiteral("1");
        QString RazaoSocial = QStringLiteral("CLINICA SAO JOSE LTDA");
        QString Relacao = QStringLiteral("C");
        QString TipoContrato = QStringLiteral("D");
        QString Intermediaria;
        QString DataContrato = QStringLiteral("05/03/2021");
        QString DataInicio = QStringLiteral("01/04/2021");
        QString Disponibilidade = QStringLiteral("T");
        QString Urgencia = QStringLiteral("S");
        QStringList PlanosRPS;
        QStringList PlanosSCPA;
    };

    // <?xml ...?><operadora><registroANS/>...<solicitacao> + content + </solicitacao></operadora>
    static QString Documento(const QString &conteudo, const QString &registroANS = QString::fromLatin1(Operadora));
    static QString Cabecalho(const QString &nossoNumero = QStringLiteral("123"),
                             const QString &isencaoOnus = QStringLiteral("N"));
    static QString Inclusao(const TPrestadorXML &p);
    // Key in identificacao, the data (and a new key, when given) in alterarDados.
    static QString Alteracao(const TPrestadorXML &identificacao, const TPrestadorXML &dados,
                             bool novaChave = false);
    static QString Exclusao(const QString &cnpjcpf, const QString &cnes, const QString &municipio);
    static QString Vinculacao(const QString &cnpjcpf, const QString &cnes, const QString &municipio,
                              const QStringList &planosRPS, const QStringList &planosSCPA = {});
    static QString Valor(const char *elemento, const QString &valor);

protected:
    void SetUp() override;
    void TearDown() override;

    TTestSql Sql() const { return TTestSql(FDb.Database()); }
    QString Escrever(const QString &conteudo, const QString &nome = QStringLiteral("R346659.RPI"));
    QString EscreverBytes(const QByteArray &bytes, const QString &nome);

    void InserirPlano(int id, const QString &operadora, const QString &tipo, const QString &codigo);
    void InserirPrestador(int id, const QString &operadora, const QString &cnpjcpf, const QString &cnes,
                          int municipio);
    // A bare movement of a kind, by plain SQL.
    void InserirMovimento(int id, int competencia, const QString &tipo, const QString &cnpjcpf, const QString &cnes,
                          int municipio);

    // Every row of Movimento and MovimentoVinculo, in key order, as the
    // engine gives them: for "exactly as before" checks.
    QList<QVariantList> Movimentos() const;
    QList<QVariantList> Vinculos() const;
    // The error texts of the import's error rows, in order.
    static QStringList Erros(const TImportaMovimentoXML &importacao);

    TTestDatabase FDb;
    QTemporaryDir FPasta;
};
