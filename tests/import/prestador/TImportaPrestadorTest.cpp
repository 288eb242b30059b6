/*
 * Exercises the provider import end to end, from a file on disk to the rows in the register,
 * links, movements and staging tables. Tests build a file from lines or raw bytes, run an engine
 * in replace or continue mode, then read the tables through the test's own connection. Three
 * endings are told apart: a finished run returns true whether it stored or refused the file, a
 * cancelled run returns false, and a failure of the file or database raises. Those that must
 * change nothing compare a full snapshot taken before the run with one taken after it.
 */
#include "prestador/TImportaPrestador.h"
#include "EMVException.h"
#include "TCancelaObserver.h"
#include "TImportaCadastroFixture.h"
#include "TMVFWDBConnection.h"

#include <QDate>
#include <QFile>

namespace
{

class ImportaPrestador : public TImportaCadastroFixture
{
protected:
    // Runs the import of the lines and returns the engine's verdict.
    bool Importar(const QStringList &linhas, bool excluir, TImportaPrestador *engine = nullptr,
        bool cabecalho = false)
    {
        // Serves callers that need just the verdict. A test that reads counters, errors or Gravado
        // afterwards passes its own engine, since this one ends with the call.
        TImportaPrestador local;
        TImportaPrestador &importa = engine ? *engine : local;
        importa.SetExcluirPrestadores(excluir);
        return importa.Importar(Arquivo(linhas), cabecalho);
    }

    QList<QVariantList> Prestadores() const
    {
        // Tests pick columns by position, 0 for the key and 5 for the company name, and rely on
        // the key order to know which provider is in which row.
        return Sql().Rows(
            "select Prestador_ID, Operadora_ID, CNPJCPF, CNES, Municipio_ID, RazaoSocial "
            "from Prestador order by Prestador_ID");
    }
    QList<QVariantList> Vinculos() const
    {
        return Sql().Rows(
            "select Prestador_ID, Plano_ID from PrestadorVinculo order by Prestador_ID, Plano_ID");
    }

    // An operator with two providers, links and movements, another
    // operator's provider with the same key as the file's first line, and
    // staging rows of the other operator.
    void Povoar()
    {
        // Keys 10 and 11 belong to the operator and 20 to the other one, so the other operator's
        // row comes last in key order and survives a replacement alone.
        InserirPrestador(10, Operadora, QStringLiteral("11222333000181"), QStringLiteral("1234567"),
            3550308, QStringLiteral("NOME ANTIGO LTDA"));
        InserirPrestador(
            11, Operadora, QStringLiteral("11444777000161"), QStringLiteral("7654321"), 4106902);
        InserirPrestador(20, OutraOperadora, QStringLiteral("11222333000181"),
            QStringLiteral("1234567"), 3550308, QStringLiteral("DA OUTRA OPERADORA"));
        // Provider 10 has the SCPA link but not the RPS one, which lets a test tell a link already
        // there from one still to be added.
        InserirVinculo(10, PlanoSCPA);
        InserirVinculo(11, PlanoRPS);
        InserirMovimento(100, 10);
        InserirMovimento(101, 11);
        // The high number 500 and the other operator's code make these staging rows easy to
        // recognise; a run for the first operator must neither clear nor count them.
        Sql().Exec(
            "insert into PrestadorTMP (PrestadorTMPID, OperadoraID, CNPJCPF) values (500, ?, '1')",
            { OutraOperadora });
        Sql().Exec("insert into PrestadorTMPVinculo (PrestadorTMPVinculoID, OperadoraID, "
                   "PrestadorTMPID, PlanoID) "
                   "values (500, ?, 500, 3)",
            { OutraOperadora });
    }

