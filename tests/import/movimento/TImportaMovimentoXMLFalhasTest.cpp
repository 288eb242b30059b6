/*
 * Runs the XML movement import on files that must not be stored and checks the message and the
 * state of the database after each. The fixture fills the tables, keeps a copy of their contents
 * and asks for the old movements to be replaced, so a deletion that was not undone would show. A
 * failure comes as an exception whose text ends with the tag being read, a refusal as a false
 * result with errors, and a cancellation as a false result without them. Two helpers serve single
 * tests: an observer that cancels at a chosen notification and a thread that notices whether a
 * named pipe is opened. A test that changes the starting rows must renew the copy before
 * comparing.
 */
#include "TImportaMovimentoXMLFixture.h"

#include "EMVException.h"
#include "IObserver.h"
#include "movimento/TImportaMovimentoXML.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The competence holds movements and links before every case: a refused,
// cancelled or failing import that asked to replace them leaves them (and
// everything else) exactly as they were.
class ImportaMovimentoXMLFalhas : public TImportaMovimentoXMLFixture
{
protected:
    void SetUp() override
    {
        TImportaMovimentoXMLFixture::SetUp();
        InserirMovimento(5, Competencia, QStringLiteral("V"), QStringLiteral("11444777000161"), QString(), 3550308);
        InserirMovimento(6, Competencia, QStringLiteral("E"), QStringLiteral("99887766000105"), QString(), 0);
        Sql().Exec("insert into MovimentoVinculo (Movimento_ID, Plano_ID) values (5, 1)");
        // Taken after the last insert, because every later comparison uses these two copies.
        FMovimentosAntes = Movimentos();
        FVinculosAntes = Vinculos();
        // Makes the comparison stricter: with the deletion requested, the old rows survive only if
        // the import really undoes or never starts it.
        FImportacao.SetExcluirDados(true);
    }

    void EsperarBancoIntacto()
    {
        EXPECT_EQ(Movimentos(), FMovimentosAntes);
        EXPECT_EQ(Vinculos(), FVinculosAntes);
    }

    // The message of the failure the import raises (empty when none).
    QString Falha(const QString &arquivo)
    {
        // Catches only EMVException, so an exception of another type fails the test. An empty
        // result means that nothing was thrown, which is also the case for a file refused with a
        // list of errors.
        try {
            FImportacao.ImportarArquivo(arquivo);
        } catch (const EMVException &e) {
            return e.message();
        }
        return QString();
    }

    // One object for the whole test. A test that imports several files through Falha therefore
    // also checks that the importer can be used again after a failure.
    TImportaMovimentoXML FImportacao;
    QList<QVariantList> FMovimentosAntes;
    QList<QVariantList> FVinculosAntes;
};

struct TCasoFalha {
    const char *Nome;
    QString Conteudo;
    // Only the start of the message is fixed, which leaves room for details that follow it.
    QString InicioDaMensagem;
    QString UltimaLinha;
};

void PrintTo(const TCasoFalha &caso, std::ostream *os)
{
    *os << caso.Nome;
}

class ImportaMovimentoXMLFalhaDeLeitura : public ImportaMovimentoXMLFalhas,
                                          public ::testing::WithParamInterface<TCasoFalha>
{
};

TEST_P(ImportaMovimentoXMLFalhaDeLeitura, TerminaComATagENaoMudaOBanco)
{
    const QString mensagem = Falha(Escrever(GetParam().Conteudo));
    // The message is the cause, an empty line and the tag: "cause", "", "TAG: x" after the split.
    // The size is asserted first because the checks below index from the end.
    const QStringList linhas = mensagem.split(QStringLiteral("\r\n"));
    ASSERT_GE(linhas.size(), 3) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.startsWith(GetParam().InicioDaMensagem)) << mensagem.toStdString();
    EXPECT_EQ(linhas.at(linhas.size() - 2), QString());
    EXPECT_EQ(linhas.last(), GetParam().UltimaLinha);
    EsperarBancoIntacto();
}

using F = TImportaMovimentoXMLFixture;

// Starts from the default provider and changes one value, so the failure can only come from the
// date. ComMunicipio does the same for the municipality.
F::TPrestadorXML ComData(const char *data)
{
    F::TPrestadorXML p;
    p.DataContrato = QString::fromLatin1(data);
    return p;
}

F::TPrestadorXML ComMunicipio(const char *municipio)
{
    F::TPrestadorXML p;
    p.Municipio = QString::fromLatin1(municipio);
    return p;
}

