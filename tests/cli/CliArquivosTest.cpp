/*
 * Drives lumo-cli as a separate process and judges it by exit code, standard output, standard
 * error and the files left on disk. The fixture builds one working file with an operator, a
 * selected competence and a plan, and the tests and helpers go on from that state. Input files are
 * written into the runner's folder and handed to the commands by path. Tests that generate output
 * import a movement first, so that there is something to write. A refused value or content is
 * expected to end with 1, a full disk or a missing file with 2.
 */
#include "TCliRunner.h"
#include "TSmallDisk.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>

#include <gtest/gtest.h>

// Files written and inputs refused, from the command line: a full disk, two
// generations in one second, values no window offers and files that are not
// what the command expects. Real processes on real files.
namespace
{

// gtest makes a new object for each test, so no test sees the working file of another. The
// operator 123455 and the plan 467891234 saved here are named again by the input documents below;
// a change to one has to be made in the others too.
class CliArquivos : public ::testing::Test
{
protected:
    // The steps depend on each other: the file, then the operator, then a competence of that
    // operator, then the plan. A failed ASSERT here makes gtest skip the test body, so a test does
    // not run on a half-prepared file.
    void SetUp() override
    {
        FDb = FCli.FilePath(QStringLiteral("trabalho.rpsd"));
        // The new file is the command's own argument, so this call goes through FCli directly;
        // Run() would put --db in front with a file that does not exist yet.
        ASSERT_EQ(FCli.Run({ QStringLiteral("criar-banco"), FDb }).ExitCode, 0);
        auto result = Run({ QStringLiteral("operadora"), QStringLiteral("salvar"), QStringLiteral("--registro-ans"),
                            QStringLiteral("123455"), QStringLiteral("--cnpj"), QStringLiteral("11222333000181"),
                            QStringLiteral("--nome"), QStringLiteral("Operadora Teste") });
        ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
        result = Run({ QStringLiteral("competencia"), QStringLiteral("criar"), QStringLiteral("--registro-ans"),
                       QStringLiteral("123455"), QStringLiteral("--competencia"), QStringLiteral("2024/01"),
                       QStringLiteral("--lote"), QStringLiteral("1") });
        ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
        // The creation prints the key of the new competence on standard output, and trimmed()
        // takes off the line end before the key is passed on. The plan and generation commands
        // name no competence themselves, so one is selected here.
        ASSERT_EQ(Run({ QStringLiteral("competencia"), QStringLiteral("selecionar"), result.Out.trimmed() }).ExitCode,
                  0);
        result = Run({ QStringLiteral("plano"), QStringLiteral("salvar"), QStringLiteral("--tipo"),
                       QStringLiteral("RPS"), QStringLiteral("--codigo"), QStringLiteral("467891234"),
                       QStringLiteral("--nome"), QStringLiteral("Plano Ouro"), QStringLiteral("--segmentacao"),
                       QStringLiteral("H") });
        ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    }

    // Takes the list by value because it changes it. The two prepends run in reverse order of the
    // result: {backup, x} becomes {FDb, backup, x} and then {--db, FDb, backup, x}.
    TCliRunner::TResult Run(QStringList arguments) const
    {
        arguments.prepend(FDb);
        arguments.prepend(QStringLiteral("--db"));
        return FCli.Run(arguments);
    }

