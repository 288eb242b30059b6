/*
 * Drives the program's file operations through TQBFWMain: starting up, creating, opening and
 * copying working files, and reading and writing the settings. Each fixture test has an
 * application folder of its own, where lumo.ini and lumo.rpsd are expected. Three things are
 * compared after an operation: the file that is really open, the file TQBFWMain calls current, and
 * the one remembered in the settings. They move together when a file is opened or created, but
 * saving a copy leaves the settings alone. A failed operation is expected to leave the earlier
 * file open. The last test needs no application folder, only a small disk that it fills.
 */
#include "MVData.h"
#include "TDataTestFile.h"
#include "TLumoHome.h"
#include "TMVIniFile.h"
#include "TQBFWAppDBConnector.h"
#include "TQBFWMain.h"
#include "TSmallDisk.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// Builds a new TMVIniFile at each call, so the answer comes from the disk and not from an object
// that still holds unsaved changes. A dash means the key is missing.
QString Setting(const QString &iniPath)
{
    return TMVIniFile(iniPath).ReadString(QStringLiteral("database"), QStringLiteral("DATABASE"), QStringLiteral("-"));
}

// The table name is joined into the SQL as it stands, so pass only fixed names. The count is taken
// on whichever file is the default connection at that moment.
int RowsOf(const QString &table)
{
    auto query = MVData::CreateQuery(QStringLiteral("select count(*) as n from ") + table, QSqlDatabase(), true);
    return query->AsInteger(QStringLiteral("n"));
}

class TQBFWMainTest : public TLumoHome
{
protected:
    // A working file created and opened through the operations themselves.
    QString OpenNew(const QString &name)
    {
        const QString path = Home(name);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void. A failure here is recorded and the test goes on.
        EXPECT_TRUE(FMain.NovoArquivo(path).Ok);
        EXPECT_TRUE(TQBFWMain::IsOpen(path));
        return path;
    }

    TQBFWMain FMain;
};
} // namespace

TEST_F(TQBFWMainTest, FirstRunCreatesSettingsAndDefaultFileAndOpensIt)
{
    // There is no settings file in the folder yet, which is what makes this a first run.
    const TQBFWMain::TStartUp start = FMain.Iniciar({});
    EXPECT_TRUE(start.FirstRun);
    ASSERT_TRUE(start.Outcome.Ok) << start.Outcome.Message.toStdString();
    EXPECT_EQ(Setting(Home(QStringLiteral("lumo.ini"))), Home(QStringLiteral("lumo.rpsd")));
    EXPECT_TRUE(TQBFWMain::IsOpen(Home(QStringLiteral("lumo.rpsd"))));
    // The status bar shows the path in lower case, so it can differ from the path on disk.
    EXPECT_EQ(FMain.TextoBarraStatus(), Home(QStringLiteral("lumo.rpsd")).toLower());
    EXPECT_EQ(FMain.Tema(), QStringLiteral("Office2010blue"));
    EXPECT_EQ(TMVApplication::GetInstance().GetVarText(QStringLiteral("AutoUpdate")), QStringLiteral("TRUE"));

    // Closed first so that the second start has to open the file itself. A new TQBFWMain is used,
    // so what it knows about the earlier run comes from the saved settings and not from FMain's
    // members.
    FMain.FecharBancoDados();
    const TQBFWMain::TStartUp second = TQBFWMain().Iniciar({});
    EXPECT_FALSE(second.FirstRun);
    EXPECT_TRUE(second.Outcome.Ok);
}

