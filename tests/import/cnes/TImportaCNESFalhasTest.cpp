/*
 * Runs the importer on input and conditions that should stop it, and on a few that should only
 * warn or report progress. The parameterised suite builds each bad file in memory and takes either
 * a false return or an EMVException as a refusal. The single tests cover invalid dates, error
 * counting, cancelling through an observer or RequestCancel, a database rule broken mid-file,
 * progress and a closed connection. Tests that expect an untouched register work in a fixed order:
 * CadastroExistente fills the table, Conteudo copies it, Executar runs, and the two contents are
 * compared.
 */
#include "CNESFixture.h"
#include "EMVException.h"

#include <QRandomGenerator>

namespace
{

// Every way a file can be bad: the update stops with a message, the register
// keeps every row it had, nothing is half-written.
struct TCasoArquivoRuim {
    // Becomes the suffix of the test's name, so it has to be unique in the suite and hold only
    // letters and digits.
    const char *Nome;
    // A plain function pointer, so the lambdas that fill it cannot capture anything. The bytes are
    // built when the case runs, not when the table is set up.
    QByteArray (*Bytes)();
    const char *Trecho; // part of the message
};

// One valid line of eight fields. The code is 1000000 + i, so i = 1 gives 1000001 and each i in a
// file has a code of its own, which keeps repeated codes out of these cases.
QByteArray Bom(int i)
{
    return QStringLiteral("%1;Nome %2;F;11222333000181;3550308;SP;01/01/2010;x\r\n")
        .arg(1000000 + i)
        .arg(i)
        .toLatin1();
}

QByteArray BonsAoRedor(const QByteArray &meio)
{
    QByteArray bytes;
    for (int i = 1; i <= 400; ++i)
        bytes += Bom(i);
    bytes += meio;
    for (int i = 401; i <= 800; ++i)
        bytes += Bom(i);
    return bytes;
}

class ArquivoRuim : public CNESFixture, public ::testing::WithParamInterface<TCasoArquivoRuim>
{
};

// The importer refuses some files by returning false and may refuse others by throwing. Both ways
// end in the same two variables, so one set of checks serves every case.
TEST_P(ArquivoRuim, NaoAlteraOCadastro)
{
    const TCasoArquivoRuim &caso = GetParam();
    CadastroExistente();
    const QList<QVariantList> antes = Conteudo();
    auto importa = NovaImportacao();
    bool aceito = true;
    QString mensagem;
    try {
        aceito = importa->Executar(ArquivoBytes(caso.Bytes()));
        mensagem = importa->MSGErro();
    } catch (const EMVException &e) {
        aceito = false;
        mensagem = e.message();
    }
    EXPECT_FALSE(aceito);
    EXPECT_TRUE(mensagem.contains(QString::fromUtf8(caso.Trecho))) << mensagem.toStdString();
    EXPECT_EQ(Conteudo(), antes);
}

INSTANTIATE_TEST_SUITE_P(Casos, ArquivoRuim,
    ::testing::Values(
        TCasoArquivoRuim { "vazio", [] { return QByteArray(); }, "não contém registros da CNES" },
        TCasoArquivoRuim { "soLinhasEmBranco", [] { return QByteArray("\r\n\r\n   \r\n;;;\r\n"); },
            "não contém registros da CNES" },
        TCasoArquivoRuim { "campoAFaltar",
            [] { return BonsAoRedor("1234567;A;B;1;3550308;SP\r\n"); },
            "Layout do arquivo para linha 401 está incorreto. Deveria ter 8 campos, contém 6" },
        TCasoArquivoRuim { "municipioNaoNumerico",
            [] { return BonsAoRedor("1234567;A;B;1;Curitiba;PR;01/01/2010;x\r\n"); },
            "Código do município inválido na linha 401" },
        TCasoArquivoRuim { "linhaDeUmMilhaoDeCaracteres",
            [] {
                // The line has the right eight fields, so its length is the only thing wrong with
                // it.
                return BonsAoRedor("1234567;" + QByteArray(1'000'000, 'A') + ";B;1;1;SP;;x\r\n");
            },
            "A linha 401 excede o tamanho máximo" },
        TCasoArquivoRuim { "lixoBinario",
            [] {
                QByteArray lixo(200'000, '\0');
                // The fixed seed gives the same bytes on every run, so a failure can be repeated.
                // The expected text leaves out the number of bad lines, which depends on where
                // line breaks happen to fall in the noise.
                QRandomGenerator gerador(1234);
                for (char &c : lixo)
                    c = static_cast<char>(gerador.bounded(256));
                return lixo;
            },
            "linha(s) com erro. O cadastro não foi alterado." },
        TCasoArquivoRuim { "utf8Invalido",
            [] {
                // A UTF-8 file with one line in Latin-1: never stored as U+FFFD.
                return "\xEF\xBB\xBF" + BonsAoRedor("1234567;Hospital S\xE3o Jo\xE3o;B;1;3550308;SP;;x\r\n");
            },
            "A linha 401 contém bytes que não são texto UTF-8 válido" },
        TCasoArquivoRuim { "cabecalho",
            [] { return "CNES;RAZAO;FANTASIA;CNPJ;MUNICIPIO;UF;DATA;URGENCIA\r\n" + Bom(1); },
            "Informado: MUNICIPIO" }),
    [](const auto &info) { return std::string(info.param.Nome); });

TEST_F(CNESFixture, DataQueNaoEhDataGuardaALinhaSemADataEAvisaComONumero)
{
    const QString arquivo = Arquivo({ Linha(1),
        QStringLiteral("1000002;Dois;F;11222333000181;3550308;SP;31/02/2020;x"),
        QStringLiteral("1000003;Tres;F;11222333000181;3550308;SP;00/00/0000;x"),
        QStringLiteral("1000004;Quatro;F;11222333000181;3550308;SP;;x"),
        QStringLiteral("1000005;Cinco;F;11222333000181;3550308;SP;ontem;x") });
    auto importa = NovaImportacao();
    ASSERT_TRUE(importa->Executar(arquivo)) << importa->MSGErro().toStdString();
    EXPECT_EQ(Quantidade(), 5);
    EXPECT_EQ(importa->QuantidadeAvisos(), 3);
    // Stops here if the size differs, because the loop below indexes the list and at() must stay
    // in range.
    ASSERT_EQ(importa->Avisos().size(), 3);
    const struct {
        int Linha;
        const char *Mensagem;
    } esperados[] = {
        { 2, "A data de inclusão \"31/02/2020\" não é uma data válida; o estabelecimento 1000002 foi gravado "
             "sem a data." },
        { 3, "A data de inclusão \"00/00/0000\" não é uma data válida; o estabelecimento 1000003 foi gravado "
             "sem a data." },
        { 5, "A data de inclusão \"ontem\" não é uma data válida; o estabelecimento 1000005 foi gravado sem a "
             "data." },
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(importa->Avisos().at(i).NumeroLinha, esperados[i].Linha);
        EXPECT_EQ(importa->Avisos().at(i).Mensagem, QString::fromUtf8(esperados[i].Mensagem));
    }
    EXPECT_TRUE(FSql.Scalar(QStringLiteral("select DTINCLUSAO from CNES where CNES = '1000002'")).isNull());
    EXPECT_EQ(FSql.Scalar(QStringLiteral("select DTINCLUSAO from CNES where CNES = '1000001'")).toDate(),
              QDate(2010, 6, 15));
}

TEST_F(CNESFixture, TodasAsLinhasRuinsSaoContadasEListadas)
{
    QByteArray bytes;
    for (int i = 1; i <= 1500; ++i)
        bytes += i % 2 ? Bom(i) : QByteArray("1;2;3\r\n");
    auto importa = NovaImportacao();
    EXPECT_FALSE(importa->Executar(ArquivoBytes(bytes)));
    EXPECT_EQ(importa->QuantidadeErros(), 750);
    ASSERT_EQ(importa->Erros().size(), 750);
    EXPECT_EQ(importa->Erros().first().NumeroLinha, 2);
    EXPECT_EQ(importa->Erros().first().Linha, QStringLiteral("1;2;3"));
    EXPECT_EQ(importa->Erros().last().NumeroLinha, 1500);
    EXPECT_TRUE(importa->MSGErro().contains(QStringLiteral("750 linha(s) com erro")));
    // The message spells out ten errors and sums up the rest, 750 - 10 = 740, while Erros() keeps
    // all of them.
    EXPECT_TRUE(importa->MSGErro().contains(QStringLiteral("... e mais 740 erro(s).")));
    // The 750 good lines are not stored either: one bad line is enough to refuse this kind of
    // file.
    EXPECT_EQ(Quantidade(), 0);
}

TEST_F(CNESFixture, CancelarNoMeioDeixaOCadastroExatamenteComoEstava)
{
    CadastroExistente();
    const QList<QVariantList> antes = Conteudo();
    // Cancel at the third notification: the start, then two blocks written.
    TObservadorCancela observador(3);
    auto importa = NovaImportacao();
    importa->AddObserver(&observador);
    EXPECT_FALSE(importa->Executar(ArquivoDeLinhas(3000)));
    EXPECT_TRUE(importa->Cancelado());
    // The count stays at three, so no further progress is sent once the observer has cancelled.
    EXPECT_EQ(observador.FNotificacoes, 3);
    EXPECT_EQ(importa->MSGErro(),
        QStringLiteral("Atualização da CNES cancelada. O cadastro não foi alterado."));
    EXPECT_EQ(Conteudo(), antes);
}

TEST_F(CNESFixture, CancelarPedidoDeOutraLinhaDeExecucaoTambemDesfazTudo)
{
    CadastroExistente();
    const QList<QVariantList> antes = Conteudo();
    auto importa = NovaImportacao();
    // RequestCancel is what a front end's signal handler calls; it is read
    // at the next line.
    class TPedeCancelamento : public IObserver
    {
    public:
        explicit TPedeCancelamento(TImportaCNES &importa)
            : FImporta(importa)
        {
        }
        void Update(const TSubject &) override
        {
            // Asks on the second notification, after the one for the start, so the import is
            // already under way. The equality makes it ask once.
            if (++FVezes == 2)
                FImporta.RequestCancel();
        }
        // Stays false so that RequestCancel is the only possible cause of the cancellation.
        bool UserCanceled() const override { return false; }
        TImportaCNES &FImporta;
        int FVezes = 0;
    } observador(*importa);
    importa->AddObserver(&observador);
    EXPECT_FALSE(importa->Executar(ArquivoDeLinhas(2000)));
    EXPECT_TRUE(importa->Cancelado());
    EXPECT_EQ(Conteudo(), antes);
}

TEST_F(CNESFixture, FalhaDoBancoNoMeioDeixaOCadastroComoEstava)
{
    CadastroExistente();
    // A rule of the table that line 1500 breaks, long after the first blocks
    // went to the database.
    FSql.Exec(QStringLiteral("alter table CNES add constraint CK_TESTE_CNES check (CNES <> '%1')")
                  .arg(Codigo(1500)));
    const QList<QVariantList> antes = Conteudo();
    auto importa = NovaImportacao();
    try {
        importa->Executar(ArquivoDeLinhas(3000));
        // Reached when Executar returns at all, whether true or false; here a refusal without an
        // exception is also a failure.
        FAIL() << "a violated rule must raise";
    } catch (const EMVException &e) {
        // Checks the fixed opening only, since what follows "Error: " is the database's own text.
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("Ocorreu um erro ao importar a CNES.\r\n\r\nErro ao tentar salvar os "
                           "dados no banco.\r\nError: ")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("Linha do arquivo: 1500")))
            << e.message().toStdString();
    }
    EXPECT_EQ(Conteudo(), antes);
    // The connection is usable afterwards: a good file goes in.
    FSql.Exec(QStringLiteral("alter table CNES drop constraint CK_TESTE_CNES"));
    auto outra = NovaImportacao();
    EXPECT_TRUE(outra->Executar(ArquivoDeLinhas(10))) << outra->MSGErro().toStdString();
    // The ten new rows plus the two typed-in ones; the rows of the older file have been replaced.
    EXPECT_EQ(Quantidade(), 10 + 2);
}