    // The file closes when the local QFile is destroyed on return, so the bytes are written out
    // before a command reads the path. An existing file of that name is emptied first, which lets
    // loops reuse one name. The check is an EXPECT because ASSERT only compiles in functions that
    // return void.
    QString Escrever(const QString &nome, const QByteArray &bytes) const
    {
        const QString path = FCli.FilePath(nome);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // One inclusion in the competence, so that gerar writes a ".RPI".
    void ImportarInclusao() const
    {
        // The operator's registration and CNPJ and the linked plan number repeat what SetUp()
        // saved.
        const QByteArray documento =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><operadora><registroANS>123455</registroANS>"
            "<cnpjOperadora>11222333000181</cnpjOperadora><solicitacao><nossoNumero>321</nossoNumero>"
            "<isencaoOnus>N</isencaoOnus><inclusaoPrestador><classificacao>1</classificacao>"
            "<cnpjCpf>11444777000161</cnpjCpf><cnes>7654321</cnes><uf>SP</uf>"
            "<codigoMunicipioIBGE>355030</codigoMunicipioIBGE><razaoSocial>HOSPITAL DO BAIRRO LTDA</razaoSocial>"
            "<relacaoOperadora>C</relacaoOperadora><tipoContratualizacao>D</tipoContratualizacao>"
            "<registroANSOperadoraIntermediaria></registroANSOperadoraIntermediaria>"
            "<dataContratualizacao>10/02/2020</dataContratualizacao>"
            "<dataInicioPrestacaoServico>01/03/2020</dataInicioPrestacaoServico>"
            "<disponibilidadeServico>T</disponibilidadeServico><urgenciaEmergencia>S</urgenciaEmergencia>"
            "<vinculacao><numeroRegistroPlanoVinculacao>467891234</numeroRegistroPlanoVinculacao>"
            "<codigoPlanoOperadoraVinculacao></codigoPlanoOperadoraVinculacao></vinculacao>"
            "</inclusaoPrestador></solicitacao></operadora>";
        const auto result = Run({ QStringLiteral("importar"), QStringLiteral("movimento"),
                                  Escrever(QStringLiteral("entrada.RPI"), documento) });
        ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    }

    // Returns one entry for each line of standard output, where the command prints the files it
    // wrote. Skipping empty parts drops the piece after the last line end: "a\n" gives one entry,
    // not two. Notices go to standard error and are handed over only when the caller passes a
    // pointer.
    QStringList Gerar(const QString &pasta, QString *mensagens = nullptr) const
    {
        const auto result = Run({ QStringLiteral("gerar"), QStringLiteral("--pasta"), pasta,
                                  QStringLiteral("--sem-validar") });
        EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
        if (mensagens)
            *mensagens = result.Err;
        return result.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    TCliRunner FCli;
    // Empty until SetUp() fills it in; it lies in the folder of FCli.
    QString FDb;
};

// Hidden files are listed too, so a leftover with a leading dot is noticed as well as the filler
// itself. Sorting by name keeps comparisons with a fixed list stable.
QStringList TodosOsArquivos(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

TEST(CliDiscoCheio, CriarBancoNumDiscoCheioNaoDeixaArquivoEDizQueODiscoEstaCheio)
{
    // Of the 4 MB, 1 MB is left free below, less than the new file needs, so the creation runs out
    // of room. Once the filler is removed there is enough for the second attempt.
    TSmallDisk disco(4 * 1024 * 1024);
    // Where the small disk cannot be mounted the test is skipped with the reason, not failed.
    if (!disco.IsMounted())
        GTEST_SKIP() << disco.SkipReason().toStdString();
    ASSERT_TRUE(disco.FillLeaving(1024 * 1024)); // the template needs 2 MB
    TCliRunner cli;
    const QString arquivo = disco.FilePath(QStringLiteral("novo.rpsd"));
    const auto result = cli.Run({ QStringLiteral("criar-banco"), arquivo });
    EXPECT_EQ(result.ExitCode, 2) << result.Err.toStdString();
    EXPECT_TRUE(result.Out.isEmpty()) << result.Out.toStdString();
    EXPECT_TRUE(result.Err.contains(QStringLiteral("O disco está cheio"))) << result.Err.toStdString();
    EXPECT_FALSE(result.Err.contains(QStringLiteral("Unknown error"))) << result.Err.toStdString();
    // Only the filler remains, so the failed run has left neither a partial file nor a temporary
    // one.
    EXPECT_EQ(TodosOsArquivos(disco.Path()), QStringList({ QStringLiteral(".enchimento") }));

    // With room again, the same command makes a file that opens.
    QFile::remove(disco.FilePath(QStringLiteral(".enchimento")));
    ASSERT_EQ(cli.Run({ QStringLiteral("criar-banco"), arquivo }).ExitCode, 0);
    // A zero exit code from the creation is not taken as proof; listing makes the command open the
    // new file and read from it.
    const auto listar = cli.Run({ QStringLiteral("--db"), arquivo, QStringLiteral("competencia"),
                                  QStringLiteral("listar") });
    EXPECT_EQ(listar.ExitCode, 0) << listar.Err.toStdString();
}

TEST_F(CliArquivos, GerarNumDiscoCheioNaoDeixaArquivoRPS)
{
    // The import writes to the working file in the runner's folder, which is not on the small
    // disk. Only the output of the generation meets the lack of room.
    ImportarInclusao();
    TSmallDisk disco(64 * 1024);
    if (!disco.IsMounted())
        GTEST_SKIP() << disco.SkipReason().toStdString();
    // No room at all is left here, unlike the test above, because the generated file is small and
    // would fit in a modest remainder.
    ASSERT_TRUE(disco.FillLeaving(0));
    const auto result = Run({ QStringLiteral("gerar"), QStringLiteral("--pasta"), disco.Path(),
                              QStringLiteral("--sem-validar") });
    EXPECT_EQ(result.ExitCode, 2) << result.Err.toStdString();
    EXPECT_TRUE(result.Err.contains(QStringLiteral("O disco está cheio"))) << result.Err.toStdString();
    // A path on standard output would announce a file that is not there.
    EXPECT_TRUE(result.Out.isEmpty()) << result.Out.toStdString();
    EXPECT_EQ(TodosOsArquivos(disco.Path()), QStringList({ QStringLiteral(".enchimento") }));
}

// Names of the seconds around now are taken before the run, as another
// generation in the same second would have: the run keeps the pattern of the
// names, takes the first free second and says so; nothing is replaced. Two
// runs side by side never share a name either.
TEST_F(CliArquivos, DuasGeracoesNoMesmoSegundoNuncaSeSubstituem)
{
    ImportarInclusao();
    const QString pasta = FCli.FilePath(QStringLiteral("saida"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    QDateTime agora = QDateTime::currentDateTime();
    // Drops the milliseconds, since QTime built from three values has none: 10:15:30.417 becomes
    // 10:15:30.000. The time read back from the file name has whole seconds, and the equality
    // below would fail without this.
    agora.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
    QStringList ocupados;
    // Takes 123 names, from two seconds before now to 120 after. The run has to start inside that
    // window, and whichever second it starts in, the first free one is 121 seconds after agora.
    for (int segundo = -2; segundo <= 120; ++segundo) {
        const QDateTime instante = agora.addSecs(segundo);
        const QString nome = pasta + QStringLiteral("/R123455") + instante.toString(QStringLiteral("yyyyMMddHHmmss"))
                             + QStringLiteral(".RPI");
        QFile ocupado(nome);
        ASSERT_TRUE(ocupado.open(QIODevice::WriteOnly));
        // Known content, so that the loop after the run can tell a replaced file from an untouched
        // one.
        ocupado.write("ocupado");
        ocupados.append(nome);
    }

    QString mensagens;
    const QStringList arquivos = Gerar(pasta, &mensagens);
    ASSERT_EQ(arquivos.size(), 1);
    // The slash and the end anchor make the pattern cover the whole file name, and the 14 captured
    // digits are parsed back into a time.
    const QRegularExpression padrao(QStringLiteral("/R123455(\\d{14})\\.RPI$"));
    const auto encontrado = padrao.match(arquivos.first());
    ASSERT_TRUE(encontrado.hasMatch()) << arquivos.first().toStdString();
    const QDateTime escolhido = QDateTime::fromString(encontrado.captured(1), QStringLiteral("yyyyMMddHHmmss"));
    // With agora at 10:15:30, the last name taken is 10:17:30 and the run must choose 10:17:31.
    EXPECT_EQ(escolhido, agora.addSecs(121)) << arquivos.first().toStdString();
    EXPECT_TRUE(mensagens.contains(QStringLiteral("horário seguinte livre"))) << mensagens.toStdString();
    for (const QString &nome : ocupados) {
        QFile ocupado(nome);
        ASSERT_TRUE(ocupado.open(QIODevice::ReadOnly));
        EXPECT_EQ(ocupado.readAll(), QByteArray("ocupado")) << nome.toStdString();
    }

    // Two runs at once: two sets of their own.
    const QString outra = FCli.FilePath(QStringLiteral("outra"));
    // A fresh folder, so the count at the end covers only what the two runs wrote.
    ASSERT_TRUE(QDir().mkpath(outra));
    // Start() is called on FCli directly, so --db and the file are written out here instead of
    // being added by Run(). Both processes work on the same file.
    const QStringList argumentos = { QStringLiteral("--db"), FDb, QStringLiteral("gerar"), QStringLiteral("--pasta"),
                                     outra, QStringLiteral("--sem-validar") };
    // Both are started before either is waited for; waiting in between would turn this into two
    // runs in sequence.
    auto primeiro = FCli.Start(argumentos);
    auto segundo = FCli.Start(argumentos);
    const auto a = TCliRunner::Wait(*primeiro);
    const auto b = TCliRunner::Wait(*segundo);
    ASSERT_EQ(a.ExitCode, 0) << a.Err.toStdString();
    ASSERT_EQ(b.ExitCode, 0) << b.Err.toStdString();
    EXPECT_NE(a.Out.trimmed(), b.Out.trimmed());
    // Two files, one for each run: neither replaced the other's and no temporary file stayed
    // behind.
    EXPECT_EQ(TodosOsArquivos(outra).size(), 2);
}

TEST_F(CliArquivos, CompetenciaELoteForaDasListasSaoRecusados)
{
    // Month 13 does not exist, -5 must be taken as a value although it starts with a dash,
    // 99999999999 does not fit in 32 bits, and 61 is the first lot past the limit. The lot cases
    // use 2024/02, not the 2024/01 of SetUp(), so an existing competence cannot be the cause of
    // the refusal.
    const struct {
        const char *Competencia;
        const char *Lote;
        const char *Mensagem;
    } casos[] = {
        { "2024/13", "1", "A Competência informada é inválida: informe um mês de 2013/07 a 2030/12." },
        { "2024/02", "-5", "O Lote informado é inválido: informe um lote de 01 a 60." },
        { "2024/02", "99999999999", "O Lote informado é inválido: informe um lote de 01 a 60." },
        { "2024/02", "61", "O Lote informado é inválido: informe um lote de 01 a 60." },
    };
    // Kept to compare with the listing after the loop: equal output shows that no refused case
    // added a competence.
    const auto antes = Run({ QStringLiteral("competencia"), QStringLiteral("listar") });
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.Competencia) + " lote " + caso.Lote);
        const auto result = Run({ QStringLiteral("competencia"), QStringLiteral("criar"),
                                  QStringLiteral("--registro-ans"), QStringLiteral("123455"),
                                  QStringLiteral("--competencia"), QString::fromUtf8(caso.Competencia),
                                  QStringLiteral("--lote"), QString::fromUtf8(caso.Lote) });
        EXPECT_EQ(result.ExitCode, 1) << result.Err.toStdString();
        EXPECT_TRUE(result.Err.contains(QString::fromUtf8(caso.Mensagem))) << result.Err.toStdString();
    }
    EXPECT_EQ(Run({ QStringLiteral("competencia"), QStringLiteral("listar") }).Out, antes.Out);
}

// Values too long for their columns get the rules' messages (or "not
// found"), never the engine's truncation error.
TEST_F(CliArquivos, ValoresLongosDemaisRecebemAsMensagensDasRegras)
{
    // Only the type and the code vary; name and segmentation stay acceptable, so a refusal comes
    // from the value under test.
    const auto plano = [this](const char *tipo, const QString &codigo) {
        return Run({ QStringLiteral("plano"), QStringLiteral("salvar"), QStringLiteral("--tipo"),
                     QString::fromUtf8(tipo), QStringLiteral("--codigo"), codigo, QStringLiteral("--nome"),
                     QStringLiteral("Plano Longo"), QStringLiteral("--segmentacao"), QStringLiteral("H") });
    };
    // The commands run while this array is being filled, before the loop starts; the loop only
    // checks the stored results. The lengths are one past each limit where the message gives one:
    // 21 for 20 and 11 for 10.
    const struct {
        const char *Nome;
        TCliRunner::TResult Resultado;
        const char *Mensagem;
    } casos[] = {
        { "plan code of 21 characters", plano("SCPA", QString(21, QLatin1Char('A'))),
          "O Código do Plano informado é inválido. Deve conter no máximo 20 dígitos." },
        { "plan number of 11 digits", plano("RPS", QString(11, QLatin1Char('1'))),
          "O Número do Plano informado é inválido. Deve conter no máximo 10 dígitos." },
        { "plan type of 5 letters", plano("SCPAX", QStringLiteral("A1")),
          "O Tipo do Plano informado é inválido, valores aceitos RPS e SCPA." },
        { "operator key of 7 digits",
          Run({ QStringLiteral("operadora"), QStringLiteral("salvar"), QStringLiteral("--registro-ans"),
                QStringLiteral("1234567"), QStringLiteral("--cnpj"), QStringLiteral("11222333000181"),
                QStringLiteral("--nome"), QStringLiteral("Operadora Teste") }),
          "O Registro ANS é inválido." },
        { "CNES code of 12 digits", FCli.Run({ QStringLiteral("cnes"), QStringLiteral("consultar"),
                                               QStringLiteral("123456789012") }),
          "CNES não encontrado: 123456789012" },
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.Nome);
        EXPECT_EQ(caso.Resultado.ExitCode, 1) << caso.Resultado.Err.toStdString();
        EXPECT_TRUE(caso.Resultado.Err.contains(QString::fromUtf8(caso.Mensagem))) << caso.Resultado.Err.toStdString();
        // Compared without regard to case, so the engine's wording is caught however it is
        // written.
        EXPECT_FALSE(caso.Resultado.Err.contains(QStringLiteral("truncation"), Qt::CaseInsensitive))
            << caso.Resultado.Err.toStdString();
    }
}

TEST_F(CliArquivos, ArquivoDePrestadoresSemPrestadorEhRecusadoENaoApagaNada)
{
    // The P line holds the provider; the V line repeats its CNPJ, CNES and municipality and links
    // it to the plan saved in SetUp().
    const QByteArray bom = "P;11222333000181;1234567;3550308;1;CLINICA BOA SAUDE LTDA;C;D;;10/01/2010;15/01/2010;T;S\r\n"
                           "V;11222333000181;1234567;3550308;RPS;467891234\r\n";
    const QString arquivoBom = Escrever(QStringLiteral("bom.csv"), bom);
    auto result = Run({ QStringLiteral("importar"), QStringLiteral("prestadores"), arquivoBom });
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();

    // The same junk on each run: 7, 60, 113 and so on. As 53 is odd, 256 steps go through each
    // byte value once, so the 2048 bytes hold each one 8 times, zeros and line ends included.
    QByteArray lixo(2048, '\0');
    for (int i = 0; i < lixo.size(); ++i)
        lixo[i] = static_cast<char>((i * 53 + 7) % 256);
    // Three ways to have no provider: no bytes, bytes that form no record, and a header with
    // nothing under it.
    const struct {
        const char *Nome;
        QByteArray Bytes;
    } casos[] = {
        { "vazio", QByteArray() },
        { "lixo", lixo },
        { "cabecalho", "TipoRegistro;CNPJCPF;CNES;MunicipioID;ClassificacaoID;RazaoSocial\r\n" },
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.Nome);
        result = Run({ QStringLiteral("importar"), QStringLiteral("prestadores"),
                       Escrever(QStringLiteral("sem-prestador.csv"), caso.Bytes) });
        EXPECT_EQ(result.ExitCode, 1) << result.Err.toStdString();
        // The line end is part of the comparison, so the message has to be the whole first line.
        EXPECT_TRUE(result.Err.startsWith(QStringLiteral("O arquivo não contém nenhum prestador para importar.\n")))
            << result.Err.toStdString();
        EXPECT_FALSE(result.Err.contains(QStringLiteral("concluída com sucesso"))) << result.Err.toStdString();
    }
    // The provider and its link are still there.
    result = Run({ QStringLiteral("importar"), QStringLiteral("prestadores"), arquivoBom, QStringLiteral("--continuar") });
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    // Had a refused file erased the data, this import would count the provider and its link as
    // included. One update and no new link show that both survived.
    EXPECT_EQ(result.Out, QStringLiteral("Prestadores incluídos: 0\nPrestadores atualizados: 1\nVínculos incluídos: 0\n"));

