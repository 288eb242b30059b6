/*
 * Drives the command-line program through TCliRunner and judges it by exit code, standard output
 * and standard error. The fixture first stores what an import refers to: an operator, a selected
 * competence and two plans. The static builders compose XML in memory, Escrever puts it on disk,
 * and Run hands the path to a command together with the test's database. Validar's listing serves
 * as a snapshot of the competence, compared before and after a step. Every command reads what
 * earlier ones stored in FDb, so the order of calls inside a test matters.
 */
#include "TCliRunner.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Movements from the command line: files imported into the current
// competence, written again, deleted and read back, and RPS files checked
// against the request schemas.
class CliMovimento : public ::testing::Test
{
protected:
    // The steps build on each other: the competence needs the operator's registration number, and
    // the imports need a selected competence and the plans. A failed ASSERT here ends SetUp, and
    // googletest then skips the test body, so no test runs on a half-built database.
    void SetUp() override
    {
        FDb = FCli.FilePath(QStringLiteral("trabalho.rpsd"));
        // Goes through FCli.Run because the database path is this command's own argument, while
        // Run would put it after --db.
        ASSERT_EQ(FCli.Run({QStringLiteral("criar-banco"), FDb}).ExitCode, 0);
        auto result = Run({QStringLiteral("operadora"), QStringLiteral("salvar"), QStringLiteral("--registro-ans"),
                           QStringLiteral("123455"), QStringLiteral("--cnpj"), QStringLiteral("11222333000181"),
                           QStringLiteral("--nome"), QStringLiteral("Operadora Teste")});
        ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
        result = Run({QStringLiteral("competencia"), QStringLiteral("criar"), QStringLiteral("--registro-ans"),
                      QStringLiteral("123455"), QStringLiteral("--competencia"), QStringLiteral("2024/01"),
                      QStringLiteral("--lote"), QStringLiteral("1")});
        ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
        // The previous command prints the identifier of the competence it made; trimming drops the
        // line end so that it can be passed on as an argument.
        ASSERT_EQ(Run({QStringLiteral("competencia"), QStringLiteral("selecionar"), result.Out.trimmed()}).ExitCode, 0);
        // Both plan codes are the ones the XML builders link to: 467891234 as an RPS plan and,
        // below, PLANO-A as an SCPA plan. Changing a code here without the builders would make
        // their documents refer to a plan that is not registered.
        result = Run({QStringLiteral("plano"), QStringLiteral("salvar"), QStringLiteral("--tipo"), QStringLiteral("RPS"),
                      QStringLiteral("--codigo"), QStringLiteral("467891234"), QStringLiteral("--nome"),
                      QStringLiteral("Plano Ouro"), QStringLiteral("--segmentacao"), QStringLiteral("H,A")});
        ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
        result = Run({QStringLiteral("plano"), QStringLiteral("salvar"), QStringLiteral("--tipo"), QStringLiteral("SCPA"),
                      QStringLiteral("--codigo"), QStringLiteral("PLANO-A"), QStringLiteral("--nome"),
                      QStringLiteral("Plano A"), QStringLiteral("--segmentacao"), QStringLiteral("A")});
        ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
        // Target folder for the generated files; the alteration test adds numbered folders beneath
        // it.
        ASSERT_TRUE(QDir(FCli.Folder()).mkpath(QStringLiteral("saida")));
    }

    // The path goes in first and the option second, because each prepend pushes the earlier one
    // back: {validar} becomes {--db, FDb, validar}.
    TCliRunner::TResult Run(QStringList arguments) const
    {
        arguments.prepend(FDb);
        arguments.prepend(QStringLiteral("--db"));
        return FCli.Run(arguments);
    }

    // Overwrites a file of the same name, which the alteration test relies on when it writes
    // alteracao.csv once per case. The file is closed, and so flushed, when the QFile goes out of
    // scope on return, before a command reads the path. The check is an EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    QString Escrever(const QString &nome, const QString &conteudo) const
    {
        const QString path = FCli.FilePath(nome);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(conteudo.toUtf8());
        return path;
    }

