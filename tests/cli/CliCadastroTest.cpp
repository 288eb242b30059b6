/*
 * Puts the command line through the monthly set-up and checks three things after a run: the exit
 * code, what is printed on Out and what is printed on Err. The fixture gives a test its own
 * working file, and its Run adds that file to the arguments, so state passes from one run to the
 * next through the file rather than through the test. In these cases exit 1 answers data or a
 * request that the rules refuse, while 2 answers a run that lacks something it needs, such as a
 * chosen competence or an existing folder. The order of runs matters: operator first, then
 * competence, then plans or generation.
 */
#include "TCliRunner.h"
#include "TQBFWLib.h"

#include <QFile>

#include <gtest/gtest.h>

// The monthly set-up from the command line: a working file, an operator, a
// competence, its selection and plans, with the rules' own messages.
class CliCadastro : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so no test sees another's operator or
    // competence. A fatal failure here also keeps the test body from running, so no test goes on
    // with a file that could not be created.
    void SetUp() override
    {
        FDb = FCli.FilePath(QStringLiteral("trabalho.rpsd"));
        ASSERT_EQ(FCli.Run({QStringLiteral("criar-banco"), FDb}).ExitCode, 0);
        // Asked of the library instead of written out, so the number saved for the operator is the
        // one the library itself yields for 12345.
        FRegistro = TQBFWLib::RegistroANSComDV(QStringLiteral("12345"));
    }

    // The path is prepended first and the option second, which leaves them in the order the
    // command line reads. For example, {competencia, listar} becomes {--db, FDb, competencia,
    // listar}. The list is taken by value, so the caller's own list does not change.
    TCliRunner::TResult Run(QStringList arguments) const
    {
        arguments.prepend(FDb);
        arguments.prepend(QStringLiteral("--db"));
        return FCli.Run(arguments);
    }

    TCliRunner FCli;
    // Must be set before the first call of Run, which puts it in front of whatever arguments it
    // gets.
    QString FDb;
    QString FRegistro;
};

TEST_F(CliCadastro, OperatorRulesRefuseBadDataWithExitOne)
{
    // More than one value is bad here, so the exit code does not tell which rule answered. The
    // CNPJ ends in 00, but its first twelve digits give 81: the weighted sums are 102 and 120,
    // whose remainders by 11 are 3 and 10, and 11 minus these gives 8 and 1. The name is empty as
    // well.
    const auto result = Run({QStringLiteral("operadora"), QStringLiteral("salvar"), QStringLiteral("--registro-ans"),
                             QStringLiteral("123450"), QStringLiteral("--cnpj"), QStringLiteral("11222333000100"),
                             QStringLiteral("--nome"), QString()});
    EXPECT_EQ(result.ExitCode, 1) << result.Err.toStdString();
    EXPECT_TRUE(result.Err.contains(QStringLiteral("Erro: "))) << result.Err.toStdString();
}