// The two dates fail for different reasons: 31/02/2021 has the right form but no such day exists,
// and 2021-03-05 is a real day in another form. In the malformed file the end tag of cnes is
// removed, and the error is noticed further on, so the tag reported is vinculacao. The lambda
// builds a std::string because googletest does not take the name as a char pointer.
INSTANTIATE_TEST_SUITE_P(
    Casos, ImportaMovimentoXMLFalhaDeLeitura,
    ::testing::Values(
        TCasoFalha{"DataInvalida", F::Documento(F::Cabecalho() + F::Inclusao(ComData("31/02/2021"))),
                   QStringLiteral("'31/02/2021' não é uma data válida"), QStringLiteral("TAG: dataContratualizacao")},
        TCasoFalha{"DataEmOutroFormato", F::Documento(F::Cabecalho() + F::Inclusao(ComData("2021-03-05"))),
                   QStringLiteral("'2021-03-05' não é uma data válida"), QStringLiteral("TAG: dataContratualizacao")},
        TCasoFalha{"MunicipioNaoNumerico", F::Documento(F::Cabecalho() + F::Inclusao(ComMunicipio("35A030"))),
                   QStringLiteral("'35A030' não é um valor inteiro válido"),
                   QStringLiteral("TAG: codigoMunicipioIBGE")},
        TCasoFalha{"XMLMalFormado",
                   F::Documento(F::Cabecalho() + F::Inclusao({})).replace(QStringLiteral("</cnes>"), QString()),
                   QStringLiteral("O arquivo não é um XML válido"), QStringLiteral("TAG: vinculacao")}),
    [](const ::testing::TestParamInfo<TCasoFalha> &info) { return std::string(info.param.Nome); });

TEST_F(ImportaMovimentoXMLFalhas, BytesQueNaoSaoUtf8FalhamMesmoComOutraCodificacaoDeclarada)
{
    // The byte E9 is a valid letter in the declared ISO-8859-1, but followed by "<" it is not
    // valid UTF-8. The file is written as raw bytes, since going through QString would encode the
    // letter again and hide the case.
    const QString mensagem = Falha(EscreverBytes(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><operadora><registroANS>\xe9</registroANS></operadora>",
        QStringLiteral("R.RPI")));
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("O arquivo não é um XML válido"))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("\r\n\r\nTAG: "))) << mensagem.toStdString();
    EsperarBancoIntacto();
}

TEST_F(ImportaMovimentoXMLFalhas, ArquivoInexistenteFalhaSemMudarOBanco)
{
    const QString mensagem = Falha(FPasta.filePath(QStringLiteral("nao-existe.RPI")));
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Não foi possível abrir o arquivo"))) << mensagem.toStdString();
    // Nothing was read, so the tag after "TAG: " is empty. The trailer is still there, which keeps
    // the form of the message the same for all failures.
    EXPECT_TRUE(mensagem.endsWith(QStringLiteral("\r\n\r\nTAG: ")));
    EsperarBancoIntacto();
}

TEST_F(ImportaMovimentoXMLFalhas, ArquivoRecusadoNaoExcluiOMovimentoAntigo)
{
    // The two exclusions are equal, so the second repeats the key of the first. This is a refusal
    // by the rules: the call returns false with one error and throws nothing.
    EXPECT_FALSE(FImportacao.ImportarArquivo(Escrever(
        Documento(Cabecalho() + Inclusao({}) + Exclusao(QStringLiteral("11444777000161"), QStringLiteral("7654321"),
                                                        QStringLiteral("355030"))
                  + Exclusao(QStringLiteral("11444777000161"), QStringLiteral("7654321"), QStringLiteral("355030"))))));
    EXPECT_EQ(FImportacao.Erros().Count(), 1);
    EsperarBancoIntacto();
}

TEST_F(ImportaMovimentoXMLFalhas, FalhaDoBancoAoGravarDesfazTudo)
{
    // The links are written after the movements: a refusal there must take
    // the movements (and the deletion of the old ones) back too.
    Sql().Exec("recreate exception lumo_teste_falha 'falha de teste'");
    // Refuses every new link. It is created after SetUp, so the link of movement 5 is already in
    // place and is not affected.
    Sql().Exec("create trigger lumo_teste_falha for MovimentoVinculo before insert as begin "
               "exception lumo_teste_falha; end");
    F::TPrestadorXML p;
    // Gives the inclusion a plan, so that there is a link to write and the trigger fires.
    p.PlanosRPS = QStringList{QStringLiteral("467891234")};
    const QString mensagem = Falha(Escrever(Documento(Cabecalho() + Inclusao(p))));
    EXPECT_TRUE(mensagem.contains(QStringLiteral("falha de teste"))) << mensagem.toStdString();
    // The failure happens while storing, after the reading, so the tag reported is that of the
    // root element.
    EXPECT_TRUE(mensagem.endsWith(QStringLiteral("\r\n\r\nTAG: operadora"))) << mensagem.toStdString();
    EsperarBancoIntacto();
}