    // Wraps the movements in the operator's envelope, whose registration number and CNPJ match the
    // operator saved in SetUp. The pieces join without line breaks, so the document is a single
    // line of text.
    static QString Documento(const QString &conteudo)
    {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><operadora><registroANS>123455</registroANS>"
                              "<cnpjOperadora>11222333000181</cnpjOperadora><solicitacao>")
               + conteudo + QStringLiteral("</solicitacao></operadora>");
    }

    // Two providers of opposite kinds: a company with nearly every element filled, and a person
    // with several elements left empty, so a round trip covers both values and blanks. The
    // argument becomes the plan number in the second provider's link; left out, that link names no
    // plan, and a number that is not registered makes the document one to be refused.
    static QString Inclusoes(const QString &planoDoSegundo = QString())
    {
        return QStringLiteral(
                   "<nossoNumero>123</nossoNumero><isencaoOnus>N</isencaoOnus>"
                   "<inclusaoPrestador><classificacao>1</classificacao><cnpjCpf>11222333000181</cnpjCpf>"
                   "<cnes>1234567</cnes><uf>SP</uf><codigoMunicipioIBGE>355030</codigoMunicipioIBGE>"
                   "<razaoSocial>CLINICA SAO JOSE &amp; FILHOS LTDA</razaoSocial><relacaoOperadora>C</relacaoOperadora>"
                   "<tipoContratualizacao>D</tipoContratualizacao><registroANSOperadoraIntermediaria>"
                   "</registroANSOperadoraIntermediaria><dataContratualizacao>05/03/2021</dataContratualizacao>"
                   "<dataInicioPrestacaoServico>01/04/2021</dataInicioPrestacaoServico>"
                   "<disponibilidadeServico>T</disponibilidadeServico><urgenciaEmergencia>S</urgenciaEmergencia>"
                   "<vinculacao><numeroRegistroPlanoVinculacao>467891234</numeroRegistroPlanoVinculacao>"
                   "<codigoPlanoOperadoraVinculacao>PLANO-A</codigoPlanoOperadoraVinculacao></vinculacao>"
                   "</inclusaoPrestador>"
                   "<inclusaoPrestador><classificacao>3</classificacao><cnpjCpf>52998224725</cnpjCpf><cnes></cnes>"
                   "<uf>RJ</uf><codigoMunicipioIBGE>330455</codigoMunicipioIBGE><razaoSocial>JOAO DA SILVA</razaoSocial>"
                   "<relacaoOperadora>P</relacaoOperadora><tipoContratualizacao></tipoContratualizacao>"
                   "<registroANSOperadoraIntermediaria></registroANSOperadoraIntermediaria>"
                   "<dataContratualizacao></dataContratualizacao>"
                   "<dataInicioPrestacaoServico>01/02/2022</dataInicioPrestacaoServico>"
                   "<disponibilidadeServico>P</disponibilidadeServico><urgenciaEmergencia>N</urgenciaEmergencia>"
                   "<vinculacao><numeroRegistroPlanoVinculacao>")
               + planoDoSegundo
               + QStringLiteral("</numeroRegistroPlanoVinculacao><codigoPlanoOperadoraVinculacao>"
                                "</codigoPlanoOperadoraVinculacao></vinculacao></inclusaoPrestador>");
    }

    // Links a provider that Inclusoes does not contain, so its formatted CNPJ, 11.444.777/0001-61,
    // shows in a listing whether this one movement is present. The link goes by the operator's
    // plan code and leaves the registration number empty.
    static QString Vinculacao()
    {
        return QStringLiteral("<nossoNumero>789</nossoNumero><isencaoOnus>N</isencaoOnus><vinculacaoPrestadorRede>"
                              "<prestador><cnpjCpf>11444777000161</cnpjCpf><cnes>7654321</cnes>"
                              "<codigoMunicipioIBGE>355030</codigoMunicipioIBGE></prestador><vinculacao>"
                              "<numeroRegistroPlanoVinculacao></numeroRegistroPlanoVinculacao>"
                              "<codigoPlanoOperadoraVinculacao>PLANO-A</codigoPlanoOperadoraVinculacao>"
                              "</vinculacao></vinculacaoPrestadorRede>");
    }

    // The competence's movements as the validation lists them.
    QString Validar() const
    {
        // Any exit code but 2 is accepted, the one these tests expect for wrong usage. The caller
        // wants the listing itself, whatever the validation thinks of the movements.
        const auto result = Run({QStringLiteral("validar")});
        EXPECT_NE(result.ExitCode, 2) << result.Err.toStdString();
        return result.Out;
    }

    // googletest builds a new fixture object for each test, so each one has its own runner.
    TCliRunner FCli;
    // Set at the start of SetUp and read by Run, which is why no command can go through Run before
    // that.
    QString FDb;
};

