/*
 * Checks the record that TGerarXMLRPS leaves in the REMESSA tables against the files it wrote.
 * RegistroRemessa prepares a competence with three kinds of movement, and Gerador builds a ready
 * generator. The movements are first stored as a compact copy, so the tests call
 * TRemessaCopiaExpansao before they read REMESSAMOVIMENTO. TOutroUsuario changes the data in the
 * middle of a run to prove that record and files describe the same set of movements.
 */
#include "RPSFixture.h"

#include "EMVException.h"
#include "IObserver.h"
#include "TGerarXMLRPS.h"
#include "TSubject.h"
#include "remessa/TRemessaCopiaExpansao.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>

// Every generation that writes files leaves its filing in the history, and
// only then: the record and the files exist together or not at all.
namespace {

class RegistroRemessa : public RPSFixture
{
protected:
    // Two inclusions, one exclusion and one linking in the tested competence, and no alteration,
    // so a run writes three files.
    void SetUp() override
    {
        RPSFixture::SetUp();
        InserirPlano(10, QStringLiteral("RPS"), QStringLiteral("123456789"));
        InserirPlano(11, QStringLiteral("SCPA"), QStringLiteral("PROPRIO-1"));
        InserirMovimento({.Id = 1, .Tipo = "I", .CNPJCPF = "12345678909", .Municipio_ID = 3550308,
                          .RazaoSocial = "INCLUIDO"});
        InserirMovimento({.Id = 2, .Tipo = "I", .CNPJCPF = "52998224725", .Municipio_ID = 3550308,
                          .RazaoSocial = "OUTRO INCLUIDO"});
        InserirMovimento({.Id = 3, .Tipo = "E", .CNPJCPF = "11222333000181", .Municipio_ID = 3550308});
        InserirMovimento({.Id = 4, .Tipo = "V", .CNPJCPF = "11444777000161", .Municipio_ID = 3550308});
        // A movement of the other batch is not part of this filing.
        InserirMovimento({.Id = 5, .Tipo = "I", .Competencia = OutraCompetencia, .CNPJCPF = "39053344705"});
        Vincular(1, 10);
        Vincular(1, 11);
        Vincular(4, 11);
    }

    // Builds a new generator for each run with the same fixed clock. The caller owns it and keeps
    // it, because Remessa_ID and the file list are read from it after the run.
    std::unique_ptr<TGerarXMLRPS> Gerador() const
    {
        auto gerador = std::make_unique<TGerarXMLRPS>(QString::fromLatin1(Operadora), Competencia, FDb.Database());
        gerador->SetRelogio(&RPSFixture::Momento);
        gerador->SetPasta(Pasta());
        return gerador;
    }