TEST_F(TQBFWMainTest, CommandLineFileByExtension)
{
    // The extension is in capitals to show that it is matched without regard to case. The
    // arguments after the file name must not stop the file from being opened.
    const QString upper = Home(QStringLiteral("OUTRO.RPSD"));
    ASSERT_TRUE(FMain.CriarBancoDados(upper).Ok);
    const TQBFWMain::TStartUp start = FMain.Iniciar({upper, QStringLiteral("/usuario"), QStringLiteral("maria")});
    ASSERT_TRUE(start.Outcome.Ok) << start.Outcome.Message.toStdString();
    EXPECT_TRUE(TQBFWMain::IsOpen(upper));
    FMain.FecharBancoDados();

    // A wrong extension ends the start-up with an error. It does not fall back to the default
    // file, so nothing is connected afterwards.
    const TQBFWMain::TStartUp wrong = TQBFWMain().Iniciar({QStringLiteral("dados.txt")});
    EXPECT_FALSE(wrong.Outcome.Ok);
    EXPECT_EQ(wrong.Outcome.Title, QStringLiteral("Banco de Dados inválido"));
    EXPECT_EQ(wrong.Outcome.Message, QStringLiteral("O arquivo de banco de dados informado não é válido para o "
                                                    "MERIDOV LUMO.\r\n\r\nArquivo: dados.txt"));
    EXPECT_FALSE(TMVFWDBConnection::GetInstance().IsConnected());
}

TEST_F(TQBFWMainTest, RememberedFileThatVanishedAsksForAnother)
{
    TMVIniFile ini(Home(QStringLiteral("lumo.ini")));
    // The settings file now exists but names a file that does not. Start-up must neither treat
    // this as a first run nor create the missing file; it sets AskForFile so that the caller can
    // ask for another one.
    ini.WriteString(QStringLiteral("Database"), QStringLiteral("Database"), Home(QStringLiteral("sumiu.rpsd")));
    ASSERT_TRUE(ini.UpdateFile());
    const TQBFWMain::TStartUp start = FMain.Iniciar({});
    EXPECT_TRUE(start.AskForFile);
    EXPECT_EQ(start.Outcome.Message, QStringLiteral("O último Banco de Dados utilizado do MERIDOV LUMO\"")
                                         + Home(QStringLiteral("sumiu.rpsd"))
                                         + QStringLiteral("\" não foi encontrado.\r\n\r\nO formulário para informar a "
                                                          "localização será aberto automaticamente."));
    EXPECT_FALSE(TMVFWDBConnection::GetInstance().IsConnected());
}

TEST_F(TQBFWMainTest, RefusedFilesLeaveTheOpenOneOpen)
{
    // LerINI takes the place of Iniciar here: the settings are read, and the choice of file is
    // left to the operations being tested.
    FMain.LerINI({});
    const QString mine = OpenNew(QStringLiteral("meu.rpsd"));
    TDataTestFile other;
    // A sound database that only lacks the program's own tables, so it gets past the engine and
    // must be turned down by the belonging test.
    const QString foreign = other.CreateDatabase(QStringLiteral("alheio.rpsd"), QStringLiteral("create table X (A integer);"));
    const QString garbage = Home(QStringLiteral("lixo.rpsd"));
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Not a database at all, so the engine itself has to refuse it. The file is closed below to
    // get the bytes out of QFile's buffer before anyone opens it.
    file.write(QByteArray(10000, 'z'));
    file.close();

    struct TCase
    {
        QString Path;
        QString Title;
        // Only the start of each message is compared; the text after it is left open.
        QString MessageStart;
    } cases[] = {
        {foreign, QStringLiteral("Banco inválido"),
         QStringLiteral("O banco de dados não pertence ao aplicativo.\r\nVerifique se o banco foi selecionado "
                        "corretamente ou crie um novo banco de dados.\r\n\r\nBanco: ")
             + foreign},
        {garbage, QStringLiteral("Erro ao Abrir Banco de Dados"),
         QStringLiteral("Não foi possível abrir o Banco de Dados \"") + garbage
             + QStringLiteral("\".\r\nO arquivo está danificado ou não é um banco de dados do ")},
        {Home(QStringLiteral("nada.rpsd")), QStringLiteral("Erro ao Abrir Banco de Dados"),
         QStringLiteral("Não foi possível abrir o Banco de Dados \"")},
    };
    // The three refusals run one after another on the same open file, so each must leave it open,
    // current and remembered, or the next case starts from a wrong state.
    for (const TCase &c : cases) {
        const TQBFWOutcome outcome = FMain.AbrirArquivo(c.Path);
        EXPECT_FALSE(outcome.Ok) << c.Path.toStdString();
        EXPECT_EQ(outcome.Title, c.Title);
        EXPECT_TRUE(outcome.Message.startsWith(c.MessageStart)) << outcome.Message.toStdString();
        EXPECT_TRUE(TQBFWMain::IsOpen(mine)) << c.Path.toStdString();
        EXPECT_EQ(TQBFWMain::CurrentDatabase(), mine);
        EXPECT_EQ(Setting(Home(QStringLiteral("lumo.ini"))), mine);
    }
    // The belonging test only reads: the other application's file gained nothing.
    const QString tables = TDataTestFile::RunIsql(foreign, QStringLiteral("show tables;\n"));
    EXPECT_FALSE(tables.contains(QStringLiteral("DBINFO"))) << tables.toStdString();
}