// Full round trip: import, snapshot, write, delete, import the written files, compare. Each stage
// is checked by itself, so that a failure shows where the movements were lost or altered.
TEST_F(CliMovimento, GeradosExcluidosEImportadosDeNovoVoltamIguais)
{
    auto result = Run({QStringLiteral("importar"), QStringLiteral("movimento"),
                       Escrever(QStringLiteral("entrada.RPI"), Documento(Inclusoes()))});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    // The import prints how many movements it stored: one for each inclusaoPrestador in the
    // document.
    EXPECT_EQ(result.Out.trimmed(), QStringLiteral("2"));
    // Lower-case extension; --continuar keeps the inclusions.
    result = Run({QStringLiteral("importar"), QStringLiteral("movimento"),
                  Escrever(QStringLiteral("entrada.rpv"), Documento(Vinculacao())), QStringLiteral("--continuar")});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    EXPECT_EQ(result.Out.trimmed(), QStringLiteral("1"));
    const QString antes = Validar();
    // Guards the comparison at the end: two empty listings would also be equal. The next check
    // makes sure that the link is in the snapshot beside the inclusions.
    ASSERT_EQ(antes.count(QLatin1Char('\n')) > 0, true) << antes.toStdString();
    ASSERT_TRUE(antes.contains(QStringLiteral("11.444.777/0001-61"))) << antes.toStdString();

    result = Run({QStringLiteral("gerar"), QStringLiteral("--pasta"), FCli.FilePath(QStringLiteral("saida")),
                  QStringLiteral("--sem-validar")});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    // One path to a line. Trimming first matters, as the final line end would otherwise give an
    // extra empty entry and spoil the count.
    const QStringList arquivos = result.Out.trimmed().split(QLatin1Char('\n'));
    // Three movements but two files, since inclusions and links are written apart.
    ASSERT_EQ(arquivos.size(), 2) << result.Out.toStdString();

    // Called without a database, as this command only needs the files named.
    result = FCli.Run(QStringList{QStringLiteral("validar-xml")} + arquivos);
    EXPECT_EQ(result.ExitCode, 0) << result.Out.toStdString() << result.Err.toStdString();
    for (const QString &arquivo : arquivos)
        EXPECT_TRUE(result.Out.contains(arquivo + QStringLiteral(": válido"))) << result.Out.toStdString();

    result = Run({QStringLiteral("excluir-movimento")});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    // The two inclusions and the one link, deleted together because no kind was given.
    EXPECT_EQ(result.Out.trimmed(), QStringLiteral("3"));
    // Shows that the competence really lost its movements; otherwise the final comparison could
    // succeed without the files having been read.
    EXPECT_FALSE(Validar().contains(QStringLiteral("11.444.777/0001-61")));

    // The files are read in the order they were written, and the second needs --continuar so that
    // the movements of the first stay.
    ASSERT_EQ(Run({QStringLiteral("importar"), QStringLiteral("movimento"), arquivos.at(0)}).ExitCode, 0);
    ASSERT_EQ(Run({QStringLiteral("importar"), QStringLiteral("movimento"), arquivos.at(1), QStringLiteral("--continuar")})
                  .ExitCode,
              0);
    // Compares the whole text, so a changed value, a missing movement or a different order in the
    // listing all fail here.
    EXPECT_EQ(Validar(), antes);
}

