/*
 * Tests the plan import at two levels: VerificarColunas alone, on split lines with the exact
 * messages expected, and whole CSV files run through Importar against the database the fixture
 * fills. The file tests then look at the engine's counters and errors and at the stored rows.
 * Tests that expect nothing to be saved compare a Conteudo snapshot taken before the import with
 * one taken after it, because an import must save all its lines or none.
 */
#include "plano/TImportaPlano.h"
#include "../prestador/TCancelaObserver.h"
#include "../prestador/TImportaCadastroFixture.h"
#include "EMVException.h"
#include "TMVFWDBConnection.h"

namespace
{

const QString NL = QStringLiteral("\r\n");

// The column checks of a plan line, case by case: the values and the
// messages (empty when the line passes them).
struct TCasoColunas {
    const char *Nome;
    QString Linha;
    QStringList Mensagens;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// TCasoColunas; without it a failing case would not show its name as the parameter value.
void PrintTo(const TCasoColunas &caso, std::ostream *os)
{
    *os << caso.Nome;
}

class ColunasPlano : public ::testing::TestWithParam<TCasoColunas>
{
};

TEST_P(ColunasPlano, Messages)
{
    const TCasoColunas &caso = GetParam();
    // The split keeps empty fields, so an empty type still occupies column 0. Whole lists are
    // compared, which fixes the order of the messages as well as their wording.
    EXPECT_EQ(TImportaPlano::VerificarColunas(caso.Linha.split(QLatin1Char(';'))), caso.Mensagens);
}

// A line with too few columns is read as if the missing ones were empty: "RPS" alone gets the code
// and active flag messages with nothing after "Informado: ", yet none for the name or the
// segmentation flags.
INSTANTIATE_TEST_SUITE_P(Planos, ColunasPlano,
    ::testing::Values(
        TCasoColunas { "GoodRps", QStringLiteral("RPS;123456;PLANO OURO;S;N;N;N;S"), {} },
        TCasoColunas {
            "ScpaCodeMayHaveLetters", QStringLiteral("SCPA;12A;PLANO OURO;S;N;N;N;N"), {} },
        TCasoColunas {
            "NumericTypePassesTheseChecks", QStringLiteral("123;12;PLANO;S;N;N;N;N"), {} },
        TCasoColunas { "RpsCodeWithALetter", QStringLiteral("RPS;12A;PLANO OURO;S;N;N;N;S"),
            { QStringLiteral("O campo campo número/código deve conter apenas caracteres númericos. "
                             "Informado: 12A") } },
        TCasoColunas { "EmptyType", QStringLiteral(";123;PLANO OURO;S;N;N;N;S"),
            { QStringLiteral(
                "O campo tipo plano deve conter caracteres apenas caracteres alfanuméricos ou as "
                "siglas RPS ou SCPA. Informado: ") } },
        TCasoColunas { "TypeInLowerCase", QStringLiteral("rps;123;PLANO OURO;S;N;N;N;S"),
            { QStringLiteral(
                "O campo tipo plano deve conter caracteres apenas caracteres alfanuméricos ou as "
                "siglas RPS ou SCPA. Informado: rps") } },
        TCasoColunas { "NumbersWhereTextsBelong", QStringLiteral("SCPA;X1;123;1;0;1;0;S"),
            { QStringLiteral(
                  "O campo campo nome deve conter apenas caracteres alfanúmericos. Informado: 123"),
                QStringLiteral(
                    "O campo hospitalar deve conter apenas caracteres alfanuméricos. Informado: 1"),
                QStringLiteral("O campo Ambulatorial deve conter apenas caracteres alfanuméricos. "
                               "Informado: 0"),
                QStringLiteral("O campo Odontológico deve conter apenas caracteres alfanuméricos. "
                               "Informado: 1"),
                QStringLiteral("O campo sem beneficiário deve conter apenas caracteres "
                               "alfanuméricos. Informado: 0") } },
        TCasoColunas { "ActiveFlagInLowerCase", QStringLiteral("RPS;123;PLANO OURO;S;N;N;N;s"),
            { QStringLiteral("O campo inativo deve conter os valores S ou N. Informado: s") } },
        TCasoColunas { "TooShortLine", QStringLiteral("RPS"),
            { QStringLiteral("O campo campo número/código deve conter apenas caracteres númericos. "
                             "Informado: "),
                QStringLiteral("O campo inativo deve conter os valores S ou N. Informado: ") } }),
    [](const ::testing::TestParamInfo<TCasoColunas> &info) {
        // GoogleTest makes this part of the test name, so each Nome must be unique and hold only
        // ASCII letters, digits or underscores.
        return std::string(info.param.Nome);
    });

class ImportaPlano : public TImportaCadastroFixture
{
protected:
    // Pass an engine when the test needs its counters, errors or observers; otherwise a local one
    // is used and only the result survives. The cabecalho argument overwrites any header option
    // already set on that engine.
    bool Importar(
        const QStringList &linhas, TImportaPlano *engine = nullptr, bool cabecalho = false)
    {
        TImportaPlano local;
        TImportaPlano &importa = engine ? *engine : local;
        importa.SetPrimeiraLinhaCabecalho(cabecalho);
        return importa.Importar(Arquivo(linhas, QStringLiteral("planos.csv")));
    }