TEST_F(TQBFWMainTest, OpeningAnotherFileRemembersIt)
{
    FMain.LerINI({});
    OpenNew(QStringLiteral("a.rpsd"));
    const QString b = Home(QStringLiteral("b.rpsd"));
    // Made while a.rpsd is still open. AbrirArquivo then has to switch the connection and write
    // the new path to the settings.
    ASSERT_TRUE(FMain.CriarBancoDados(b).Ok);
    ASSERT_TRUE(FMain.AbrirArquivo(b).Ok);
    EXPECT_TRUE(TQBFWMain::IsOpen(b));
    EXPECT_EQ(Setting(Home(QStringLiteral("lumo.ini"))), b);
}

TEST_F(TQBFWMainTest, NewFileReplacesAnExistingOneOnlyWhenAsked)
{
    FMain.LerINI({});
    const QString path = OpenNew(QStringLiteral("novo.rpsd"));
    // NovoArquivoPergunta only supplies the question, or empty text when the name is free.
    // NovoArquivo does not ask: it replaces the file, so a caller must put the question first.
    EXPECT_EQ(FMain.NovoArquivoPergunta(path),
              QStringLiteral("O arquivo \"") + path + QStringLiteral("\" já existe. Substitui ?"));
    EXPECT_TRUE(FMain.NovoArquivoPergunta(Home(QStringLiteral("livre.rpsd"))).isEmpty());

    // This row marks the old file. A count of 0 after NovoArquivo shows that the file was really
    // replaced and not merely reopened.
    auto insert = MVData::CreateQuery(QStringLiteral("insert into OPERADORA (OPERADORA_ID, CNPJ, NOME) values ('123455', '11222333000181', 'X')"));
    insert->Execute();
    ASSERT_EQ(RowsOf(QStringLiteral("OPERADORA")), 1);
    ASSERT_TRUE(FMain.NovoArquivo(path).Ok); // the user said yes: a fresh file in its place
    EXPECT_TRUE(TQBFWMain::IsOpen(path));
    EXPECT_EQ(RowsOf(QStringLiteral("OPERADORA")), 0);
}

TEST_F(TQBFWMainTest, NewFileInAMissingFolderFailsWithoutLeavingAnything)
{
    FMain.LerINI({});
    const QString open = OpenNew(QStringLiteral("aberto.rpsd"));
    // Neither folder on the way exists, and NovoArquivo is expected not to create them.
    const QString target = Home(QStringLiteral("nao/existe/novo.rpsd"));
    const TQBFWOutcome outcome = FMain.NovoArquivo(target);
    EXPECT_FALSE(outcome.Ok);
    EXPECT_EQ(outcome.Title, QStringLiteral("Atenção"));
    EXPECT_TRUE(outcome.Message.startsWith(QStringLiteral("Não foi possível criar o Banco de Dados \"") + target
                                           + QStringLiteral("\".\r\n")))
        << outcome.Message.toStdString();
    EXPECT_FALSE(QFile::exists(target));
    // The failed creation must leave the earlier file both open and current, not just avoid
    // leaving a partial file behind.
    EXPECT_TRUE(TQBFWMain::IsOpen(open));
    EXPECT_EQ(TQBFWMain::CurrentDatabase(), open);
}