    // The plan import follows the same rule for an empty file.
    result = Run({ QStringLiteral("importar"), QStringLiteral("planos"), Escrever(QStringLiteral("p.csv"), QByteArray()) });
    EXPECT_EQ(result.ExitCode, 1) << result.Err.toStdString();
    EXPECT_TRUE(result.Err.contains(QStringLiteral("O arquivo não contém nenhum plano para importar."))) << result.Err.toStdString();
}

TEST_F(CliArquivos, RestaurarDeArquivoQueNaoEhBackupSaiComUm)
{
    const QString backup = FCli.FilePath(QStringLiteral("copia.rpsk"));
    // A real backup is needed first, both to cut in half below and to restore at the end.
    ASSERT_EQ(Run({ QStringLiteral("backup"), backup }).ExitCode, 0);
    QFile inteiro(backup);
    ASSERT_TRUE(inteiro.open(QIODevice::ReadOnly));
    const QByteArray bytes = inteiro.readAll();
    // The cut case starts as a real backup does and ends halfway, so looking only at the start of
    // the file would not be enough to refuse it.
    const struct {
        const char *Nome;
        QByteArray Bytes;
    } casos[] = {
        { "texto", "isto não é um backup\n" },
        { "cortado", bytes.left(bytes.size() / 2) },
        { "vazio", QByteArray() },
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.Nome);
        // The bad bytes go to a file of their own, leaving the good backup intact for the restore
        // after the loop.
        const auto result = Run({ QStringLiteral("restaurar"), Escrever(QStringLiteral("ruim.rpsk"), caso.Bytes) });
        EXPECT_EQ(result.ExitCode, 1) << result.Err.toStdString();
    }
    // A backup that is one: restored; a missing file stays an environment error.
    EXPECT_EQ(Run({ QStringLiteral("restaurar"), backup }).ExitCode, 0);
    EXPECT_EQ(Run({ QStringLiteral("restaurar"), FCli.FilePath(QStringLiteral("falta.rpsk")) }).ExitCode, 2);
}
