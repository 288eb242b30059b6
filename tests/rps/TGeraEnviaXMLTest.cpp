/*
 * Exercises the generation flow from end to end: the summary of movements, the folder checks, the
 * options row, the writing of the files with its messages, and the choice of how to start the PTA
 * program. The fixture tests build a new TGeraEnviaXML for each call, so whatever one call leaves
 * for the next goes through the database or the output folder. The plain tests call static
 * functions and need no database. The last tests cover trouble during a run: a folder that refuses
 * files, a name already taken, and another connection saving the same options row.
 */
#include "RPSFixture.h"

#include "EMVException.h"
#include "TGeraEnviaXML.h"
#include "TSmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{

class GeraEnviaXML : public RPSFixture
{
protected:
    // Returns a fresh flow whose clock is fixed to the fixture's moment. The generated names
    // depend on the clock, so this is what lets the tests compare them with exact paths.
    TGeraEnviaXML Fluxo() const
    {
        TGeraEnviaXML fluxo(QString::fromLatin1(Operadora), Competencia, FDb.Database());
        fluxo.SetRelogio(&RPSFixture::Momento);
        return fluxo;
    }

    // The parameters are not in column order: semValidar comes first because most callers set only
    // that, but it is bound after abrirPTA. InserirOpcao("S", "s", "S") therefore stores AbrirPTA
    // "s" and "S" in the two others.
    void InserirOpcao(
        const QVariant &semValidar, const QVariant &abrirPTA = "S", const QVariant &validaXML = "N")
    {
        Sql().Exec("insert into Opcao (Opcao_ID, Operadora_ID, OperadoraCompetencia_ID, PastaPTA, "
                   "PastaXML, "
                   "ProxyServidor, AbrirPTA, GERAR_XML_SEM_VALIDAR, ValidaXMLGeracao) "
                   "values (1, ?, ?, '/opt/pta', '/antiga', 'proxy.local', ?, ?, ?)",
            { QString::fromLatin1(Operadora), Competencia, abrirPTA, semValidar, validaXML });
    }

    // The tests address this row by position: 2 is PastaPTA, 3 PastaXML, 4 the proxy, 5 AbrirPTA,
    // 6 ValidaXMLGeracao and 7 GERAR_XML_SEM_VALIDAR. The last two stand in the opposite order to
    // the insert above. Without a row the result is an empty list.
    QVariantList LinhaOpcao() const
    {
        return Sql()
            .Rows("select Operadora_ID, OperadoraCompetencia_ID, PastaPTA, PastaXML, "
                  "ProxyServidor, AbrirPTA, "
                  "ValidaXMLGeracao, GERAR_XML_SEM_VALIDAR from Opcao")
            .value(0);
    }
};

} // namespace

TEST_F(GeraEnviaXML, SummaryHasFiveRowsEvenWithoutMovements)
{
    const QList<TResumoMovimento> resumo = Fluxo().Resumo();
    ASSERT_EQ(resumo.size(), 5);
    // The four kinds come in alphabetical order of their letter, and the total closes the list
    // with an empty kind.
    const char *const tipos[] = { "A", "E", "I", "V", "" };
    const char *const descricoes[] = { "Alteração", "Exclusão", "Inclusão", "Vinculação", "TOTAL" };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(resumo[i].TipoMovimento_ID, QString::fromUtf8(tipos[i]));
        EXPECT_EQ(resumo[i].Descricao, QString::fromUtf8(descricoes[i]));
        // The image index equals the row position, 0 to 3, and -1 marks the total row as having
        // none.
        EXPECT_EQ(resumo[i].Imagem, i < 4 ? i : -1);
        EXPECT_EQ(resumo[i].Quantidade, 0);
    }
}