TEST_F(TQBFWMainTest, SaveAsCopiesAndOpensTheCopyWithoutTouchingTheSettings)
{
    FMain.LerINI({});
    const QString original = OpenNew(QStringLiteral("trabalho.rpsd"));
    // The folder is made beforehand because SalvarComo fails when it is missing, as the last case
    // of this test shows.
    QDir(FHome.path()).mkdir(QStringLiteral("outra"));

    // Refused although the folder differs: only the file name counts, with case and the trailing
    // space ignored, so \"TRABALHO.rpsd \" equals the open trabalho.rpsd.
    const TQBFWOutcome sameName = FMain.SalvarComo(Home(QStringLiteral("outra/TRABALHO.rpsd ")));
    EXPECT_FALSE(sameName.Ok);
    EXPECT_EQ(sameName.Message,
              QStringLiteral("Não é possível salvar o banco de dados pois já existe um salvo com o mesmo nome"));
    EXPECT_TRUE(TQBFWMain::IsOpen(original));

    auto insert = MVData::CreateQuery(QStringLiteral("insert into OPERADORA (OPERADORA_ID, CNPJ, NOME) values ('123455', '11222333000181', 'X')"));
    insert->Execute();
    // No extension is given, so the copy ends up as copia.rpsd. The row inserted just before must
    // be in it.
    const TQBFWOutcome saved = FMain.SalvarComo(Home(QStringLiteral("outra/copia")));
    ASSERT_TRUE(saved.Ok) << saved.Message.toStdString();
    const QString copy = Home(QStringLiteral("outra/copia.rpsd"));
    EXPECT_TRUE(TQBFWMain::IsOpen(copy));
    EXPECT_EQ(TQBFWMain::CurrentDatabase(), copy);
    EXPECT_EQ(RowsOf(QStringLiteral("OPERADORA")), 1);
    // The copy is open and current, yet the settings still name the original, which is the file a
    // later start would look for.
    EXPECT_EQ(Setting(Home(QStringLiteral("lumo.ini"))), original);

    const TQBFWOutcome failed = FMain.SalvarComo(Home(QStringLiteral("nao/existe/x.rpsd")));
    EXPECT_FALSE(failed.Ok);
    EXPECT_EQ(failed.Message, QStringLiteral("Erro ao tentar salvar o banco de dados"));
    EXPECT_TRUE(TQBFWMain::IsOpen(copy));
}

TEST_F(TQBFWMainTest, MissingEngineFolderIsReportedAtOpen)
{
    FMain.LerINI({});
    const QString path = Home(QStringLiteral("x.rpsd"));
    // The file has to be created before the engine folder is changed, since creating it needs the
    // engine. After that, only the missing folder can make the opening fail.
    ASSERT_TRUE(FMain.CriarBancoDados(path).Ok);
    TMVFWFBEngine::SetFolder(Home(QStringLiteral("firebird")));
    // AbrirBancoDados takes no path and opens whatever is set as current.
    TQBFWMain::SetCurrentDatabase(path);
    const TQBFWOutcome outcome = FMain.AbrirBancoDados();
    EXPECT_FALSE(outcome.Ok);
    EXPECT_EQ(outcome.Message, TMVFWFBEngine::MissingFolderMessage(Home(QStringLiteral("firebird"))));
    EXPECT_FALSE(TMVFWDBConnection::GetInstance().IsConnected());
}

TEST_F(TQBFWMainTest, ApplicationFolderFollowsLumoHome)
{
    EXPECT_EQ(TQBFWAppFolder::Path(), QDir(FHome.path()).absolutePath());
    EXPECT_EQ(FMain.GetNomeArquivoIni(), Home(QStringLiteral("lumo.ini")));
    EXPECT_EQ(FMain.GetNomeBancoPadrao(), Home(QStringLiteral("lumo.rpsd")));
}