TEST_F(CliCadastro, CompetenceIsCreatedListedSelectedAndUsedForPlans)
{
    // The name holds an apostrophe and accents on purpose. It has to survive the argument list,
    // the database and the printed listing, where it is compared again further down.
    auto result = Run({QStringLiteral("operadora"), QStringLiteral("salvar"), QStringLiteral("--registro-ans"), FRegistro,
                       QStringLiteral("--cnpj"), QStringLiteral("11222333000181"), QStringLiteral("--nome"),
                       QStringLiteral("Operadora D'Ávila Saúde")});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();

    result = Run({QStringLiteral("competencia"), QStringLiteral("criar"), QStringLiteral("--registro-ans"), FRegistro,
                  QStringLiteral("--competencia"), QStringLiteral("2024/01"), QStringLiteral("--lote"),
                  QStringLiteral("1"), QStringLiteral("--isencao"), QStringLiteral("I,V")});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    // The key is what criar prints on Out. Without the trim its line end would go into the later
    // arguments and into the expected listing line.
    const QString key = result.Out.trimmed();
    ASSERT_FALSE(key.isEmpty());

    // The same competence and batch again is refused by the rules.
    result = Run({QStringLiteral("competencia"), QStringLiteral("criar"), QStringLiteral("--registro-ans"), FRegistro,
                  QStringLiteral("--competencia"), QStringLiteral("2024/01"), QStringLiteral("--lote"), QStringLiteral("1")});
    EXPECT_EQ(result.ExitCode, 1) << result.Out.toStdString();

    result = Run({QStringLiteral("competencia"), QStringLiteral("listar")});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    // The fields of a listing line are separated by tabs: key, operator number, competence, batch
    // and operator name. The batch comes back with two digits, so the 1 given above is listed as
    // 01.
    EXPECT_TRUE(result.Out.contains(key + QStringLiteral("\t") + FRegistro + QStringLiteral("\t2024/01\t01\tOperadora D'Ávila Saúde")))
        << result.Out.toStdString();

    // No competence remembered yet: plan commands say how to choose one.
    result = Run({QStringLiteral("plano"), QStringLiteral("salvar"), QStringLiteral("--tipo"), QStringLiteral("RPS"),
                  QStringLiteral("--codigo"), QStringLiteral("123456789"), QStringLiteral("--nome"),
                  QStringLiteral("Plano Ouro"), QStringLiteral("--segmentacao"), QStringLiteral("H,A")});
    // Creating a competence does not select it. The same plan arguments succeed after the
    // selection below, so the missing choice alone accounts for this exit code.
    EXPECT_EQ(result.ExitCode, 2);

    ASSERT_EQ(Run({QStringLiteral("competencia"), QStringLiteral("selecionar"), key}).ExitCode, 0);
    // A refused selection must leave the previous one in place: the plan saved next names no
    // competence and depends on the key selected just above.
    EXPECT_EQ(Run({QStringLiteral("competencia"), QStringLiteral("selecionar"), QStringLiteral("999")}).ExitCode, 1);

    result = Run({QStringLiteral("plano"), QStringLiteral("salvar"), QStringLiteral("--tipo"), QStringLiteral("RPS"),
                  QStringLiteral("--codigo"), QStringLiteral("123456789"), QStringLiteral("--nome"),
                  QStringLiteral("Plano Ouro"), QStringLiteral("--segmentacao"), QStringLiteral("H,A")});
    EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();

    // A plan without segmentation breaks the plan rules.
    result = Run({QStringLiteral("plano"), QStringLiteral("salvar"), QStringLiteral("--tipo"), QStringLiteral("RPS"),
                  QStringLiteral("--codigo"), QStringLiteral("987654321"), QStringLiteral("--nome"),
                  QStringLiteral("Plano Prata")});
    // Exit 1 here, against 2 for the earlier plan attempt: a competence is now selected, and it is
    // the plan's own data that is refused.
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_TRUE(result.Err.contains(QStringLiteral("Você deve marcar ao menos uma segmentação"))) << result.Err.toStdString();
}

