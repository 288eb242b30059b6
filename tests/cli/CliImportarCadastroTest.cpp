/*
 * Imports provider and plan files through the command line and checks the counts on Out, the
 * messages on Err and the exit code. SetUp prepares an operator, a selected competence and plan
 * RPS 123456; the tests then write small files with Arquivo and import them with Prestadores or
 * Planos. The counts of inserted and updated records serve as evidence of what the database held
 * before a run, so the order of imports within a test is part of the check. A refused file ends
 * with 1 and its line numbers, a missing file or competence with 2.
 */
#include "TCliRunner.h"

#include <QFile>

#include <gtest/gtest.h>

// The provider and plan imports from the command line: a working file with an
// operator, a selected competence and one plan, then files to import.
class CliImportarCadastro : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FDb = FCli.FilePath(QStringLiteral("trabalho.rpsd"));
        ASSERT_EQ(FCli.Run({ QStringLiteral("criar-banco"), FDb }).ExitCode, 0);
        auto result = Run({ QStringLiteral("operadora"), QStringLiteral("salvar"),
            QStringLiteral("--registro-ans"), QStringLiteral("123455"), QStringLiteral("--cnpj"),
            QStringLiteral("11222333000181"), QStringLiteral("--nome"),
            QStringLiteral("Operadora Um") });
        ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
        // Has to run before the competence is created and selected below, because the test bodies
        // start too late to see that state. The result is kept for the one test that needs it.
        FSemCompetencia = Run(
            { QStringLiteral("importar"), QStringLiteral("planos"), Arquivo({ Plano }, "p.csv") });
        result = Run({ QStringLiteral("competencia"), QStringLiteral("criar"),
            QStringLiteral("--registro-ans"), QStringLiteral("123455"),
            QStringLiteral("--competencia"), QStringLiteral("2024/01"), QStringLiteral("--lote"),
            QStringLiteral("1") });
        ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
        ASSERT_EQ(Run({ QStringLiteral("competencia"), QStringLiteral("selecionar"),
                          result.Out.trimmed() })
                      .ExitCode,
            0);
        // The imports rely on this plan: Vinculo links a provider to it, and Plano carries the
        // same type and code with another name, so importing Plano updates it.
        result = Run({ QStringLiteral("plano"), QStringLiteral("salvar"), QStringLiteral("--tipo"),
            QStringLiteral("RPS"), QStringLiteral("--codigo"), QStringLiteral("123456"),
            QStringLiteral("--nome"), QStringLiteral("Plano Ouro"), QStringLiteral("--segmentacao"),
            QStringLiteral("H") });
        ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    }

    TCliRunner::TResult Run(QStringList arguments) const
    {
        arguments.prepend(FDb);
        arguments.prepend(QStringLiteral("--db"));
        return FCli.Run(arguments);
    }

    // Writes the lines as UTF-8 behind a byte order mark, with CRLF between them and none after
    // the last. The mark is added after the conversion, as raw bytes. The file is flushed and
    // closed when it goes out of scope on return, so the path can be handed straight to a run. The
    // check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    QString Arquivo(const QStringList &linhas, const char *nome)
    {
        const QString path = FCli.FilePath(QString::fromLatin1(nome));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(linhas.join(QStringLiteral("\r\n")).toUtf8().prepend("\xEF\xBB\xBF"));
        return path;
    }

    // Options go after the file name. With none given the import replaces the operator's
    // providers; --continuar keeps them and adds to them.
    TCliRunner::TResult Prestadores(const QString &arquivo, const QStringList &opcoes = {}) const
    {
        return Run(
            QStringList { QStringLiteral("importar"), QStringLiteral("prestadores"), arquivo }
            + opcoes);
    }
    TCliRunner::TResult Planos(const QString &arquivo, const QStringList &opcoes = {}) const
    {
        return Run(
            QStringList { QStringLiteral("importar"), QStringLiteral("planos"), arquivo } + opcoes);
    }

    static inline const QString Provedor = QStringLiteral(
        "P;11222333000181;1234567;3550308;1;CLINICA BOA SAUDE LTDA;C;D;;10/01/2010;15/01/2010;T;S");
    // Repeats the CNPJ, CNES and municipality of Provedor, which tie the link to that provider,
    // and ends with the type and code of the plan saved in SetUp.
    static inline const QString Vinculo
        = QStringLiteral("V;11222333000181;1234567;3550308;RPS;123456");
    static inline const QString Plano = QStringLiteral("RPS;123456;Plano Ouro Novo;S;N;N;N;S");

    TCliRunner FCli;
    QString FDb;
    // Filled during SetUp, before a competence exists.
    TCliRunner::TResult FSemCompetencia;
};

TEST_F(CliImportarCadastro, WithoutASelectedCompetenceTheImportIsAnEnvironmentError)
{
    EXPECT_EQ(FSemCompetencia.ExitCode, 2) << FSemCompetencia.Err.toStdString();
}