    QList<QVariantList> Planos() const
    {
        return Sql().Rows("select Plano_ID, Operadora_ID, TipoPlano_ID, CodigoPlano, Nome, "
                          "Hospitalar, Ambulatorial, "
                          "Odontologico, SemBeneficiario, Inativo from Plano order by Plano_ID");
    }
};

TEST_F(ImportaPlano, AcceptedFileUpdatesExistingPlansAndInsertsTheOthers)
{
    TImportaPlano importa;
    ASSERT_TRUE(Importar({ QStringLiteral("RPS;123456;PLANO NOVO NOME;S;S;N;N;S"),
                             QStringLiteral("SCPA;PRATA-2;PLANO PRATA;N;N;S;S;N"),
                             QStringLiteral("RPS;777;PLANO BRONZE;S;N;N;N;S") },
        &importa));
    EXPECT_EQ(importa.Atualizados(), 1);
    EXPECT_EQ(importa.Inseridos(), 2);
    EXPECT_EQ(importa.GetErros().GetDataset().size(), 0);
    const QString op = QString::fromLatin1(Operadora);
    const QString outra = QString::fromLatin1(OutraOperadora);
    // New rows take keys 4 and 5 in the order of their lines. PRATA-2 shows the inversion the
    // other way: its last column is N, so Inativo is S.
    EXPECT_EQ(Planos(),
        (QList<QVariantList> {
            // The existing plan keeps its key; active "S" stores Inativo "N".
            { PlanoRPS, op, "RPS", "123456", "PLANO NOVO NOME", "S", "S", "N", "N", "N" },
            { PlanoSCPA, op, "SCPA", "OURO-1", "PLANO OURO-1", "S", "N", "N", "N", "N" },
            // The other operator's plan of the same type and code is not touched.
            { PlanoOutraOperadora, outra, "RPS", "123456", "PLANO 123456", "S", "N", "N", "N",
                "N" },
            { 4, op, "SCPA", "PRATA-2", "PLANO PRATA", "N", "N", "S", "S", "S" },
            { 5, op, "RPS", "777", "PLANO BRONZE", "S", "N", "N", "N", "N" },
        }));
}

// Plans are matched by type and code within a file too. The second import carries 888 twice and
// the last line wins: one row remains, with the name PLANO C and, from its final N, Inativo S.
TEST_F(ImportaPlano, SameFileTwiceLeavesOnePlanPerTypeAndCodeWithTheSecondValues)
{
    ASSERT_TRUE(Importar({ QStringLiteral("RPS;888;PLANO A;S;N;N;N;S") }));
    ASSERT_TRUE(Importar({ QStringLiteral("RPS;888;PLANO B;N;S;N;N;N"),
        QStringLiteral("RPS;888;PLANO C;N;S;N;N;N") }));
    const auto rows = Sql().Rows("select Nome, Hospitalar, Ambulatorial, Inativo from Plano "
                                 "where Operadora_ID = ? and CodigoPlano = '888'",
        { Operadora });
    EXPECT_EQ(rows, (QList<QVariantList> { { "PLANO C", "N", "S", "S" } }));
}

TEST_F(ImportaPlano, PlanRulesRefuseTheLineWithTheirAlerts)
{
    TImportaPlano importa;
    EXPECT_FALSE(Importar({ QStringLiteral("RPS;123;PLANO;S;N;N;N;S"),
                              QStringLiteral("RPS;12345678901;PLANO;N;N;N;N;S"),
                              QStringLiteral("SCPA;X;PLANO;S;N;N;s;S") },
        &importa));
    const auto &linhas = importa.GetErros().GetDataset();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas.at(0).LinhaNumero, 2);
    EXPECT_EQ(linhas.at(0).Mensagem,
        QStringLiteral(
            "O Número do Plano informado é inválido. Deve conter no máximo 10 dígitos. Informado: "
            "12345678901")
            + NL + QStringLiteral("Você deve marcar ao menos uma segmentação"));
    EXPECT_EQ(linhas.at(1).LinhaNumero, 3);
    EXPECT_EQ(linhas.at(1).Mensagem,
        QStringLiteral("O campo Sem Beneficiário informado é inválido. Os valores aceitos "
                       "são S e N. Informado s"));
    // A refused file and a cancelled import both return false; Cancelado tells them apart.
    EXPECT_FALSE(importa.Cancelado());
}

// The bad line has 500 good lines before it and 499 after, so an unchanged snapshot shows that
// neither side was saved.
TEST_F(ImportaPlano, OneBadLineAmongAThousandSavesNothing)
{
    const auto antes = Conteudo();
    QStringList linhas;
    // arg replaces both %1 markers: i = 1 gives RPS;10001;PLANO 10001. No two lines share a code
    // and none matches a fixture plan.
    for (int i = 1; i <= 1000; ++i)
        linhas.append(QStringLiteral("RPS;%1;PLANO %1;S;N;N;N;S").arg(10000 + i));
    linhas[500] = QStringLiteral("RPS;12A;PLANO RUIM;S;N;N;N;S");
    TImportaPlano importa;
    EXPECT_FALSE(Importar(linhas, &importa));
    ASSERT_EQ(importa.GetErros().GetErrorsCount(), 1);
    EXPECT_EQ(importa.GetErros().GetDataset().first().LinhaNumero, 501);
    EXPECT_EQ(importa.GetErros().GetDataset().first().LinhaConteudo, linhas.at(500));
    EXPECT_EQ(Conteudo(), antes);
}

TEST_F(ImportaPlano, HeaderLineIsSkippedOnlyWhenAsked)
{
    const QStringList linhas {
        QStringLiteral("TipoPlano;Codigo;Nome;Hospitalar;Ambulatorial;Odontologico;SemBenef;Ativo"),
        QStringLiteral("RPS;999;PLANO NOVO;S;N;N;N;S")
    };
    // Without the option the column titles are checked as a plan and refused. This run must save
    // nothing, or plan 999 would already exist and the second run would not count it as inserted.
    TImportaPlano semCabecalho;
    EXPECT_FALSE(Importar(linhas, &semCabecalho, false));
    EXPECT_EQ(semCabecalho.GetErros().GetDataset().first().LinhaNumero, 1);
    TImportaPlano comCabecalho;
    EXPECT_TRUE(Importar(linhas, &comCabecalho, true));
    EXPECT_EQ(comCabecalho.Inseridos(), 1);
}

TEST_F(ImportaPlano, CancelWhileReadingOrSavingSavesNothing)
{
    QStringList linhas;
    for (int i = 1; i <= 120; ++i)
        linhas.append(QStringLiteral("SCPA;C%1;PLANO %1;S;N;N;N;S").arg(i));
    // Changes an existing plan, so the snapshot would reveal a leftover update as well as a
    // leftover insert.
    linhas.prepend(QStringLiteral("RPS;123456;PLANO ALTERADO;S;N;N;N;S"));
    const auto antes = Conteudo();
    // One pass per phase. Each text must equal the engine's progress text exactly; otherwise the
    // observer would never ask to cancel and the import would go through.
    for (const QString &texto :
        { QStringLiteral("Importando Arquivo"), QStringLiteral("Salvado Arquivo") }) {
        // New in each pass, because its cancel flag stays set once raised. Declared before the
        // engine, so it is destroyed after the engine that was given its address.
        TCancelaObserver observer(texto);
        TImportaPlano importa;
        importa.AddObserver(&observer);
        EXPECT_FALSE(Importar(linhas, &importa)) << texto.toStdString();
        EXPECT_TRUE(importa.Cancelado());
        EXPECT_EQ(Conteudo(), antes) << texto.toStdString();
    }
}

TEST_F(ImportaPlano, DatabaseFailureWhileSavingRaisesAndRollsBackTheUpdatesBeforeIt)
{
    TMVFWDBConnection::GetInstance().Disconnect();
    Sql().Exec("create exception E_FALHA_PLANO 'falha simulada na gravação do plano'");
    // Fires on inserts only, and for one name: the update of plan 123456 passes, then the insert
    // of 4242 fails, which leaves an earlier change to roll back.
    Sql().Exec("create trigger T_FALHA_PLANO for Plano before insert as begin "
               "if (new.Nome = 'PLANO QUE FALHA') then exception E_FALHA_PLANO; end");
    TMVFWDBConnection::GetInstance().Connect();
    const auto antes = Conteudo();

    TImportaPlano importa;
    EXPECT_THROW(Importar({ QStringLiteral("RPS;123456;PLANO ALTERADO;S;N;N;N;S"),
                              QStringLiteral("RPS;4242;PLANO QUE FALHA;S;N;N;N;S") },
                     &importa),
        EMVDatabaseError);
    EXPECT_EQ(Conteudo(), antes);
}

// No lines, blank lines and a header skipped by the option all count as no plans. Each must fail
// with exactly one error instead of succeeding with zero plans.
TEST_F(ImportaPlano, FileWithoutAPlanLineIsRefusedWithItsOwnMessage)
{
    const auto antes = Conteudo();
    const struct {
        const char *Nome;
        QStringList Linhas;
        bool Cabecalho;
    } casos[] = {
        { "empty", {}, false },
        { "blank lines", { QString(), QStringLiteral("   "), QString() }, false },
        { "header only", { QStringLiteral("TipoPlano;Codigo;Nome;H;A;O;SB;Ativo") }, true },
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.Nome);
        TImportaPlano importa;
        EXPECT_FALSE(Importar(caso.Linhas, &importa, caso.Cabecalho));
        EXPECT_FALSE(importa.Cancelado());
        ASSERT_EQ(importa.GetErros().GetErrorsCount(), 1);
        EXPECT_EQ(importa.GetErros().GetDataset().first().Mensagem, TImportaPlano::MensagemSemPlanos());
        EXPECT_EQ(Conteudo(), antes);
    }
}