    QStringList ArquivosNaPasta() const { return QDir(Pasta()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
};

// Adds, from a second connection and committed, one more inclusion to the
// competence while the last file (the linkings) is being written: the
// inclusion file was already written without it.
class TOutroUsuario : public IObserver
{
public:
    explicit TOutroUsuario(const QSqlDatabase &db) : FDb(db) {}

    void Update(const TSubject &subject) override
    {
        // Movements are written by kind, so positions 1 and 2 are the inclusions, 3 the exclusion
        // and 4 the linking. Adding a movement to SetUp shifts this number.
        if (FFeito || subject.SubjectInfo().GlobalPosition != 4)
            return;
        // Set before the insert, so a further notification at the same position cannot insert the
        // row twice.
        FFeito = true;
        // A clone under its own name is a separate connection, so the insert does not become part
        // of the generator's transaction.
        QSqlDatabase outra = QSqlDatabase::cloneDatabase(FDb, QStringLiteral("outro-usuario"));
        ASSERT_TRUE(outra.open()) << outra.lastError().text().toStdString();
        {
            // The inner block destroys the query before the connection closes. The handle is then
            // reset as well, because removeDatabase expects that nothing uses the connection any
            // more.
            QSqlQuery insert(outra);
            ASSERT_TRUE(insert.exec(QStringLiteral(
                "insert into Movimento (Movimento_ID, TipoMovimento_ID, OperadoraCompetencia_ID, CNPJCPF, "
                "Efetivado, IsencaoOnus) values (99, 'I', 1, '71428793860', 'N', 'N')")))
                << insert.lastError().text().toStdString();
        }
        outra.close();
        outra = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("outro-usuario"));
    }
    bool UserCanceled() const override { return false; }
    bool Feito() const { return FFeito; }

private:
    QSqlDatabase FDb;
    bool FFeito = false;
};

} // namespace

TEST_F(RegistroRemessa, AGenerationRecordsItsFilesWithTheirHashesAndACopyOfEachMovement)
{
    const auto gerador = Gerador();
    gerador->GerarArquivoXML();
    ASSERT_EQ(gerador->ArquivosGerados().size(), 3);
    ASSERT_GT(gerador->Remessa_ID(), 0);

    const auto remessa = Sql().Rows(QStringLiteral("select OPERADORA_ID, OPERADORACOMPETENCIA_ID, COMPETENCIA, LOTE, "
                                                   "SITUACAO, DTGERACAO, USUARIO from REMESSA"));
    ASSERT_EQ(remessa.size(), 1);
    EXPECT_EQ(remessa[0][0].toString(), QString::fromLatin1(Operadora));
    EXPECT_EQ(remessa[0][1].toInt(), Competencia);
    EXPECT_EQ(remessa[0][2].toString(), QStringLiteral("202401"));
    EXPECT_EQ(remessa[0][3].toInt(), 1);
    EXPECT_EQ(remessa[0][4].toString(), QStringLiteral("G"));
    EXPECT_EQ(remessa[0][5].toDateTime(), Momento());
    EXPECT_FALSE(remessa[0][6].toString().isEmpty());

    // Each file as it is on the disk.
    const auto arquivos = Sql().Rows(QStringLiteral("select NOME, TIPOMOVIMENTO_ID, QUANTIDADE, TAMANHO, SHA256 from "
                                                    "REMESSAARQUIVO order by REMESSAARQUIVO_ID"));
    ASSERT_EQ(arquivos.size(), 3);
    // No .RPA entry: a kind without movements has neither a file nor a row in REMESSAARQUIVO.
    const struct {
        const char *Extensao;
        const char *Tipo;
        int Quantidade;
    } esperados[] = {{".RPI", "I", 2}, {".RPE", "E", 1}, {".RPV", "V", 1}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(esperados[i].Extensao);
        const QByteArray conteudo = Ler(Arquivo(esperados[i].Extensao));
        // The record keeps the file name without its folder.
        EXPECT_EQ(arquivos[i][0].toString(), QFileInfo(Arquivo(esperados[i].Extensao)).fileName());
        EXPECT_EQ(arquivos[i][1].toString(), QString::fromLatin1(esperados[i].Tipo));
        EXPECT_EQ(arquivos[i][2].toInt(), esperados[i].Quantidade);
        EXPECT_EQ(arquivos[i][3].toLongLong(), conteudo.size());
        // The hash is computed again from the bytes read back from disk and compared as lower-case
        // hex, which is what toHex() gives.
        EXPECT_EQ(arquivos[i][4].toString(),
                  QString::fromLatin1(QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex()));
    }

    // The movements are kept in the filing's compact copy; their rows are
    // made when the history first needs them, once.
    EXPECT_FALSE(Sql().Scalar(QStringLiteral("select COPIA from REMESSA")).isNull());
    EXPECT_EQ(Sql().Count(QStringLiteral("REMESSAMOVIMENTO")), 0);
    // Expanding turns the copy into rows and clears COPIA. The second call must then do nothing;
    // if it inserted again, the count of 4 below would be 8.
    TRemessaCopiaExpansao(FDb.Database()).Expandir(gerador->Remessa_ID());
    EXPECT_TRUE(Sql().Scalar(QStringLiteral("select COPIA from REMESSA")).isNull());
    TRemessaCopiaExpansao(FDb.Database()).Expandir(gerador->Remessa_ID());

    // The movements of this batch only, with their links as written
    // (exclusions carry none).
    const auto movimentos = Sql().Rows(QStringLiteral(
        "select m.MOVIMENTO_ID, m.TIPOMOVIMENTO_ID, m.RAZAOSOCIAL, m.SITUACAO, "
        "(select list(p.TIPOPLANO_ID || ' ' || p.CODIGOPLANO, ',') from REMESSAMOVIMENTOPLANO p "
        "where p.REMESSAMOVIMENTO_ID = m.REMESSAMOVIMENTO_ID) from REMESSAMOVIMENTO m order by m.MOVIMENTO_ID"));
    ASSERT_EQ(movimentos.size(), 4);
    EXPECT_EQ(movimentos[0][0].toInt(), 1);
    EXPECT_EQ(movimentos[0][2].toString(), QStringLiteral("INCLUIDO"));
    EXPECT_TRUE(movimentos[0][3].isNull());
    const QString planos = movimentos[0][4].toString();
    // Tests with contains because list() is given no order, so the two plans may come in either
    // sequence.
    EXPECT_TRUE(planos.contains(QStringLiteral("RPS 123456789")) && planos.contains(QStringLiteral("SCPA PROPRIO-1")))
        << planos.toStdString();
    EXPECT_EQ(movimentos[3][1].toString(), QStringLiteral("V"));
    EXPECT_EQ(movimentos[3][4].toString(), QStringLiteral("SCPA PROPRIO-1"));
    EXPECT_EQ(Sql().Scalar(QStringLiteral("select count(*) from REMESSASITUACAO where SITUACAO = 'G'")).toInt(), 1);
}

TEST_F(RegistroRemessa, ACompetenceWithoutMovementsRecordsNoFiling)
{
    // Movement 5 of the other competence remains, so the table is not empty. A Remessa_ID of 0
    // means that nothing was recorded.
    Sql().Exec(QStringLiteral("delete from Movimento where OperadoraCompetencia_ID = 1"));
    const auto vazio = Gerador();
    vazio->GerarArquivoXML();
    EXPECT_TRUE(vazio->ArquivosGerados().isEmpty());
    EXPECT_EQ(vazio->Remessa_ID(), 0);
    EXPECT_EQ(Sql().Count(QStringLiteral("REMESSA")), 0);
}

TEST_F(RegistroRemessa, AMovementAddedByAnotherUserDuringTheRunIsInTheRecordExactlyWhenInTheFiles)
{
    // Declared before the generator, so it is destroyed after it and the registered observer stays
    // valid for the generator's whole life.
    TOutroUsuario outro(FDb.Database());
    const auto gerador = Gerador();
    gerador->AddObserver(&outro);
    gerador->GerarArquivoXML();
    // Without the insert the rest would pass and prove nothing, so this is fatal.
    ASSERT_TRUE(outro.Feito());
    ASSERT_EQ(ArquivosNaPasta().size(), 3) << ArquivosNaPasta().join(' ').toStdString();
    EXPECT_FALSE(Ler(Arquivo(".RPI")).contains("71428793860"));

    // The record is what the files carry, counted and copied alike.
    TRemessaCopiaExpansao(FDb.Database()).Expandir(gerador->Remessa_ID());
    EXPECT_EQ(Sql().Scalar(QStringLiteral("select QUANTIDADE from REMESSAARQUIVO where TIPOMOVIMENTO_ID = 'I'")).toInt(),
              2);
    EXPECT_EQ(Sql().Scalar(QStringLiteral("select count(*) from REMESSAMOVIMENTO where TIPOMOVIMENTO_ID = 'I'")).toInt(),
              2);
    EXPECT_EQ(Sql().Scalar(QStringLiteral("select count(*) from REMESSAMOVIMENTO where MOVIMENTO_ID = 99")).toInt(), 0);

    // The next run has the movement in its inclusions, and so has its record.
    const auto novamente = Gerador();
    // The second run has the same clock while the first set is still in the folder, and it adds a
    // second filing. That is why the query below selects by Remessa_ID. Its three inclusions are
    // movements 1, 2 and 99.
    novamente->GerarArquivoXML();
    EXPECT_EQ(Sql().Scalar(QStringLiteral("select QUANTIDADE from REMESSAARQUIVO where TIPOMOVIMENTO_ID = 'I' and "
                                          "REMESSA_ID = %1").arg(novamente->Remessa_ID())).toInt(),
              3);
}