    // Two providers, each followed by its link: a company with a CNES, and a person with an
    // 11-digit CPF, no CNES and another municipality. Tests address these lines by index, so their
    // order matters: 0 is replaced to change a name, 1 is repeated as a duplicate link, and 2 is
    // the line that gets bad bytes.
    QStringList Bom() const
    {
        return { LinhaP(QStringLiteral("11222333000181"), QStringLiteral("1234567")),
            LinhaV(QStringLiteral("11222333000181"), QStringLiteral("1234567"),
                QStringLiteral("RPS"), QStringLiteral("123456")),
            LinhaP(QStringLiteral("52998224725"), QString(), QStringLiteral("4106902"),
                QStringLiteral("JOAO DA SILVA")),
            LinhaV(QStringLiteral("52998224725"), QString(), QStringLiteral("SCPA"),
                QStringLiteral("OURO-1")) };
    }
};

TEST_F(ImportaPrestador, AcceptedFileStoresProvidersWithTheirValuesAndLinks)
{
    TImportaPrestador importa;
    ASSERT_TRUE(Importar(Bom(), true, &importa));
    EXPECT_TRUE(importa.Gravado());
    EXPECT_FALSE(importa.GetErros().HasError());
    EXPECT_EQ(importa.QtdImportado(), 2);
    EXPECT_EQ(importa.Inseridos(), 2);
    EXPECT_EQ(importa.VinculosInseridos(), 2);

    // The checks below use positions in this select list, so a column added anywhere but at the
    // end shifts them.
    const auto rows = Sql().Rows("select Prestador_ID, Operadora_ID, CNPJCPF, CNES, Municipio_ID, "
                                 "RazaoSocial, Classificacao_ID, "
                                 "RelacaoOperadora_ID, TipoContratualizacao_ID, "
                                 "RegistroANSIntermediaria, DtContratualizacao, "
                                 "DtInicioPrestServico, DispServico_ID, UrgenciaEmergencia, "
                                 "DtUltimaAlteracao from Prestador order by Prestador_ID");
    ASSERT_EQ(rows.size(), 2);
    const QVariantList &p = rows.at(0);
    EXPECT_EQ(p.at(1).toString(), QString::fromLatin1(Operadora));
    EXPECT_EQ(p.at(2).toString(), QStringLiteral("11222333000181"));
    EXPECT_EQ(p.at(3).toString(), QStringLiteral("1234567"));
    EXPECT_EQ(p.at(4).toInt(), 3550308);
    EXPECT_EQ(p.at(5).toString(), QStringLiteral("CLINICA BOA SAUDE LTDA"));
    EXPECT_EQ(p.at(6).toString(), QStringLiteral("1"));
    EXPECT_EQ(p.at(7).toString(), QStringLiteral("C"));
    EXPECT_EQ(p.at(8).toString(), QStringLiteral("D"));
    EXPECT_EQ(p.at(10).toDate(), QDate(2010, 1, 10));
    EXPECT_EQ(p.at(11).toDate(), QDate(2010, 1, 15));
    EXPECT_EQ(p.at(12).toString(), QStringLiteral("T"));
    EXPECT_EQ(p.at(13).toString(), QStringLiteral("S"));
    // A provider just inserted has no date of last change.
    EXPECT_TRUE(p.at(14).isNull());
    EXPECT_EQ(rows.at(1).at(2).toString(), QStringLiteral("52998224725"));

    // The engine assigns the keys, so the expected links are built from the keys read back and not
    // from fixed numbers.
    const int primeiro = p.at(0).toInt();
    const int segundo = rows.at(1).at(0).toInt();
    // The outer parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    EXPECT_EQ(Vinculos(), (QList<QVariantList> { { primeiro, PlanoRPS }, { segundo, PlanoSCPA } }));
    // The staging rows of an accepted run stay, tagged with the operator.
    EXPECT_EQ(Sql()
                  .Scalar("select count(*) from PrestadorTMP where OperadoraID = ?", { Operadora })
                  .toInt(),
        2);
    EXPECT_EQ(
        Sql()
            .Scalar("select count(*) from PrestadorTMPVinculo where OperadoraID = ?", { Operadora })
            .toInt(),
        2);
}

TEST_F(ImportaPrestador, SecondImportOfTheSameFileDuplicatesNothing)
{
    // Continue mode on an empty register simply inserts, which gives the starting state for the
    // second run.
    ASSERT_TRUE(Importar(Bom(), false));
    const auto prestadores = Prestadores();
    const auto vinculos = Vinculos();

    QStringList mudado = Bom();
    mudado[0] = LinhaP(QStringLiteral("11222333000181"), QStringLiteral("1234567"),
        QStringLiteral("3550308"), QStringLiteral("CLINICA NOVO NOME LTDA"));
    mudado.append(mudado.at(1)); // the same link twice in one file
    TImportaPrestador importa;
    ASSERT_TRUE(Importar(mudado, false, &importa));
    EXPECT_EQ(importa.Inseridos(), 0);
    // Both providers count as updated although only the first has a new name: the counter follows
    // matched providers, not changed values.
    EXPECT_EQ(importa.Atualizados(), 2);
    EXPECT_EQ(importa.VinculosInseridos(), 0);

    const auto depois = Prestadores();
    ASSERT_EQ(depois.size(), prestadores.size());
    // The key must survive the update, because links and movements refer to the provider by it.
    EXPECT_EQ(depois.at(0).at(0), prestadores.at(0).at(0));
    EXPECT_EQ(depois.at(0).at(5).toString(), QStringLiteral("CLINICA NOVO NOME LTDA"));
    EXPECT_EQ(Vinculos(), vinculos);
    // The operator's staging rows of the first run were replaced.
    EXPECT_EQ(Sql()
                  .Scalar("select count(*) from PrestadorTMP where OperadoraID = ?", { Operadora })
                  .toInt(),
        2);
}

TEST_F(ImportaPrestador, ContinuingUpdatesTheOperatorsProviderAndAddsOnlyMissingLinks)
{
    Povoar();
    TImportaPrestador importa;
    ASSERT_TRUE(Importar({ LinhaP(QStringLiteral("11222333000181"), QStringLiteral("1234567")),
                             LinhaV(QStringLiteral("11222333000181"), QStringLiteral("1234567"),
                                 QStringLiteral("SCPA"), QStringLiteral("OURO-1")),
                             LinhaV(QStringLiteral("11222333000181"), QStringLiteral("1234567"),
                                 QStringLiteral("RPS"), QStringLiteral("123456")) },
        false, &importa));
    // The file names only provider 10. Its SCPA link exists already and its RPS link does not, so
    // one provider is updated and one link is added; provider 11, missing from the file, stays as
    // it was.
    EXPECT_EQ(importa.Atualizados(), 1);
    EXPECT_EQ(importa.Inseridos(), 0);
    EXPECT_EQ(importa.VinculosInseridos(), 1);

    const auto prestadores = Prestadores();
    ASSERT_EQ(prestadores.size(), 3);
    EXPECT_EQ(
        prestadores.at(0).at(5).toString(), QStringLiteral("CLINICA BOA SAUDE LTDA")); // 10 updated
    EXPECT_EQ(prestadores.at(1).at(5).toString(), QStringLiteral("PRESTADOR DE TESTE")); // 11 kept
    // The other operator's provider with the same key is neither changed nor linked.
    EXPECT_EQ(prestadores.at(2).at(5).toString(), QStringLiteral("DA OUTRA OPERADORA"));
    EXPECT_EQ(Vinculos(),
        (QList<QVariantList> { { 10, PlanoRPS }, { 10, PlanoSCPA }, { 11, PlanoRPS } }));
    EXPECT_EQ(Sql().Count(QStringLiteral("Movimento")), 2);
    // Another operator's staging rows are left alone.
    EXPECT_EQ(
        Sql()
            .Scalar("select count(*) from PrestadorTMP where OperadoraID = ?", { OutraOperadora })
            .toInt(),
        1);
}

TEST_F(ImportaPrestador, ReplacingDeletesTheOperatorsProvidersWithTheirLinksAndMovements)
{
    Povoar();
    TImportaPrestador importa;
    ASSERT_TRUE(Importar(Bom(), true, &importa));
    EXPECT_EQ(importa.Inseridos(), 2);
    const auto prestadores = Prestadores();
    ASSERT_EQ(prestadores.size(), 3);
    // Providers 10 and 11 are gone, so the first row is the other operator's 20, followed by the
    // two from the file.
    EXPECT_EQ(prestadores.at(0).at(0).toInt(), 20);
    EXPECT_GT(prestadores.at(1).at(0).toInt(), 20); // new keys above every key of the file
    // Both movements belonged to the deleted providers, so none may remain.
    EXPECT_EQ(Sql().Count(QStringLiteral("Movimento")), 0);
    // The links of 10 and 11 went with them; the two counted here are the ones in the file.
    EXPECT_EQ(Sql().Count(QStringLiteral("PrestadorVinculo")), 2);
}

TEST_F(ImportaPrestador, RefusedFileLeavesTheDatabaseExactlyAsItWas)
{
    Povoar();
    // The snapshot covers the staging tables as well, so rows staged by the refused run must also
    // be gone in the end.
    const auto antes = Conteudo();
    QStringList linhas = Bom();
    // The operator has no RPS plan 999. The four lines before it are good, so this one link is
    // what refuses the whole file.
    linhas.append(QStringLiteral("V;11222333000181;1234567;3550308;RPS;999"));
    TImportaPrestador importa;
    ASSERT_TRUE(Importar(linhas, true, &importa));
    EXPECT_TRUE(importa.GetErros().HasError());
    EXPECT_FALSE(importa.Gravado());
    EXPECT_EQ(Conteudo(), antes);
}

TEST_F(ImportaPrestador, CancelInEitherPassLeavesTheDatabaseExactlyAsItWas)
{
    Povoar();
    const auto antes = Conteudo();
    // The first text is shown while the file is read and the second while the providers are
    // stored. A cancel in the second pass must also undo what that pass has already done to the
    // register.
    for (const QString &texto :
        { QStringLiteral("Importando Arquivo"), QStringLiteral("Salvando Prestadores") }) {
        // The observer asks for the cancel when its text comes up. It is declared before the
        // engine, so it is destroyed after it and the engine never holds a dead observer.
        TCancelaObserver observer(texto);
        TImportaPrestador importa;
        importa.AddObserver(&observer);
        // A cancelled run returns false, unlike a refused one, which returns true with errors in
        // its list.
        EXPECT_FALSE(Importar(Bom(), true, &importa)) << texto.toStdString();
        EXPECT_TRUE(importa.Cancelado());
        EXPECT_FALSE(importa.Gravado());
        EXPECT_TRUE(observer.Textos().contains(texto));
        // The second turn starts from the data the first one left, so this check also protects its
        // starting point.
        EXPECT_EQ(Conteudo(), antes) << texto.toStdString();
    }
}

TEST_F(ImportaPrestador, DatabaseFailureWhileStoringRaisesAndLeavesTheDatabaseAsItWas)
{
    Povoar();
    // The engine refuses one company name, as a broken disk would refuse a write.
    TMVFWDBConnection::GetInstance().Disconnect();
    // The exception has to exist before the trigger that names it. Both are created while the
    // imports' connection is closed, so the change to Prestador does not meet a connection using
    // that table, and the import reconnects with the trigger in place.
    Sql().Exec("create exception E_FALHA_TESTE 'falha simulada na gravação'");
    Sql().Exec("create trigger T_FALHA_TESTE for Prestador before insert as begin "
               "if (new.RazaoSocial = 'FALHA NA GRAVACAO LTDA') then exception E_FALHA_TESTE; end");
    TMVFWDBConnection::GetInstance().Connect();
    const auto antes = Conteudo();

    QStringList linhas = Bom();
    // The line breaks no import rule, so the file passes the reading pass and the failure comes
    // only while storing. Being last, it strikes when the replacement is already under way. The
    // name is shorter than 60 characters, so it reaches the trigger uncut.
    linhas.append(LinhaP(CNPJ(55), QStringLiteral("5555555"), QStringLiteral("3550308"),
        QStringLiteral("FALHA NA GRAVACAO LTDA")));
    TImportaPrestador importa;
    importa.SetExcluirPrestadores(true);
    try {
        // The engine is called directly because the test wants the exception and its text, not a
        // return value.
        importa.Importar(Arquivo(linhas), false);
        FAIL() << "a falha do banco deveria chegar ao chamador";
    } catch (const EMVDatabaseError &e) {
        // The database layer may report the exception by its name or by its text, so either one is
        // accepted.
        EXPECT_TRUE(e.message().contains(QStringLiteral("E_FALHA_TESTE"), Qt::CaseInsensitive)
            || e.message().contains(QStringLiteral("falha simulada")))
            << e.message().toStdString();
    }
    EXPECT_FALSE(importa.Gravado());
    EXPECT_EQ(Conteudo(), antes);
}

// A file with no provider line must never replace the register with nothing.
TEST_F(ImportaPrestador, FileWithoutAProviderLineIsRefusedAndChangesNothing)
{
    Povoar();
    const auto antes = Conteudo();
    // Builds the same junk on each run: the bytes start 11, 48, 85. As 37 is odd, each block of
    // 256 bytes holds every byte value once, zero bytes and line breaks included.
    QByteArray lixo(4096, '\0');
    for (int i = 0; i < lixo.size(); ++i)
        lixo[i] = static_cast<char>((i * 37 + 11) % 256);
    // The header-only file comes twice because it fails by two routes: unskipped, its first field
    // is no provider type and the line is passed over; skipped, nothing is left to read.
    const struct {
        const char *Nome;
        QByteArray Bytes;
        bool Cabecalho;
    } casos[] = {
        { "empty", QByteArray(), false },
        { "binary junk", lixo, false },
        { "header only", "TipoRegistro;CNPJCPF;CNES;MunicipioID;ClassificacaoID\r\n", false },
        { "header only, skipped", "TipoRegistro;CNPJCPF;CNES;MunicipioID;ClassificacaoID\r\n", true },
    };
    for (const auto &caso : casos) {
        // In replace mode an accepted file of this kind would empty the register, and in continue
        // mode it would pass as a success that did nothing. Both must be refused.
        for (const bool excluir : { true, false }) {
            SCOPED_TRACE(std::string(caso.Nome) + (excluir ? ", replacing" : ", continuing"));
            QFile arquivo(FPasta.filePath(QStringLiteral("sem-prestadores.csv")));
            // The bytes are written directly because Arquivo joins and encodes text lines. The
            // same name serves all eight runs, so the previous content has to be cut off.
            ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
            arquivo.write(caso.Bytes);
            arquivo.close();
            TImportaPrestador importa;
            importa.SetExcluirPrestadores(excluir);
            EXPECT_TRUE(importa.Importar(arquivo.fileName(), caso.Cabecalho));
            EXPECT_FALSE(importa.Gravado());
            // Stops the test on an empty list, since last() below needs at least one entry.
            ASSERT_TRUE(importa.GetErros().HasError());
            const auto erros = importa.GetErros().GetDataset();
            // Junk may produce entries of its own first, so the message is expected at the end.
            // Its line number is 0 because it concerns the file and not one line.
            EXPECT_EQ(erros.last().Mensagem, TImportaPrestador::MensagemSemPrestadores());
            EXPECT_EQ(erros.last().LinhaNumero, 0);
            EXPECT_EQ(Conteudo(), antes);
        }
    }
}

TEST_F(ImportaPrestador, LineThatIsNotUtf8IsRefusedWithItsNumber)
{
    Povoar();
    const auto antes = Conteudo();
    QStringList linhas = Bom();
    // The marker @@ holds the place of the bad bytes, because text in a QString would be encoded
    // as valid UTF-8.
    linhas[2] = LinhaP(QStringLiteral("52998224725"), QString(), QStringLiteral("4106902"),
                       QStringLiteral("JOAO DA SILVA @@"));
    QByteArray bytes = "\xEF\xBB\xBF" + linhas.join(QStringLiteral("\r\n")).toUtf8();
    // The byte E3 opens a three-byte UTF-8 sequence, but the letter O follows where a continuation
    // byte is required, so the line cannot be decoded.
    bytes.replace("@@", "S\xE3O"); // Latin-1 in a UTF-8 file
    QFile arquivo(FPasta.filePath(QStringLiteral("utf8.csv")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write(bytes);
    arquivo.close();
    TImportaPrestador importa;
    importa.SetExcluirPrestadores(true);
    EXPECT_TRUE(importa.Importar(arquivo.fileName(), false));
    EXPECT_FALSE(importa.Gravado());
    const auto erros = importa.GetErros().GetDataset();
    ASSERT_FALSE(erros.isEmpty());
    EXPECT_EQ(erros.first().LinhaNumero, 3);
    EXPECT_TRUE(erros.first().Mensagem.contains(QStringLiteral("A linha 3 contém bytes que não são texto UTF-8 válido")))
        << erros.first().Mensagem.toStdString();
    EXPECT_EQ(Conteudo(), antes);
}

TEST_F(ImportaPrestador, MissingFileRaisesAndChangesNothing)
{
    Povoar();
    const auto antes = Conteudo();
    TImportaPrestador importa;
    importa.SetExcluirPrestadores(true);
    // A file that cannot be opened raises, whereas an empty one is a finished run with an error in
    // its list.
    EXPECT_THROW(
        importa.Importar(FPasta.filePath(QStringLiteral("nao-existe.csv")), false), EMVFileError);
    EXPECT_EQ(Conteudo(), antes);
}

TEST_F(ImportaPrestador, LinksFindProvidersAlreadyWrittenAndStillCached)
{
    QStringList linhas;
    // All providers share the municipality and have no CNES, so only the CNPJ tells them apart.
    // Provider i sits at index i - 1, which the insert positions below depend on.
    for (int i = 1; i <= 350; ++i)
        linhas.append(LinhaP(CNPJ(i), QString(), QStringLiteral("3550308")));
    // Provider 305 is still in the cache (written in blocks of 300), provider 2 is written.
    linhas.insert(
        305, LinhaV(CNPJ(305), QString(), QStringLiteral("RPS"), QStringLiteral("123456")));
    // At this point the first 300 providers are written and 301 to 305 are cached, so these two
    // neighbouring links need both places searched.
    linhas.insert(306, LinhaV(CNPJ(2), QString(), QStringLiteral("RPS"), QStringLiteral("123456")));
    // The same pair of situations at the end of the file: provider 1 went out with the first
    // block, while 350 is in the incomplete second one.
    linhas.append(LinhaV(CNPJ(1), QString(), QStringLiteral("SCPA"), QStringLiteral("OURO-1")));
    linhas.append(LinhaV(CNPJ(350), QString(), QStringLiteral("SCPA"), QStringLiteral("OURO-1")));

    TImportaPrestador importa;
    ASSERT_TRUE(Importar(linhas, true, &importa));
    ASSERT_FALSE(importa.GetErros().HasError())
        << importa.GetErros().GetDataset().first().Mensagem.toStdString();
    // The total is 300 plus a last block of 50, so the providers left in the cache at the end of
    // the file must be written too.
    EXPECT_EQ(Sql().Count(QStringLiteral("Prestador")), 350);
    const auto vinculos
        = Sql().Rows("select p.CNPJCPF, v.Plano_ID from PrestadorVinculo v "
                     "join Prestador p on p.Prestador_ID = v.Prestador_ID order by 1, 2");
    // The query sorts by CNPJ, so the expected list has to keep that order.
    EXPECT_EQ(vinculos,
        (QList<QVariantList> { { CNPJ(1), PlanoSCPA }, { CNPJ(2), PlanoRPS },
            { CNPJ(305), PlanoRPS }, { CNPJ(350), PlanoSCPA } }));
}

TEST_F(ImportaPrestador, HeaderLineImportsTheSameWithOrWithoutTheHeaderOption)
{
    QStringList linhas = Bom();
    linhas.prepend(
        QStringLiteral("TipoRegistro;CNPJCPF;CNES;MunicipioID;ClassificacaoID;RazaoSocial"));
    // Without the option the header is passed over as an unknown record type; with it the line is
    // skipped unread. Replace mode deletes what the first turn stored, so both turns must arrive
    // at 2 providers and 2 links by themselves.
    for (bool cabecalho : { false, true }) {
        TImportaPrestador importa;
        importa.SetExcluirPrestadores(true);
        ASSERT_TRUE(importa.Importar(Arquivo(linhas), cabecalho));
        // The size covers warnings as well as errors, so the header may not leave even a notice.
        EXPECT_EQ(importa.GetErros().GetDataset().size(), 0) << cabecalho;
        EXPECT_EQ(Sql().Count(QStringLiteral("Prestador")), 2) << cabecalho;
        EXPECT_EQ(Sql().Count(QStringLiteral("PrestadorVinculo")), 2) << cabecalho;
    }
}

TEST_F(ImportaPrestador, CutCompanyNameIsStoredWithItsFirstSixtyCharactersAndAWarning)
{
    // 8 characters and 62 more make 70, so the stored name must be "CLINICA " followed by 52 of
    // the letters B.
    const QString longo = QStringLiteral("CLINICA ") + QString(62, QLatin1Char('B'));
    TImportaPrestador importa;
    ASSERT_TRUE(Importar({ LinhaP(QStringLiteral("11222333000181"), QStringLiteral("1234567"),
                             QStringLiteral("3550308"), longo) },
        true, &importa));
    EXPECT_TRUE(importa.Gravado());
    EXPECT_EQ(importa.GetErros().GetAlertsCount(), 1);
    EXPECT_EQ(Sql().Scalar("select RazaoSocial from Prestador").toString(), longo.left(60));
}

TEST_F(ImportaPrestador, UtfEightFileWithByteOrderMarkReadsItsFirstLineAndAccents)
{
    TImportaPrestador importa;
    importa.SetExcluirPrestadores(true);
    const QString nome = QStringLiteral("CLÍNICA SÃO JOSÉ LTDA");
    // The provider is on the very first line on purpose. A mark left in front of it would make the
    // first field differ from "P", and the file would be refused for having no provider.
    ASSERT_TRUE(
        importa.Importar(Arquivo({ LinhaP(QStringLiteral("11222333000181"),
                                     QStringLiteral("1234567"), QStringLiteral("3550308"), nome) },
                             QStringLiteral("utf8.csv"), true),
            false));
    EXPECT_TRUE(importa.Gravado());
    EXPECT_EQ(Sql().Scalar("select RazaoSocial from Prestador").toString(), nome);
}

TEST_F(ImportaPrestador, ProgressFollowsBothPasses)
{
    // This text does not come up in the run, so the observer only records what it is told and does
    // not cancel.
    TCancelaObserver observer(QStringLiteral("texto que nunca aparece"));
    TImportaPrestador importa;
    importa.AddObserver(&observer);
    ASSERT_TRUE(Importar(Bom(), true, &importa));
    EXPECT_TRUE(observer.Textos().contains(QStringLiteral("Importando Arquivo")));
    EXPECT_TRUE(observer.Textos().contains(QStringLiteral("Salvando Prestadores")));
    // The overall progress counts passes, one for reading and one for storing, and must stand at
    // its maximum when the run ends.
    EXPECT_EQ(importa.SubjectInfo().GlobalPosition, 2u);
    EXPECT_EQ(importa.SubjectInfo().GlobalMax, 2);
}

} // namespace