// A link is imported first so that the competence has something to lose. The refused imports below
// are given without --continuar, and even so must leave that link as it was.
TEST_F(CliMovimento, ArquivoRecusadoListaOsErrosENaoMudaACompetencia)
{
    ASSERT_EQ(Run({QStringLiteral("importar"), QStringLiteral("movimento"),
                   Escrever(QStringLiteral("entrada.RPV"), Documento(Vinculacao()))})
                  .ExitCode,
              0);
    const QString antes = Validar();

    // 999999999 is not among the plans saved in SetUp, so the second provider's link cannot be
    // resolved although the first provider is valid.
    auto result = Run({QStringLiteral("importar"), QStringLiteral("movimento"),
                       Escrever(QStringLiteral("ruim.RPI"), Documento(Inclusoes(QStringLiteral("999999999"))))});
    EXPECT_EQ(result.ExitCode, 1);
    // The count goes to standard output only after a successful import, so a refusal must leave it
    // empty and report on standard error.
    EXPECT_TRUE(result.Out.isEmpty()) << result.Out.toStdString();
    EXPECT_TRUE(result.Err.contains(QStringLiteral("Linha 1: Inclusão CNPJ/CPF 529.982.247-25: Plano não cadastrado\n")))
        << result.Err.toStdString();
    EXPECT_EQ(Validar(), antes);

    // A value that does not convert ends the import with the element named.
    QString ruim = Documento(Inclusoes());
    // This date occurs once, as the first provider's contract date. Its replacement has the right
    // shape but names a day that February lacks.
    ruim.replace(QStringLiteral("05/03/2021"), QStringLiteral("31/02/2021"));
    result = Run({QStringLiteral("importar"), QStringLiteral("movimento"), Escrever(QStringLiteral("data.RPI"), ruim)});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_TRUE(result.Err.contains(QStringLiteral("TAG: dataContratualizacao"))) << result.Err.toStdString();
    EXPECT_EQ(Validar(), antes);
}

// Exit code 2 is for a command that cannot be carried out as given, whereas a readable file with
// bad contents gives 1.
TEST_F(CliMovimento, UsoErradoSaiComDois)
{
    // The content is ordinary delimited text, so the refusal can only come from the extension.
    const QString planilha = Escrever(QStringLiteral("movimento.xls"), QStringLiteral("I;1\n"));
    auto result = Run({QStringLiteral("importar"), QStringLiteral("movimento"), planilha});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_TRUE(result.Err.contains(QStringLiteral("Formato de arquivo não suportado: .xls"))) << result.Err.toStdString();

    // This path is never written: a missing file counts as wrong usage too.
    result = Run({QStringLiteral("importar"), QStringLiteral("movimento"), FCli.FilePath(QStringLiteral("nada.RPI"))});
    EXPECT_EQ(result.ExitCode, 2);

    // One known kind beside an unknown one: the whole list is refused, and the message names only
    // the X.
    result = Run({QStringLiteral("excluir-movimento"), QStringLiteral("--tipos"), QStringLiteral("I,X")});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_TRUE(result.Err.contains(QStringLiteral("O tipo de movimento informado é inválido: X")))
        << result.Err.toStdString();
}

TEST_F(CliMovimento, ExcluirPorTipoDeixaOsOutros)
{
    ASSERT_EQ(Run({QStringLiteral("importar"), QStringLiteral("movimento"),
                   Escrever(QStringLiteral("entrada.RPI"), Documento(Inclusoes()))})
                  .ExitCode,
              0);
    ASSERT_EQ(Run({QStringLiteral("importar"), QStringLiteral("movimento"),
                   Escrever(QStringLiteral("entrada.RPV"), Documento(Vinculacao())), QStringLiteral("--continuar")})
                  .ExitCode,
              0);
    // The kind is given in lower case and must still select the link.
    auto result = Run({QStringLiteral("excluir-movimento"), QStringLiteral("--tipos"), QStringLiteral("v")});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    EXPECT_EQ(result.Out.trimmed(), QStringLiteral("1"));
    // The link's CNPJ must be gone while the first inclusion's stays, so the deletion neither
    // missed its kind nor took the others.
    const QString depois = Validar();
    EXPECT_FALSE(depois.contains(QStringLiteral("11.444.777/0001-61")));
    EXPECT_TRUE(depois.contains(QStringLiteral("11.222.333/0001-81"))) << depois.toStdString();
}

