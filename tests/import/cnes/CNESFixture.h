/*
 * Gives each test its own register database and temporary folder, so that no test sees the rows or
 * files of another. Linha and the Arquivo helpers build update files, and InserirRegistro,
 * GravarVersao and CadastroExistente put the register in a known state beforehand. NovaImportacao
 * makes an importer on that same database, and the query helpers read the outcome through FSql.
 * TObservadorCancela stands in for a user who stops a run part of the way through.
 */
#pragma once

#include "IObserver.h"
#include "TSubject.h"
#include "TTestDatabase.h"
#include "TTestSql.h"
#include "cnes/TImportaCNES.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh CNES register made from the template, a folder for update files and
// helpers to seed rows and read the whole register back.
class CNESFixture : public ::testing::Test
{
protected:
    CNESFixture()
        : FBanco(TTestDatabase::TTemplate::Cnes)
        , FSql(FBanco.Database())
    {
    }

    // Linha(1) is 1000001;Estabelecimento 1;Fantasia 1;11222333000101;3550308;sp;15/06/2010;x, and
    // even numbers leave the last field empty. The name must not contain a marker such as %3,
    // because the later arg calls would fill it in.
    static QString Linha(int i, const QString &razao = QString())
    {
        return QStringLiteral("%1;%2;Fantasia %3;%4;3550308;sp;15/06/2010;%5")
            .arg(Codigo(i))
            .arg(razao.isEmpty() ? QStringLiteral("Estabelecimento %1").arg(i) : razao)
            .arg(i)
            .arg(11222333000100LL + i, 14, 10, QLatin1Char('0'))
            .arg(i % 2 ? QStringLiteral("x") : QString());
    }
    // Gives seven digits for numbers from 0 to 8999999; Codigo(50) is 1000050.
    static QString Codigo(int i)
    {
        return QStringLiteral("%1").arg(1000000 + i, 7, 10, QLatin1Char('0'));
    }

    // CR LF goes between the lines only, so the last line ends without one.
    QString Arquivo(const QStringList &linhas, const QString &nome = QStringLiteral("cnes.csv"))
    {
        return ArquivoBytes(linhas.join(QStringLiteral("\r\n")).toLatin1(), nome);
    }
    // Truncates, so a second file of the same name in one test replaces the first. The checks are
    // EXPECT because ASSERT cannot be used in a function that returns a value. The file is closed
    // on return, before the caller uses the path.
    QString ArquivoBytes(const QByteArray &bytes, const QString &nome = QStringLiteral("cnes.csv"))
    {
        const QString path = FPasta.filePath(nome);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }
    QString ArquivoDeLinhas(int quantidade, int primeiro = 1)
    {
        QStringList linhas;
        for (int i = primeiro; i < primeiro + quantidade; ++i)
            linhas << Linha(i);
        return Arquivo(linhas);
    }

    // The fixed values differ from those of Linha (PR against sp, 2015 against 2010), so a test
    // can tell a kept row from one replaced by the file.
    void InserirRegistro(const QString &cnes, const QString &razao, const QString &manual)
    {
        FSql.Exec(
            QStringLiteral(
                "insert into CNES (CNES, RAZAOSOCIAL, NOMEFANTASIA, CNPJ, MUNICIPIO_ID, UF, "
                "DTINCLUSAO, URGENCIA24H, INCLUSAO_MANUAL) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { cnes, razao, QStringLiteral("Digitado"), QStringLiteral("52998224725"), 4106902,
                QStringLiteral("PR"), QDate(2015, 1, 2), QStringLiteral("N"), manual });
    }
    void GravarVersao(const QDate &data)
    {
        // Emptied first, so that one version row remains however often this is called.
        FSql.Exec(QStringLiteral("delete from VERSAO"));
        FSql.Exec(QStringLiteral("insert into VERSAO (DTULTIMAATUALIZACAO) values (?)"), { data });
    }

    // Every row of the register and of the version table, in a fixed order.
    QList<QVariantList> Conteudo() const
    {
        // The fixed order lets two snapshots be compared directly to show that a failed or
        // cancelled run changed nothing. The version rows come last and have a single column.
        QList<QVariantList> rows
            = FSql.Rows(QStringLiteral("select CNES, RAZAOSOCIAL, NOMEFANTASIA, CNPJ, "
                                       "MUNICIPIO_ID, UF, DTINCLUSAO, URGENCIA24H, "
                                       "INCLUSAO_MANUAL, CNPJ_MANTENEDORA from CNES order by CNES"));
        rows += FSql.Rows(QStringLiteral("select DTULTIMAATUALIZACAO from VERSAO order by 1"));
        return rows;
    }
    QVariantList RegistroDe(const QString &cnes) const
    {
        const QList<QVariantList> rows = FSql.Rows(
            QStringLiteral("select RAZAOSOCIAL, INCLUSAO_MANUAL from CNES where CNES = ?"),
            { cnes });
        return rows.isEmpty() ? QVariantList() : rows.first();
    }
    int Quantidade() const { return FSql.Count(QStringLiteral("CNES")); }

    // A register as a user has it: two runs of an older file and two rows
    // typed in by hand, with an old version record.
    void CadastroExistente()
    {
        // These codes run from 1900001 to 1900050, clear of the low numbers ArquivoDeLinhas starts
        // from. With the two manual rows the register holds 52.
        for (int i = 1; i <= 50; ++i)
            InserirRegistro(
                Codigo(900000 + i), QStringLiteral("Antigo %1").arg(i), QStringLiteral("N"));
        InserirRegistro(
            QStringLiteral("7000001"), QStringLiteral("Digitado Um"), QStringLiteral("S"));
        InserirRegistro(
            QStringLiteral("7000002"), QStringLiteral("Digitado Dois"), QStringLiteral("S"));
        GravarVersao(QDate(2016, 5, 1));
    }

    std::unique_ptr<TImportaCNES> NovaImportacao()
    {
        return std::make_unique<TImportaCNES>(QStringLiteral("cnes"), FBanco.Database());
    }

    // FBanco must stay declared before FSql: members are built in this order, and FSql takes its
    // connection from FBanco.
    TTestDatabase FBanco;
    TTestSql FSql;
    QTemporaryDir FPasta;
};

// Answers "cancel" from the given notification on, and counts them.
class TObservadorCancela : public IObserver
{
public:
    explicit TObservadorCancela(int cancelarNaNotificacao)
        : FCancelarEm(cancelarNaNotificacao)
    {
    }
    void Update(const TSubject &subject) override
    {
        ++FNotificacoes;
        FUltimaPosicao = subject.SubjectInfo().Position;
        FUltimoTexto = subject.SubjectInfo().VarText;
    }
    // With 3 the answer turns to true at the third notification and stays so. Zero or a negative
    // number never cancels, which leaves a plain counter.
    bool UserCanceled() const override { return FCancelarEm > 0 && FNotificacoes >= FCancelarEm; }

    int FCancelarEm;
    int FNotificacoes = 0;
    int FUltimaPosicao = 0;
    QString FUltimoTexto;
};