TEST_F(GeraEnviaXML, SummaryCountsTheCompetenceByKind)
{
    // The only alteration belongs to the other competence, and so does one of the four inclusions.
    // The expected counts are therefore A 0, E 1, I 3, V 2 and a total of 6.
    const struct {
        int id;
        const char *tipo;
        int competencia;
    } movimentos[] = { { 1, "I", Competencia }, { 2, "I", Competencia }, { 3, "I", Competencia },
        { 4, "E", Competencia }, { 5, "V", Competencia }, { 6, "V", Competencia },
        { 7, "A", OutraCompetencia }, { 8, "I", OutraCompetencia } };
    for (const auto &m : movimentos)
        InserirMovimento({ .Id = m.id, .Tipo = m.tipo, .Competencia = m.competencia });

    QList<int> quantidades;
    for (const TResumoMovimento &linha : Fluxo().Resumo())
        quantidades.append(linha.Quantidade);
    // A kind with no movement in the competence keeps its row with 0, so the positions do not
    // shift.
    EXPECT_EQ(quantidades, QList<int>({ 0, 1, 3, 2, 6 }));
}

TEST(TGeraEnviaXML, QuantityFormat)
{
    EXPECT_EQ(TGeraEnviaXML::FormatarQuantidade(0), QStringLiteral("0"));
    // 999 is the largest number that takes no separator; from there on dots mark the thousands.
    EXPECT_EQ(TGeraEnviaXML::FormatarQuantidade(999), QStringLiteral("999"));
    EXPECT_EQ(TGeraEnviaXML::FormatarQuantidade(1234567), QStringLiteral("1.234.567"));
}