TEST_F(ImportaPlano, LineThatIsNotUtf8IsRefusedWithItsNumberAndNothingIsSaved)
{
    const auto antes = Conteudo();
    // Written directly because Arquivo encodes the whole text in one encoding, so it cannot put
    // invalid bytes after a UTF-8 byte order mark.
    QFile arquivo(FPasta.filePath(QStringLiteral("planos.csv")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write("\xEF\xBB\xBFRPS;123456;Plano Ouro;S;N;N;N;S\r\n"
                  "SCPA;PRATA-2;Plano S\xE3o Jo\xE3o;N;S;N;N;S\r\n");
    arquivo.close();
    TImportaPlano importa;
    EXPECT_FALSE(importa.Importar(arquivo.fileName()));
    ASSERT_EQ(importa.GetErros().GetErrorsCount(), 1);
    const TQBFWImportaErroLinha erro = importa.GetErros().GetDataset().first();
    EXPECT_EQ(erro.LinhaNumero, 2);
    EXPECT_TRUE(erro.Mensagem.startsWith(QStringLiteral("A linha 2 contém bytes que não são texto UTF-8 válido")))
        << erro.Mensagem.toStdString();
    EXPECT_EQ(Conteudo(), antes);
}

// A missing file raises an exception, unlike an empty one, which returns false with an error
// entry.
TEST_F(ImportaPlano, MissingFileRaises)
{
    TImportaPlano importa;
    EXPECT_THROW(importa.Importar(FPasta.filePath(QStringLiteral("nao-existe.csv"))), EMVFileError);
}

} // namespace