// Asks the engine to stop at the n-th notification.
class TCancelarNa : public IObserver
{
public:
    explicit TCancelarNa(int vez) : FVez(vez) {}
    void Update(const TSubject &) override { ++FVezes; }
    // Compares with >=, so the answer stays true once the chosen notification has come, however
    // often it is asked. Before the first notification it is false even for FVez = 1.
    bool UserCanceled() const override { return FVezes >= FVez; }
    int Vezes() const { return FVezes; }

private:
    int FVez;
    int FVezes = 0;
};

TEST_F(ImportaMovimentoXMLFalhas, CancelarEmQualquerPontoNaoGravaNada)
{
    // 700 valid exclusions: notifications at the start, every 300 blocks,
    // at the end of the reading, then while storing.
    QString blocos;
    // The CNES runs from 2000000 to 2000699, always 7 digits and never repeated, so the exclusions
    // are valid and distinct even without a CNPJ/CPF.
    for (int i = 0; i < 700; ++i)
        blocos += Exclusao(QString(), QStringLiteral("%1").arg(2000000 + i), QStringLiteral("355030"));
    const QString arquivo = Escrever(Documento(blocos), QStringLiteral("R.RPE"));

    int notificacoes = 0;
    {
        // A limit that is never reached turns the observer into a plain counter. The full run
        // tells how many notifications this file produces, so the points of cancellation need no
        // fixed numbers.
        TCancelarNa nunca(1000000);
        TImportaMovimentoXML contagem;
        contagem.AddObserver(&nunca);
        // The same option as in the cancelled runs, so that the count applies to them.
        contagem.SetExcluirDados(true);
        // Counted on a run that is then undone by hand: the file is valid.
        ASSERT_TRUE(contagem.ImportarArquivo(arquivo)) << Erros(contagem).join(QLatin1Char('|')).toStdString();
        notificacoes = nunca.Vezes();
        EXPECT_EQ(contagem.QuantidadeMovimentos(), 700);
        Sql().Exec("delete from Movimento");
    }
    // Also guards the list of points below: with too few notifications, the second and the next to
    // last could be the same.
    ASSERT_GE(notificacoes, 6);

    // Put the starting rows back for the cancelled runs.
    InserirMovimento(5, Competencia, QStringLiteral("V"), QStringLiteral("11444777000161"), QString(), 3550308);
    InserirMovimento(6, Competencia, QStringLiteral("E"), QStringLiteral("99887766000105"), QString(), 0);
    Sql().Exec("delete from MovimentoVinculo");
    Sql().Exec("insert into MovimentoVinculo (Movimento_ID, Plano_ID) values (5, 1)");
    // The full run replaced the original rows and these were written anew, so the copies from
    // SetUp are renewed as well.
    FMovimentosAntes = Movimentos();
    FVinculosAntes = Vinculos();

    // Covers both ends. Cancelling at the very last notification must still store nothing, so the
    // import has to ask about cancellation after it and before making the changes permanent.
    for (int vez : {1, 2, notificacoes - 1, notificacoes}) {
        SCOPED_TRACE(vez);
        TCancelarNa cancelar(vez);
        TImportaMovimentoXML importacao;
        importacao.AddObserver(&cancelar);
        importacao.SetExcluirDados(true);
        EXPECT_FALSE(importacao.ImportarArquivo(arquivo));
        EXPECT_TRUE(importacao.Cancelado());
        EXPECT_FALSE(importacao.TemErro());
        // The count stops at the chosen number, which proves that no notification is sent after
        // the cancellation.
        EXPECT_EQ(cancelar.Vezes(), vez);
        EsperarBancoIntacto();
    }
}