TEST_F(CliMovimento, ValidarXMLApontaOsErrosDoArquivoQuebrado)
{
    const QString bom = Escrever(QStringLiteral("bom.RPV"), Documento(Vinculacao()));
    QString texto = Documento(Vinculacao());
    // Puts in two faults: a cnes of eight digits in place of seven, and an element the document
    // should not have.
    texto.replace(QStringLiteral("<cnes>7654321</cnes>"), QStringLiteral("<cnes>76543210</cnes><extra/>"));
    const QString quebrado = Escrever(QStringLiteral("quebrado.RPV"), texto);

    // The broken file comes first, so the valid one is reported only if the command carries on
    // after errors. A single bad file is enough for exit code 1.
    auto result = FCli.Run({QStringLiteral("validar-xml"), quebrado, bom});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_TRUE(result.Out.contains(bom + QStringLiteral(": válido"))) << result.Out.toStdString();
    // Each error line starts with the file's path, so counting the path with its colon counts the
    // errors: two here, and one below when told to stop at the first.
    EXPECT_EQ(result.Out.count(quebrado + QStringLiteral(": ")), 2) << result.Out.toStdString();
    EXPECT_TRUE(result.Out.contains(QStringLiteral("'76543210'"))) << result.Out.toStdString();

    result = FCli.Run({QStringLiteral("validar-xml"), QStringLiteral("--parar-no-primeiro-erro"), quebrado});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Out.count(quebrado + QStringLiteral(": ")), 1) << result.Out.toStdString();

    // A file that cannot be found gives 2, apart from the 1 of a file that was read and found
    // invalid.
    result = FCli.Run({QStringLiteral("validar-xml"), FCli.FilePath(QStringLiteral("nada.RPV"))});
    EXPECT_EQ(result.ExitCode, 2);
}

// A delimited file goes to the same command, told by its extension; its
// header line is skipped when asked, and a refused file changes nothing.
TEST_F(CliMovimento, ArquivoDelimitadoImportaOuListaAsLinhasComErro)
{
    const QString inclusao = QStringLiteral(
        "I;;N;11222333000181;1234567;3550308;2;CLINICA BOA SAUDE LTDA;C;D;;01/02/2010;01/03/2010;T;S");
    // A valid line, placed first in the refused file below, to show that good lines are not kept
    // when another one fails.
    const QString exclusao = QStringLiteral("E;52998224725;;3304557");
    // With CRLF line ends and a header. The count of 1 shows that the header was neither imported
    // nor refused.
    auto result = Run({QStringLiteral("importar"), QStringLiteral("movimento"),
                       Escrever(QStringLiteral("movimento.csv"),
                                QStringLiteral("Tipo;Numero;Isencao\r\n") + inclusao + QStringLiteral("\r\n")),
                       QStringLiteral("--cabecalho")});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    EXPECT_EQ(result.Out.trimmed(), QStringLiteral("1"));
    const QString antes = Validar();

    // The other accepted extension, with plain LF line ends. Only the second line is bad, and with
    // no header the numbering starts at the first line, hence Linha 2 and no Linha 1.
    result = Run({QStringLiteral("importar"), QStringLiteral("movimento"),
                  Escrever(QStringLiteral("ruim.txt"), exclusao + QStringLiteral("\nE;123\n")),
                  QStringLiteral("--continuar")});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_TRUE(result.Out.isEmpty()) << result.Out.toStdString();
    EXPECT_TRUE(result.Err.contains(QStringLiteral("Linha 2: "))) << result.Err.toStdString();
    EXPECT_FALSE(result.Err.contains(QStringLiteral("Linha 1: "))) << result.Err.toStdString();
    EXPECT_EQ(Validar(), antes);
}