TEST_F(CliCadastro, ValidateAndGenerateAnEmptyCompetence)
{
    ASSERT_EQ(Run({QStringLiteral("operadora"), QStringLiteral("salvar"), QStringLiteral("--registro-ans"), FRegistro,
                   QStringLiteral("--cnpj"), QStringLiteral("11222333000181"), QStringLiteral("--nome"),
                   QStringLiteral("Operadora Teste")})
                  .ExitCode,
              0);
    const auto created = Run({QStringLiteral("competencia"), QStringLiteral("criar"), QStringLiteral("--registro-ans"),
                              FRegistro, QStringLiteral("--competencia"), QStringLiteral("2024/02"),
                              QStringLiteral("--lote"), QStringLiteral("2")});
    ASSERT_EQ(created.ExitCode, 0) << created.Err.toStdString();
    const QString key = created.Out.trimmed();

    // Nothing has been selected in this test. The option placed before the command names the
    // competence for that one run.
    auto result = Run({QStringLiteral("--competencia"), key, QStringLiteral("validar"), QStringLiteral("--json")});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    EXPECT_TRUE(result.Out.contains(QStringLiteral("\"erros\": 0"))) << result.Out.toStdString();

    // A folder that does not exist is refused before anything is written.
    result = Run({QStringLiteral("--competencia"), key, QStringLiteral("gerar"), QStringLiteral("--pasta"),
                  FCli.FilePath(QStringLiteral("nao-existe"))});
    EXPECT_EQ(result.ExitCode, 2) << result.Err.toStdString();

    // No movement: no file is written, and that is not an error.
    result = Run({QStringLiteral("--competencia"), key, QStringLiteral("gerar"), QStringLiteral("--pasta"), FCli.Folder()});
    EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    EXPECT_TRUE(result.Out.trimmed().isEmpty()) << result.Out.toStdString();

    // An unknown key given through the option ends with 2, whereas selecionar answers an unknown
    // key with 1.
    result = Run({QStringLiteral("--competencia"), QStringLiteral("4242"), QStringLiteral("validar")});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_TRUE(result.Err.contains(QStringLiteral("A competência 4242 não existe."))) << result.Err.toStdString();
}

TEST_F(CliCadastro, BackupAndRestoreBringBackTheSavedState)
{
    ASSERT_EQ(Run({QStringLiteral("operadora"), QStringLiteral("salvar"), QStringLiteral("--registro-ans"), FRegistro,
                   QStringLiteral("--cnpj"), QStringLiteral("11222333000181"), QStringLiteral("--nome"),
                   QStringLiteral("Operadora Antes")})
                  .ExitCode,
              0);
    ASSERT_EQ(Run({QStringLiteral("competencia"), QStringLiteral("criar"), QStringLiteral("--registro-ans"), FRegistro,
                   QStringLiteral("--competencia"), QStringLiteral("2024/03"),
                   QStringLiteral("--lote"), QStringLiteral("1")})
                  .ExitCode,
              0);
    // The copy is taken while 2024/03 is the one competence. 2024/04 is added afterwards, so its
    // presence or absence later tells which state the working file is in.
    const QString copia = FCli.FilePath(QStringLiteral("copia.rpsk"));
    auto result = Run({QStringLiteral("backup"), copia});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    QFile file(copia);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // These two bytes are a zlib header for the strongest compression. Read as one number they
    // make 30938, which is 31 times 998, as the format requires of a header.
    EXPECT_EQ(file.read(2), QByteArray("\x78\xDA", 2));
    file.close();

    ASSERT_EQ(Run({QStringLiteral("competencia"), QStringLiteral("criar"), QStringLiteral("--registro-ans"), FRegistro,
                   QStringLiteral("--competencia"), QStringLiteral("2024/04"), QStringLiteral("--lote"),
                   QStringLiteral("1")})
                  .ExitCode,
              0);

    // Not a zlib stream: refused as bad data (exit 1), and the working file
    // still holds both competences.
    const QString lixo = FCli.FilePath(QStringLiteral("lixo.rpsk"));
    QFile garbage(lixo);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("isto nao e um backup");
    // Closing flushes what QFile still holds in its buffer. Without it the next run could find an
    // empty file instead of the text.
    garbage.close();
    result = Run({QStringLiteral("restaurar"), lixo});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_TRUE(result.Err.contains(QStringLiteral("Não foi possível descompactar o arquivo"))) << result.Err.toStdString();
    result = Run({QStringLiteral("competencia"), QStringLiteral("listar")});
    EXPECT_TRUE(result.Out.contains(QStringLiteral("2024/04"))) << result.Out.toStdString();

    result = Run({QStringLiteral("restaurar"), copia});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    result = Run({QStringLiteral("competencia"), QStringLiteral("listar")});
    EXPECT_TRUE(result.Out.contains(QStringLiteral("2024/03"))) << result.Out.toStdString();
    // The check that matters most: a restore that merged the copy into the working file would
    // still list 2024/04.
    EXPECT_FALSE(result.Out.contains(QStringLiteral("2024/04"))) << result.Out.toStdString();
}