// Watches a named pipe: any process that opens it for reading (the parser
// following an entity to it) is seen, and is given a few bytes so that it
// does not block.
class TVigiaFifo
{
public:
    explicit TVigiaFifo(const QString &path) : FPath(QFile::encodeName(path))
    {
        // Throws before the thread exists. This order matters: the destructor does not run for an
        // object whose constructor threw, so a thread already started would never be joined.
        if (mkfifo(FPath.constData(), 0600) != 0)
            throw std::runtime_error("mkfifo");
        FThread = std::thread([this] {
            while (!FParar.load()) {
                // Opening a pipe only for writing and without blocking fails while nobody has it
                // open for reading. A valid descriptor is therefore the proof that a reader
                // exists.
                const int fd = ::open(FPath.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    // Recorded before writing, so the reader is noticed whatever becomes of the
                    // write.
                    FAberto.store(true);
                    const char segredo[] = "SEGREDO";
                    [[maybe_unused]] const auto escritos = ::write(fd, segredo, sizeof(segredo) - 1);
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~TVigiaFifo()
    {
        // Must come before the join: the loop ends only when it sees this flag, and the join would
        // otherwise wait forever.
        FParar.store(true);
        FThread.join();
    }
    bool Aberto() const { return FAberto.load(); }

private:
    QByteArray FPath;
    std::atomic<bool> FParar{false};
    std::atomic<bool> FAberto{false};
    // Declared last, so the path and both flags are initialised before the thread can exist.
    std::thread FThread;
};

TEST_F(ImportaMovimentoXMLFalhas, DeclaracaoDeTipoDeDocumentoERecusadaSemLerOAlvo)
{
    // Only a path at this point. The watcher creates the pipe there, and mkfifo fails if something
    // already has that name.
    const QString alvo = FPasta.filePath(QStringLiteral("alvo"));
    TVigiaFifo vigia(alvo);
    const QString url = QUrl::fromLocalFile(alvo).toString();
    // The first three point to the pipe in different ways. The last one has no outside target but
    // grows tenfold at each level: a has 10 characters, b 100, and i, eight levels above a,
    // 1,000,000,000. All must be refused at the declaration, before any entity is resolved.
    const QStringList hostis{
        // External general entity used in a value.
        QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE operadora [<!ENTITY xxe SYSTEM \"%1\">]>"
                       "<operadora><solicitacao><nossoNumero>1</nossoNumero><isencaoOnus>N</isencaoOnus>"
                       "<inclusaoPrestador><razaoSocial>&xxe;</razaoSocial></inclusaoPrestador></solicitacao>"
                       "</operadora>")
            .arg(url),
        // External DTD.
        QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE operadora SYSTEM \"%1\"><operadora/>").arg(url),
        // External parameter entity.
        QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE operadora [<!ENTITY % p SYSTEM \"%1\"> %p;]><operadora/>")
            .arg(url),
        // Entity expansion bomb.
        QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE operadora [<!ENTITY a \"aaaaaaaaaa\">"
                       "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                       "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
                       "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"><!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">"
                       "<!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\"><!ENTITY i \"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\">]>"
                       "<operadora><solicitacao><inclusaoPrestador><razaoSocial>&i;</razaoSocial>"
                       "</inclusaoPrestador></solicitacao></operadora>")};
    for (const QString &conteudo : hostis) {
        SCOPED_TRACE(conteudo.toStdString());
        const QString mensagem = Falha(Escrever(conteudo));
        // The message is the one about the declaration and not the one for invalid XML, which
        // shows that the declaration itself was the reason.
        EXPECT_TRUE(mensagem.startsWith(QStringLiteral("O arquivo contém uma declaração de tipo de documento")))
            << mensagem.toStdString();
        EsperarBancoIntacto();
    }
    // Give a reader that might have been started a moment to be seen.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The watcher tries about every millisecond, so the pause before this check gives it many
    // chances to notice a reader that opened the pipe.
    EXPECT_FALSE(vigia.Aberto());
}

TEST_F(ImportaMovimentoXMLFalhas, EntidadeNaoDeclaradaEErroDeXML)
{
    // With no document type there is nothing to refuse at the start, so the unknown entity comes
    // out as an XML error, with a different message from the test above.
    const QString mensagem = Falha(Escrever(QStringLiteral(
        "<?xml version=\"1.0\"?><operadora><solicitacao><inclusaoPrestador><razaoSocial>&xxe;</razaoSocial>"
        "</inclusaoPrestador></solicitacao></operadora>")));
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("O arquivo não é um XML válido"))) << mensagem.toStdString();
    EsperarBancoIntacto();
}

} // namespace

// 200,000 attributes on one element: refused by the shape of the file before
// the parser spends minutes comparing them, with the element and its line.
TEST_F(ImportaMovimentoXMLFalhas, ElementoComAtributosDemaisERecusadoComALinha)
{
    QString atributos;
    // The names a0 to a199999 are all different, so the element breaks only the limit on their
    // number and not the XML rule against repeated attributes.
    for (int i = 0; i < 200000; ++i)
        atributos += QStringLiteral(" a%1=\"x\"").arg(i);
    QString conteudo = Documento(Cabecalho() + Inclusao({}));
    conteudo.replace(QStringLiteral("<solicitacao>"), QStringLiteral("\n<solicitacao") + atributos + QLatin1Char('>'));
    const QString mensagem = Falha(Escrever(conteudo));
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("O elemento <solicitacao> da linha 2 tem mais de 64 atributos.")))
        << mensagem.left(300).toStdString();
    EsperarBancoIntacto();
}