// An alteration that flags a change of the provider's key names the current
// key in fields 17 to 19; the flag is read as the RPS writer reads it, so
// the file written names the provider. A flagged line without the current
// key would give a file that names no provider: it is refused.
TEST_F(CliMovimento, AlteracaoComChaveAtualMarcadaExigeAChaveAtual)
{
    // Stops exactly where field 16 begins: the name is field 8, and the eight semicolons after it
    // leave fields 9 to 15 empty. Adding or dropping one would shift every case's ending.
    const QString inicio = QStringLiteral("A;;N;11222333000181;1234567;3550308;;CLINICA NOVO NOME LTDA;;;;;;;;");
    const QString aviso = QStringLiteral("Por isso deve ser informado ao menos um campo para realizar a alteração.");
    struct Caso
    {
        const char *Nome;
        QString Fim;            // fields 16 to 19
        QString Identificacao;  // the CNPJ/CPF the file names; empty: refused
    };
    // S, s and sim are all refused without a current key, so each counts as a set flag; true does
    // as well, since the file then names the CPF of field 17. With N, that same CPF is ignored and
    // the CNPJ of field 4 identifies the provider.
    const Caso casos[] = {
        {"S without the current key", QStringLiteral("S;;;"), {}},
        {"s in lower case without the current key", QStringLiteral("s;;;"), {}},
        {"sim without the current key", QStringLiteral("sim;;;"), {}},
        {"true with the current CPF", QStringLiteral("true;52998224725;;"), QStringLiteral("52998224725")},
        {"s with the current CPF", QStringLiteral("s;52998224725;;"), QStringLiteral("52998224725")},
        {"N ignores the current fields", QStringLiteral("N;52998224725;;"), QStringLiteral("11222333000181")},
        {"empty is N", QStringLiteral(";;;"), QStringLiteral("11222333000181")},
    };
    // Counts only the accepted cases, giving each its own folder, saida/1 to saida/4, so that no
    // case reads a file from another.
    int rodada = 0;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.Nome);
        // Clears the previous case's movement. In the first round there is nothing to delete, and
        // that must succeed as well.
        ASSERT_EQ(Run({QStringLiteral("excluir-movimento")}).ExitCode, 0);
        auto result = Run({QStringLiteral("importar"), QStringLiteral("movimento"),
                           Escrever(QStringLiteral("alteracao.csv"), inicio + caso.Fim + QStringLiteral("\r\n"))});
        if (caso.Identificacao.isEmpty()) {
            EXPECT_EQ(result.ExitCode, 1) << result.Err.toStdString();
            EXPECT_TRUE(result.Err.contains(aviso)) << result.Err.toStdString();
            EXPECT_FALSE(Validar().contains(QStringLiteral("CLINICA NOVO NOME")));
            continue;
        }
        ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
        const QString pasta = FCli.FilePath(QStringLiteral("saida/%1").arg(++rodada));
        ASSERT_TRUE(QDir().mkpath(pasta));
        result = Run({QStringLiteral("gerar"), QStringLiteral("--pasta"), pasta, QStringLiteral("--sem-validar")});
        ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
        // The output is used as one path: a single alteration gives a single file, and a second
        // line in the output would make the open fail.
        QFile arquivo(result.Out.trimmed());
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << result.Out.toStdString();
        const QString xml = QString::fromUtf8(arquivo.readAll());
        // Keeps the text between the first opening tag and its closing tag, so a cnpjCpf elsewhere
        // in the file cannot satisfy the check. Without the element the result is empty and the
        // check fails.
        const QString identificacao = xml.section(QStringLiteral("<identificacao>"), 1, 1)
                                          .section(QStringLiteral("</identificacao>"), 0, 0);
        EXPECT_TRUE(identificacao.contains(QStringLiteral("<cnpjCpf>") + caso.Identificacao + QStringLiteral("</cnpjCpf>")))
            << identificacao.toStdString();
    }
}