TEST_F(CNESFixture, ProgressoContaOsRegistrosEChegaAoFim)
{
    TObservadorCancela observador(0);
    auto importa = NovaImportacao();
    importa->AddObserver(&observador);
    ASSERT_TRUE(importa->Executar(ArquivoDeLinhas(1000)));
    EXPECT_EQ(observador.FUltimaPosicao, 102);
    EXPECT_EQ(observador.FUltimoTexto, QStringLiteral("1.000"));
    // The start, one per block of 300 lines, the end of the file and the two closing steps.
    EXPECT_EQ(observador.FNotificacoes, 1 + 3 + 1 + 2);
}

TEST_F(CNESFixture, ConexaoFechadaEhInformada)
{
    const QString arquivo = ArquivoDeLinhas(2);
    {
        // The inner block destroys the importer and this handle before removeDatabase runs; Qt
        // requires that no QSqlDatabase for the connection is still in use by then. The connection
        // is never opened, and the file is good, so the connection is the only reason to refuse.
        QSqlDatabase fechada
            = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("cnes-fechada"));
        TImportaCNES importa(QStringLiteral("cnes"), fechada);
        EXPECT_FALSE(importa.Executar(arquivo));
        EXPECT_EQ(
            importa.MSGErro(), QStringLiteral("O Banco de dados da CNES não está conectado."));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("cnes-fechada"));
}

// The constructor itself has to throw, and it is given an invalid QSqlDatabase, so the name is
// checked without a connection. No fixture is needed.
TEST(TImportaCNES, NomeDeTabelaQueNaoEhIdentificadorEhRecusado)
{
    EXPECT_THROW(
        TImportaCNES(QStringLiteral("cnes; drop table cnes"), QSqlDatabase()), EMVException);
}

} // namespace