TEST_F(TQBFWMainTest, SettingsFileIgnoresCaseAndGarbage)
{
    const QString path = Home(QStringLiteral("lumo.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One line for each oddity: text with no equals sign, a section in lower case, spaces around
    // the equals sign, a value with no key, a commented key and a section in capitals. Reading
    // must get past all of them.
    file.write("lixo sem igual\r\n[options]\r\nautoupdate = FALSE\r\n=sem chave\r\n; comentario=1\r\n"
               "[DATABASE]\r\nDatabase=/velho.rpsd\r\nOutra=1\r\n\r\n[Extra]\r\nk=v\r\n");
    file.close();
    TMVIniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("OPTIONS"), QStringLiteral("AUTOUPDATE"), QStringLiteral("TRUE")),
              QStringLiteral("FALSE"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Options"), QStringLiteral("APIHOST"), QStringLiteral("padrao")),
              QStringLiteral("padrao"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("OPTIONS"), QStringLiteral("comentario"), QStringLiteral("-")),
              QStringLiteral("-"));
    // Spelled differently from the file on purpose: the existing line has to be changed, not a
    // second one added, which the count of \"Database=\" below confirms.
    ini.WriteString(QStringLiteral("database"), QStringLiteral("DATABASE"), QStringLiteral("/novo.rpsd"));
    // A line break inside a value would start a new line in the file, so it is written as a space
    // and comes back as \"linha1 linha2\".
    ini.WriteString(QStringLiteral("Novo"), QStringLiteral("Chave"), QStringLiteral("linha1\nlinha2"));
    ASSERT_TRUE(ini.UpdateFile());

    const TMVIniFile reread(path);
    EXPECT_EQ(reread.ReadString(QStringLiteral("Database"), QStringLiteral("Database"), QString()), QStringLiteral("/novo.rpsd"));
    EXPECT_EQ(reread.ReadString(QStringLiteral("database"), QStringLiteral("outra"), QString()), QStringLiteral("1"));
    EXPECT_EQ(reread.ReadString(QStringLiteral("extra"), QStringLiteral("K"), QString()), QStringLiteral("v"));
    EXPECT_EQ(reread.ReadString(QStringLiteral("novo"), QStringLiteral("chave"), QString()), QStringLiteral("linha1 linha2"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Lines that cannot be understood are kept when the file is rewritten.
    EXPECT_TRUE(text.contains("lixo sem igual")) << text.constData();
    EXPECT_EQ(text.count("Database="), 1) << text.constData();

    TQBFWMain main;
    main.LerINI({});
    EXPECT_EQ(TMVApplication::GetInstance().GetVarText(QStringLiteral("AutoUpdate")), QStringLiteral("FALSE"));
    // LerINI only takes the path over as current. The file does not exist, and that is noticed
    // only when it is opened.
    EXPECT_EQ(TQBFWMain::CurrentDatabase(), QStringLiteral("/novo.rpsd"));
}

// A disk with no room: the settings keep their old file, and a new working
// file is not left under its name; both say the disk is full.
TEST(TQBFWMainFullDisk, SettingsAndNewWorkingFileOnAFullDisk)
{
    TSmallDisk disco(4 * 1024 * 1024);
    // Where the small disk cannot be mounted the test is skipped with the reason, not failed.
    if (!disco.IsMounted())
        GTEST_SKIP() << disco.SkipReason().toStdString();
    const QString ini = disco.FilePath(QStringLiteral("lumo.ini"));
    {
        // The block closes the file, and so writes its content out, before the disk is filled.
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Database]\r\nDatabase=/antigo.rpsd\r\n");
    }
    ASSERT_TRUE(disco.FillLeaving(0));
    TMVIniFile settings(ini);
    settings.WriteString(QStringLiteral("Database"), QStringLiteral("Database"), QStringLiteral("/novo.rpsd"));
    // UpdateFile reports the failure by its return value and ErrorString. The old content must
    // still be readable, so the existing file may not be cut short before the new one is complete.
    EXPECT_FALSE(settings.UpdateFile());
    EXPECT_TRUE(settings.ErrorString().contains(QStringLiteral("O disco está cheio"))) << settings.ErrorString().toStdString();
    EXPECT_EQ(Setting(ini), QStringLiteral("/antigo.rpsd"));

    const QString banco = disco.FilePath(QStringLiteral("novo.rpsd"));
    const TQBFWOutcome outcome = TQBFWMain().CriarBancoDados(banco);
    EXPECT_FALSE(outcome.Ok);
    EXPECT_TRUE(outcome.Message.startsWith(QStringLiteral("Não foi possível criar o Banco de Dados \"") + banco))
        << outcome.Message.toStdString();
    EXPECT_TRUE(outcome.Message.contains(QStringLiteral("O disco está cheio"))) << outcome.Message.toStdString();
    // Creation may get some way before room runs out, so whatever was written must not remain
    // under the final name.
    EXPECT_FALSE(QFile::exists(banco));
}