TEST_F(CliImportarCadastro, RefusedProviderFileListsItsLinesAndChangesNothing)
{
    const QString bom = Arquivo({ Provedor, Vinculo }, "bom.csv");
    const QString ruim
        = Arquivo({ Provedor, Vinculo, QStringLiteral("V;11222333000181;1234567;3550308;RPS;999"),
                      QStringLiteral("V;11444777000161;7654321;3550308;RPS;123456") },
            "ruim.csv");

    auto result = Prestadores(ruim);
    EXPECT_EQ(result.ExitCode, 1) << result.Err.toStdString();
    EXPECT_TRUE(result.Err.contains(
        QStringLiteral("Linha 3: O plano informado não está cadastrado nessa operadora. "
                       "Informado Tipo Plano: RPS código: 999\n")))
        << result.Err.toStdString();
    // A message of several lines is printed on one.
    EXPECT_TRUE(result.Err.contains(
        QStringLiteral("Linha 4: Não existe Prestador cadastrado para o plano que deseja "
                       "vincular: CNPJ/CPF: 11.444.777/0001-61 CNES: 7654321")))
        << result.Err.toStdString();
    EXPECT_TRUE(result.Err.contains(QStringLiteral("Arquivo recusado: 2 erro(s)")))
        << result.Err.toStdString();
    EXPECT_TRUE(result.Out.isEmpty());

    result = Prestadores(bom);
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    // One provider inserted and none updated shows that the refused file stored nothing, although
    // its first two lines were good by themselves.
    EXPECT_EQ(result.Out,
        QStringLiteral(
            "Prestadores incluídos: 1\nPrestadores atualizados: 0\nVínculos incluídos: 1\n"));
    EXPECT_TRUE(
        result.Err.contains(QStringLiteral("Importação de Prestadores concluída com sucesso!")));

    // A refused replace deletes nothing: continuing afterwards finds the provider and its link.
    EXPECT_EQ(Prestadores(ruim).ExitCode, 1);
    result = Prestadores(bom, { QStringLiteral("--continuar") });
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    // Had the refused import deleted the provider, this run would count 1, 0 and 1 as before.
    // Finding it gives one update, and the link that already exists is not counted again.
    EXPECT_EQ(result.Out,
        QStringLiteral(
            "Prestadores incluídos: 0\nPrestadores atualizados: 1\nVínculos incluídos: 0\n"));
}

TEST_F(CliImportarCadastro, ReplacingStartsTheOperatorsProvidersAnew)
{
    const QString bom = Arquivo({ Provedor, Vinculo }, "bom.csv");
    ASSERT_EQ(Prestadores(bom).ExitCode, 0);
    const auto result = Prestadores(bom);
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    // The second import of the same file counts the same as a first one. If the old records had
    // stayed, the provider would be counted as updated and no link as inserted.
    EXPECT_EQ(result.Out,
        QStringLiteral(
            "Prestadores incluídos: 1\nPrestadores atualizados: 0\nVínculos incluídos: 1\n"));
}

TEST_F(CliImportarCadastro, WarningsArePrintedAndTheFileIsStored)
{
    // 8 characters plus 62 make a name of 70, longer than the field allows.
    const QString longo = QStringLiteral("CLINICA ") + QString(62, QLatin1Char('A'));
    QString linha = Provedor;
    linha.replace(QStringLiteral("CLINICA BOA SAUDE LTDA"), longo);
    const auto result = Prestadores(
        Arquivo({ QStringLiteral("TipoRegistro;CNPJCPF;CNES;MunicipioID"), linha }, "aviso.csv"),
        { QStringLiteral("--cabecalho") });
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    EXPECT_TRUE(result.Err.contains(
        QStringLiteral("Linha 2: Aviso: O valor informado para o campo  RazaoSocial contém "
                       "um tamanho maior que o permitido.")))
        << result.Err.toStdString();
    EXPECT_TRUE(result.Out.startsWith(QStringLiteral("Prestadores incluídos: 1\n")));
}

TEST_F(CliImportarCadastro, PlansAreUpdatedOrInsertedAndAHeaderNeedsItsOption)
{
    const QString arquivo = Arquivo({ QStringLiteral("TipoPlano;Codigo;Nome;H;A;O;SB;Ativo"), Plano,
                                        QStringLiteral("SCPA;PRATA-2;Plano Prata;N;S;N;N;N") },
        "planos.csv");
    // Without the option the header is read as a plan, and its first column name is refused as a
    // plan type.
    auto result = Planos(arquivo);
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_TRUE(result.Err.contains(
        QStringLiteral("Linha 1: O campo tipo plano deve conter caracteres apenas "
                       "caracteres alfanuméricos ou as siglas RPS ou SCPA. Informado: TipoPlano")))
        << result.Err.toStdString();

    result = Planos(arquivo, { QStringLiteral("--cabecalho") });
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    // RPS 123456 exists from SetUp and is updated; SCPA PRATA-2 is new. That it is still new shows
    // the refused run above stored none of the file's lines, and in the next run both are updates.
    EXPECT_EQ(result.Out, QStringLiteral("Planos incluídos: 1\nPlanos atualizados: 1\n"));
    EXPECT_TRUE(result.Err.contains(QStringLiteral("Importação dos planos concluída com sucesso")));

    result = Planos(arquivo, { QStringLiteral("--cabecalho") });
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    EXPECT_EQ(result.Out, QStringLiteral("Planos incluídos: 0\nPlanos atualizados: 2\n"));
}

TEST_F(CliImportarCadastro, UsageAndMissingFilesAreEnvironmentErrors)
{
    const QString falta = FCli.FilePath(QStringLiteral("falta.csv"));
    // The order counts, because the message check below picks the result of Prestadores(falta) by
    // its index, 3. The file behind falta is never written.
    const TCliRunner::TResult results[] = {
        Run({ QStringLiteral("importar"), QStringLiteral("planos") }),
        Run({ QStringLiteral("importar"), QStringLiteral("prestadores"), falta, falta }),
        Planos(falta),
        Prestadores(falta),
        Planos(falta, { QStringLiteral("--continuar") }),
    };
    for (const auto &result : results)
        EXPECT_EQ(result.ExitCode, 2) << result.Err.toStdString();
    EXPECT_TRUE(results[3].Err.contains(QStringLiteral("O arquivo não existe")))
        << results[3].Err.toStdString();
}