TEST(TGeraEnviaXML, FolderChecks)
{
    QTemporaryDir folder;
    const QString arquivo = folder.filePath(QStringLiteral("arquivo.txt"));
    {
        // The inner block closes the file before the checks use its path.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // An empty optional is the good result here: there is nothing to tell the user.
    EXPECT_FALSE(TGeraEnviaXML::VerificarPasta(folder.path()).has_value());

    // A null string, spaces and a tab must all count as a folder not given, not as one that does
    // not exist.
    for (const QString &vazia : { QString(), QStringLiteral("   "), QStringLiteral("\t") }) {
        const auto mensagem = TGeraEnviaXML::VerificarPasta(vazia);
        ASSERT_TRUE(mensagem.has_value());
        EXPECT_EQ(mensagem->Texto,
            QStringLiteral("Informe a pasta onde deve ser gerado o(s) arquivo(s) XML."));
    }

    const QString inexistente = folder.filePath(QStringLiteral("nao-existe"));
    // A path that exists but is a regular file gets the same answer as a missing one, since
    // nothing can be written inside it.
    for (const QString &pasta : { inexistente, arquivo }) {
        const auto mensagem = TGeraEnviaXML::VerificarPasta(pasta);
        ASSERT_TRUE(mensagem.has_value()) << pasta.toStdString();
        EXPECT_EQ(mensagem->Titulo, QStringLiteral("Pasta não encontrada"));
        EXPECT_EQ(mensagem->Texto,
            QStringLiteral(
                "A pasta informada para salvar os arquivos xml gerados não existe.\r\n\r\nPasta: ")
                + pasta);
    }
}

TEST(TGeraEnviaXML, SuccessMessageListsThePaths)
{
    // With no files there is no message at all, rather than a success message with an empty list.
    EXPECT_FALSE(TGeraEnviaXML::MensagemSucesso({}).has_value());
    const auto mensagem = TGeraEnviaXML::MensagemSucesso(
        { QStringLiteral("/x/a.RPI"), QStringLiteral("/x/a.RPV") });
    ASSERT_TRUE(mensagem.has_value());
    EXPECT_EQ(mensagem->Titulo, QStringLiteral("Arquivos Gerados com sucesso"));
    EXPECT_EQ(mensagem->Texto,
        QStringLiteral("Os arquivos foram gerados com sucesso.\r\n\r\n/x/a.RPI\r\n/x/a.RPV"));
}

TEST(TGeraEnviaXML, PTADecisionWithoutProgram)
{
    QTemporaryDir folder;
    const QString pta = folder.filePath(QStringLiteral("PTA.exe"));

    // Java is available but the folder is empty, so the lack of a program alone decides the
    // result.
    TPTADecisao decisao = TGeraEnviaXML::DecidirPTA(folder.path(), QStringLiteral("/usr/bin/java"));
    EXPECT_EQ(decisao.Acao, TPTADecisao::TAcao::NaoEncontrado);
    // The path is filled in even when nothing was found, because the message shows the user where
    // the program was looked for.
    EXPECT_EQ(decisao.Caminho, pta);
    EXPECT_EQ(decisao.Mensagem.Titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(decisao.Mensagem.Texto,
        QStringLiteral("O Aplicativo PTA não foi encontrado.\r\n\r\n") + pta
            + QStringLiteral("\r\nVocê pode Configurar o caminho em Ferramentas/Opções"));

    // A folder named PTA.exe is not the program.
    QTemporaryDir other;
    ASSERT_TRUE(QDir(other.path()).mkdir(QStringLiteral("PTA.exe")));
    EXPECT_EQ(TGeraEnviaXML::DecidirPTA(other.path()).Acao, TPTADecisao::TAcao::NaoEncontrado);

    // An empty folder still gets the separator, so the result is a path in the root and not a bare
    // file name.
    EXPECT_EQ(TGeraEnviaXML::CaminhoPTA(QString()), QStringLiteral("/PTA.exe"));
}

// Which program of the folder starts, and how: always an argument list.
TEST(TGeraEnviaXML, PTADecisionByWhatTheFolderHolds)
{
    // One row is one folder layout with the decision expected for it. Paths are written relative
    // to the folder because the temporary folder is known only when the loop runs.
    struct TCaso {
        const char *Nome;
        QStringList Arquivos;     // files made in the folder
        QStringList Executaveis;  // of those, the ones with the execute permission
        QString Java;             // what the java look-up found
        TPTADecisao::TAcao Acao;
        QString Programa;         // relative to the folder unless absolute
        QStringList Argumentos;   // same
        QString Caminho;
    };
    const QString java = QStringLiteral("/usr/bin/java");
    // The rows fix the order of preference: a launcher PTA.sh wins over PTA.exe, an executable PTA
    // wins over PTA.jar, and a jar with java wins over PTA.exe. Permission matters differently for
    // each: without it PTA.sh still runs through /bin/sh, while PTA is ignored. PTA.exe goes to
    // the desktop either way. A jar without java is reported as not found under its own name, not
    // as PTA.exe.
    const QList<TCaso> casos {
        { "WindowsProgramGoesToTheDesktop", { "PTA.exe" }, {}, java, TPTADecisao::TAcao::AbrirNoDesktop, {}, {},
            "PTA.exe" },
        { "ExecutableExeStillGoesToTheDesktop", { "PTA.exe" }, { "PTA.exe" }, java,
            TPTADecisao::TAcao::AbrirNoDesktop, {}, {}, "PTA.exe" },
        { "ExecutableLauncher", { "PTA.sh", "PTA.exe" }, { "PTA.sh" }, java, TPTADecisao::TAcao::Executar,
            "PTA.sh", {}, "PTA.sh" },
        { "LauncherWithoutPermissionRunsThroughSh", { "PTA.sh" }, {}, java, TPTADecisao::TAcao::Executar,
            "/bin/sh", { "PTA.sh" }, "PTA.sh" },
        { "NativeProgram", { "PTA", "PTA.jar" }, { "PTA" }, java, TPTADecisao::TAcao::Executar, "PTA", {},
            "PTA" },
        { "NonExecutablePTAIsNotAProgram", { "PTA" }, {}, java, TPTADecisao::TAcao::NaoEncontrado, {}, {},
            "PTA.exe" },
        { "JarThroughJava", { "PTA.jar", "PTA.exe" }, {}, java, TPTADecisao::TAcao::Executar, java,
            { "-jar", "PTA.jar" }, "PTA.jar" },
        { "JarWithoutJava", { "PTA.jar" }, {}, QString(), TPTADecisao::TAcao::NaoEncontrado, {}, {}, "PTA.jar" },
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.Nome);
        QTemporaryDir folder;
        QDir dir(folder.path());
        // Turns a name from the table into a path inside this case's folder. Absolute paths such
        // as /bin/sh stay as they are, and so does an empty name, which would otherwise become the
        // folder itself.
        auto local = [&dir](const QString &name) {
            return name.isEmpty() || name.startsWith(QLatin1Char('/')) ? name : dir.filePath(name);
        };
        for (const QString &nome : caso.Arquivos) {
            QFile f(dir.filePath(nome));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            const bool exec = caso.Executaveis.contains(nome);
            f.close();
            // The permissions are set outright, so the execute bit of the owner is the only
            // difference between files and does not depend on how the system created them.
            ASSERT_TRUE(QFile::setPermissions(f.fileName(),
                QFile::ReadOwner | QFile::WriteOwner | (exec ? QFile::ExeOwner : QFile::Permissions())));
        }
        const TPTADecisao decisao = TGeraEnviaXML::DecidirPTA(folder.path(), caso.Java);
        EXPECT_EQ(decisao.Acao, caso.Acao);
        EXPECT_EQ(decisao.Caminho, local(caso.Caminho));
        EXPECT_EQ(decisao.Programa, local(caso.Programa));
        QStringList argumentos;
        // A switch such as -jar is kept as it is, while PTA.jar becomes the full path, giving the
        // list -jar, folder/PTA.jar.
        for (const QString &a : caso.Argumentos)
            argumentos << (a.startsWith(QLatin1Char('-')) ? a : local(a));
        EXPECT_EQ(decisao.Argumentos, argumentos);
        if (decisao.Acao == TPTADecisao::TAcao::Executar)
            EXPECT_EQ(decisao.PastaTrabalho, folder.path());
        // In the case without java this demands that the message name PTA.jar, the file that is
        // there but cannot be started.
        if (decisao.Acao == TPTADecisao::TAcao::NaoEncontrado)
            EXPECT_TRUE(decisao.Mensagem.Texto.contains(local(caso.Caminho))) << decisao.Mensagem.Texto.toStdString();
    }
}

TEST_F(GeraEnviaXML, OptionsRead)
{
    // Reading must cope with a missing row and give an empty folder.
    EXPECT_EQ(Fluxo().LerOpcoes().PastaXML, QString()); // no row yet

    // The lower-case "s" lands in AbrirPTA, which is read as true all the same. The
    // skip-validation column is stricter: further down the same letter counts as false there.
    InserirOpcao("S", "s", "S");
    TGeraEnviaXMLOpcoes opcoes = Fluxo().LerOpcoes();
    EXPECT_EQ(opcoes.PastaXML, QStringLiteral("/antiga"));
    EXPECT_EQ(opcoes.PastaPTA, QStringLiteral("/opt/pta"));
    EXPECT_TRUE(opcoes.AbrirPTA);
    EXPECT_TRUE(opcoes.ValidaXMLGeracao);
    EXPECT_TRUE(opcoes.GerarSemValidar);

    // Only an exact "S" switches the validation off.
    Sql().Exec(
        "update Opcao set GERAR_XML_SEM_VALIDAR = 's', AbrirPTA = 'N', ValidaXMLGeracao = NULL");
    opcoes = Fluxo().LerOpcoes();
    EXPECT_FALSE(opcoes.GerarSemValidar);
    EXPECT_FALSE(opcoes.AbrirPTA);
    // A NULL in the column reads as false.
    EXPECT_FALSE(opcoes.ValidaXMLGeracao);
}

TEST_F(GeraEnviaXML, OptionsRememberedWithoutTouchingTheOthers)
{
    InserirOpcao("N");
    // The arguments are AbrirPTA, ValidaXMLGeracao and the folder, hence "N" and "S" at positions
    // 5 and 6 below. The skip-validation option is not among them and must keep its "N".
    Fluxo().LembrarOpcoes(false, true, QStringLiteral("/nova pasta"));
    EXPECT_EQ(LinhaOpcao(),
        QVariantList({ QString::fromLatin1(Operadora), Competencia, "/opt/pta", "/nova pasta",
            "proxy.local", "N", "S", "N" }));

    // A folder too long for the column keeps the stored one.
    Fluxo().LembrarOpcoes(true, false, QStringLiteral("/") + QString(300, QLatin1Char('a')));
    // Only the folder of 301 characters is dropped; the two check boxes of the same call are still
    // saved as "S" and "N".
    EXPECT_EQ(LinhaOpcao(),
        QVariantList({ QString::fromLatin1(Operadora), Competencia, "/opt/pta", "/nova pasta",
            "proxy.local", "S", "N", "N" }));
}

TEST_F(GeraEnviaXML, OptionsRowCreatedWhenMissing)
{
    Fluxo().LembrarOpcoes(true, false, QStringLiteral("/saida"));
    const QVariantList linha = LinhaOpcao();
    // Guards the indexing below, since a missing row would give an empty list.
    ASSERT_EQ(linha.size(), 8);
    // PastaPTA and the proxy are not known to the call, so they stay NULL in the new row instead
    // of getting made-up values.
    EXPECT_TRUE(linha[2].isNull() && linha[4].isNull());
    EXPECT_EQ(linha.mid(0, 2), QVariantList({ QString::fromLatin1(Operadora), Competencia }));
    EXPECT_EQ(linha[3], QVariant("/saida"));
    // The last "N" is the skip-validation option, which the call did not receive: a new row starts
    // with validation on.
    EXPECT_EQ(linha.mid(5), QVariantList({ "S", "N", "N" }));
}

TEST_F(GeraEnviaXML, GenerateStopsOnFolderProblems)
{
    InserirOpcao("N");
    // With a movement waiting, an empty folder at the end proves that the run stopped early and
    // not that there was nothing to write.
    InserirMovimento({ .Id = 1, .Tipo = "E", .CNPJCPF = "12345678909", .Municipio_ID = 0 });

    TGeracaoResultado resultado = Fluxo().Gerar(QStringLiteral("  "), TValidacaoGeracao::Aprovada);
    EXPECT_EQ(resultado.Situacao, TGeracaoResultado::TSituacao::PastaNaoInformada);
    ASSERT_EQ(resultado.Mensagens.size(), 1);
    EXPECT_TRUE(resultado.Arquivos.isEmpty());

    resultado = Fluxo().Gerar(Pasta() + QStringLiteral("/nao-existe"), TValidacaoGeracao::Aprovada);
    EXPECT_EQ(resultado.Situacao, TGeracaoResultado::TSituacao::PastaNaoEncontrada);
    ASSERT_EQ(resultado.Mensagens.size(), 1);
    EXPECT_EQ(resultado.Mensagens[0].Titulo, QStringLiteral("Pasta não encontrada"));

    // Nothing written, nothing remembered.
    EXPECT_TRUE(QDir(Pasta()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(LinhaOpcao().value(3), QVariant("/antiga"));
}

TEST_F(GeraEnviaXML, GenerateWritesTheFilesAndRemembersTheFolder)
{
    InserirOpcao("N", "S", "N");
    InserirMovimento({ .Id = 1, .Tipo = "E", .CNPJCPF = "12345678909", .Municipio_ID = 0 });

    const TGeracaoResultado resultado = Fluxo().Gerar(Pasta(), TValidacaoGeracao::Aprovada);
    EXPECT_EQ(resultado.Situacao, TGeracaoResultado::TSituacao::Gerado);
    // Kinds without movements produce no file, so the single exclusion gives just the .RPE.
    EXPECT_EQ(resultado.Arquivos, QStringList({ Arquivo(".RPE") }));
    ASSERT_EQ(resultado.Mensagens.size(), 1);
    EXPECT_EQ(resultado.Mensagens[0].Titulo, QStringLiteral("Arquivos Gerados com sucesso"));
    EXPECT_EQ(resultado.Mensagens[0].Texto,
        QStringLiteral("Os arquivos foram gerados com sucesso.\r\n\r\n") + Arquivo(".RPE"));
    EXPECT_TRUE(QFile::exists(Arquivo(".RPE")));
    // The folder is remembered; the check boxes keep their stored values.
    EXPECT_EQ(LinhaOpcao().mid(3), QVariantList({ Pasta(), "proxy.local", "S", "N", "N" }));
}

TEST_F(GeraEnviaXML, SkippedValidationWarnsOnlyWhenTheOptionSaysSo)
{
    InserirMovimento({ .Id = 1, .Tipo = "I", .CNPJCPF = "12345678909", .Municipio_ID = 0 });
    const QString aviso = TGeraEnviaXML::AvisoSemValidar().Texto;
    EXPECT_EQ(aviso,
        QStringLiteral(
            "A opção para não validar o XML antes da geração está habilitada. Se houverem "
            "erros, estes serão reportados diretamente pela ANS. Para habilitar a opção "
            "novamente, acesse Ferramentas/Opções"));

    // Each run writes into an empty folder: the files of the run before
    // would move the names on to the next second, with a notice of its own.
    const auto esvaziar = [this] {
        for (const QString &nome : QDir(Pasta()).entryList(QDir::Files))
            QFile::remove(QDir(Pasta()).filePath(nome));
    };
    // The warning needs both conditions, the option at "S" and a validation reported as
    // Dispensada. The three runs cover both together and then each one alone.
    InserirOpcao("S");
    TGeracaoResultado resultado = Fluxo().Gerar(Pasta(), TValidacaoGeracao::Dispensada);
    ASSERT_EQ(resultado.Mensagens.size(), 2);
    // The warning comes before the success message, so the user reads it first.
    EXPECT_EQ(resultado.Mensagens[0].Texto, aviso);
    EXPECT_EQ(resultado.Mensagens[0].Titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(resultado.Mensagens[1].Titulo, QStringLiteral("Arquivos Gerados com sucesso"));
    EXPECT_EQ(resultado.Arquivos, QStringList({ Arquivo(".RPI") }));

    esvaziar();
    // The option is still "S" here, but the validation was done and passed, so there is nothing to
    // warn about.
    resultado = Fluxo().Gerar(Pasta(), TValidacaoGeracao::Aprovada);
    ASSERT_EQ(resultado.Mensagens.size(), 1);
    EXPECT_EQ(resultado.Mensagens[0].Titulo, QStringLiteral("Arquivos Gerados com sucesso"));

    esvaziar();
    Sql().Exec("update Opcao set GERAR_XML_SEM_VALIDAR = 'N'");
    // Now the validation was skipped while the option asks for it, and again only the success
    // message appears.
    resultado = Fluxo().Gerar(Pasta(), TValidacaoGeracao::Dispensada);
    ASSERT_EQ(resultado.Mensagens.size(), 1);
    EXPECT_EQ(resultado.Mensagens[0].Titulo, QStringLiteral("Arquivos Gerados com sucesso"));
}

TEST_F(GeraEnviaXML, CompetenceWithoutMovementsGivesNoMessageButSavesTheFolder)
{
    InserirOpcao("N");
    const TGeracaoResultado resultado = Fluxo().Gerar(Pasta(), TValidacaoGeracao::Aprovada);
    // Having nothing to write is not an error: the result is Gerado, with no files and no
    // messages.
    EXPECT_EQ(resultado.Situacao, TGeracaoResultado::TSituacao::Gerado);
    EXPECT_TRUE(resultado.Arquivos.isEmpty());
    EXPECT_TRUE(resultado.Mensagens.isEmpty());
    EXPECT_EQ(LinhaOpcao().value(3), QVariant(Pasta()));
}

TEST_F(GeraEnviaXML, WriteErrorPropagatesAndLeavesTheOptionsAlone)
{
    InserirOpcao("N");
    InserirMovimento({ .Id = 1, .Tipo = "I", .CNPJCPF = "12345678909", .Municipio_ID = 0 });
    // A folder that takes no file: a full disk when the test may mount one,
    // else a folder without write permission.
    TSmallDisk disco(64 * 1024);
    QString pasta = Pasta() + QStringLiteral("/somente-leitura");
    if (disco.IsMounted()) {
        ASSERT_TRUE(disco.FillLeaving(0));
        pasta = disco.Path();
    } else {
        ASSERT_TRUE(QDir().mkpath(pasta));
        // The owner keeps the right to read and enter the folder, which the listing at the end
        // needs, and loses only the right to create files.
        ASSERT_TRUE(QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    // The error must reach the caller as an exception, not as a message in the result. The folder
    // is remembered only after the files are written, so the stored one stays.
    EXPECT_THROW(Fluxo().Gerar(pasta, TValidacaoGeracao::Aprovada), EMVFileError);
    EXPECT_EQ(LinhaOpcao().value(3), QVariant("/antiga"));
    EXPECT_TRUE(QDir(pasta).entryList(QDir::Files).isEmpty());
}

TEST_F(GeraEnviaXML, ANameTakenMovesTheSetOnAndSaysSo)
{
    InserirOpcao("N");
    InserirMovimento({ .Id = 1, .Tipo = "I", .CNPJCPF = "12345678909", .Municipio_ID = 0 });
    // Even a folder standing where the inclusion file would go is never touched.
    ASSERT_TRUE(QDir().mkpath(Arquivo(".RPI")));
    const TGeracaoResultado resultado = Fluxo().Gerar(Pasta(), TValidacaoGeracao::Aprovada);
    // The fixed clock stands at 03:04:05, so the next free name ends in 030406.
    const QString seguinte = Pasta() + QStringLiteral("/R34665920240102030406.RPI");
    EXPECT_EQ(resultado.Arquivos, QStringList({ seguinte }));
    ASSERT_EQ(resultado.Mensagens.size(), 2);
    EXPECT_EQ(resultado.Mensagens[0].Titulo, QStringLiteral("Atenção"));
    EXPECT_TRUE(resultado.Mensagens[0].Texto.contains(QStringLiteral("horário seguinte livre, 03:04:06")))
        << resultado.Mensagens[0].Texto.toStdString();
    EXPECT_EQ(resultado.Mensagens[1].Titulo, QStringLiteral("Arquivos Gerados com sucesso"));
    EXPECT_TRUE(QFileInfo(Arquivo(".RPI")).isDir());
}

// Another process saves the options row while this generation remembers its
// folder: the engine refuses the later writer once the other commits
// ("update conflicts with concurrent update"); the save is made again and
// the generation does not fail after writing its files.
TEST_F(GeraEnviaXML, OptionsSavedByAnotherConnectionAtTheSameMomentDoNotFailTheGeneration)
{
    InserirOpcao("N");
    // Both flags are shared with the other thread while it runs, hence atomic. The error text is a
    // plain string and may be read only after the join.
    std::atomic<bool> pronto { false };
    std::atomic<bool> falhou { false };
    QString erro;
    std::thread outro([&] {
        // The inner block destroys the connection and the query before removeDatabase is called.
        // Qt warns about a connection still in use and leaves its queries unusable if it is
        // removed earlier.
        const QString nome = QStringLiteral("outro-processo");
        {
            // A Qt connection may be used only in the thread that created it, so this thread opens
            // its own under a separate name.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
            db.setDatabaseName(FDb.Path());
            db.setUserName(TTestDatabase::UserName());
            db.setConnectOptions(TTestDatabase::ConnectOptions());
            const bool aberto = db.open() && db.transaction();
            QSqlQuery update(db);
            falhou = !aberto || !update.exec(QStringLiteral("update Opcao set PastaXML = '/outro' where Opcao_ID = 1"));
            // Raised after the update, while its transaction is still open, so the main thread
            // meets a row that is held. It is raised on failure too, or the main thread would wait
            // forever.
            pronto = true;
            // Keeps the transaction open long enough for the other save to run into it before the
            // commit.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            update.finish();
            falhou = falhou || !db.commit();
            if (falhou)
                erro = db.lastError().text() + QLatin1Char('|') + update.lastError().text();
            db.close();
        }
        QSqlDatabase::removeDatabase(nome);
    });
    while (!pronto)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // This must not end the test early: destroying a thread that was not joined terminates the
    // whole program. The macro records an exception as a failure and lets the join run.
    EXPECT_NO_THROW(Fluxo().LembrarOpcoes(true, false, QStringLiteral("/desta-geracao")));
    outro.join();
    // Separates a rival that could not do its part from a real failure of the save. Without its
    // update there was no conflict to test.
    ASSERT_FALSE(falhou) << erro.toStdString();
    // The repeated save comes after the rival's commit, so its folder replaces "/outro".
    EXPECT_EQ(LinhaOpcao().value(3), QVariant("/desta-geracao"));
}
