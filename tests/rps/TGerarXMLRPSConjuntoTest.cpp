/*
 * Checks that one generation delivers its set of files as a unit, under a name shared by the whole
 * set. The fixture supplies one movement of each kind and generators with a fixed clock, so that
 * runs compete for the same names. Observers attached to the generator serve two ends:
 * TInterruptor breaks the run off in the middle and looks at the folder at that moment, and a
 * small recorder notes the progress steps. The last test reaches the same middle point through a
 * disk that fills up.
 */
#include "RPSFixture.h"

#include "EMVException.h"
#include "IObserver.h"
#include "TGerarXMLRPS.h"
#include "TSmallDisk.h"
#include "TSubject.h"

#include <QDir>
#include <QFile>

#include <memory>

// The set of RPS files of one generation is written whole or not at all,
// and never over a file already in the folder.
namespace
{

// One movement of each kind in the competence.
class GerarConjunto : public RPSFixture
{
protected:
    void SetUp() override
    {
        RPSFixture::SetUp();
        InserirMovimento({ .Id = 1, .Tipo = "I", .CNPJCPF = "12345678909", .RazaoSocial = "INCLUIDO" });
        InserirMovimento({ .Id = 2, .Tipo = "A", .CNPJCPF = "52998224725", .RazaoSocial = "ALTERADO" });
        InserirMovimento({ .Id = 3, .Tipo = "E", .CNPJCPF = "11222333000181", .Municipio_ID = 3550308 });
        InserirMovimento({ .Id = 4, .Tipo = "V", .CNPJCPF = "11444777000161", .Municipio_ID = 3550308 });
    }

    // Hidden files are listed too, so a leftover whose name starts with a dot cannot go unnoticed.
    QStringList Arquivos() const
    {
        return QDir(Pasta()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Each call makes a separate generator on the same folder and the same fixed second, which is
    // how the tests bring about a clash of names.
    std::unique_ptr<TGerarXMLRPS> Gerador(int competencia = Competencia) const
    {
        auto gerador = std::make_unique<TGerarXMLRPS>(QString::fromLatin1(Operadora), competencia, FDb.Database());
        gerador->SetRelogio(&RPSFixture::Momento);
        gerador->SetPasta(Pasta());
        return gerador;
    }
};

// Stops the generation when the third file (the exclusions) starts, after
// the inclusion and alteration files were written: by a cancel of the user
// or by a failure raised in the middle of the run.
class TInterruptor : public IObserver
{
public:
    // Cancelar makes UserCanceled answer yes and leaves the stop to the generator; Falhar throws
    // straight out of the notification.
    enum class TModo { Cancelar, Falhar };

    TInterruptor(TModo modo, QString pasta) : FModo(modo), FPasta(std::move(pasta)) {}

    void Update(const TSubject &subject) override
    {
        const TSubjectInfo &info = subject.SubjectInfo();
        // Position 3 is the .RPE file. The flag makes the interruption happen once, even if more
        // notifications arrive for the same file.
        if (FInterrompido || info.GlobalPosition != 3)
            return;
        FInterrompido = true;
        // The listing has to be taken here, before the throw or the cancel takes effect, because
        // the clean-up removes the files it should show.
        FArquivosNaPasta = QDir(FPasta).entryList(QDir::Files | QDir::Hidden);
        if (FModo == TModo::Falhar)
            throw EMVDatabaseError(QStringLiteral("conexão perdida no meio da geração"));
    }
    // The answer turns to true only after the third file was announced, so the first two are not
    // cut short. In the Falhar mode it stays false and the exception alone ends the run.
    bool UserCanceled() const override { return FModo == TModo::Cancelar && FInterrompido; }

    bool Interrompido() const { return FInterrompido; }
    QStringList ArquivosNaPasta() const { return FArquivosNaPasta; }

private:
    TModo FModo;
    QString FPasta;
    bool FInterrompido = false;
    QStringList FArquivosNaPasta;
};

} // namespace

TEST_F(GerarConjunto, ACancelOrAFailureOnTheThirdFileLeavesNoFile)
{
    const struct {
        TInterruptor::TModo Modo;
        const char *Nome;
    } casos[] = { { TInterruptor::TModo::Cancelar, "cancel" }, { TInterruptor::TModo::Falhar, "failure" } };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.Nome);
        // Declared before the generator and so destroyed after it, which keeps the registered
        // pointer valid for the generator's whole life.
        TInterruptor interruptor(caso.Modo, Pasta());
        const auto gerador = Gerador();
        gerador->AddObserver(&interruptor);
        if (caso.Modo == TInterruptor::TModo::Cancelar)
            EXPECT_THROW(gerador->GerarArquivoXML(), EMVCanceled);
        else
            EXPECT_THROW(gerador->GerarArquivoXML(), EMVDatabaseError);
        // Without this a run that failed before the third file would also leave an empty folder
        // and pass for the wrong reason.
        ASSERT_TRUE(interruptor.Interrompido());
        // The two files before were written (under temporary names) ...
        EXPECT_EQ(interruptor.ArquivosNaPasta().size(), 2) << interruptor.ArquivosNaPasta().join(' ').toStdString();
        for (const QString &nome : interruptor.ArquivosNaPasta())
            EXPECT_TRUE(nome.endsWith(QStringLiteral(".tmp"))) << nome.toStdString();
        // ... and nothing of the run is left.
        EXPECT_TRUE(Arquivos().isEmpty()) << Arquivos().join(' ').toStdString();
        // The list of results must agree with the folder: a run broken off reports no file, not
        // even the two it had finished.
        EXPECT_TRUE(gerador->ArquivosGerados().isEmpty());
    }
}

TEST_F(GerarConjunto, TwoGenerationsInTheSameSecondNeverReplaceEachOther)
{
    // The other competence holds a single inclusion, so the first generation occupies the .RPI
    // name and leaves the other three extensions free.
    InserirMovimento({ .Id = 9, .Tipo = "I", .Competencia = OutraCompetencia, .CNPJCPF = "12345678909" });
    const auto primeira = Gerador(OutraCompetencia);
    primeira->GerarArquivoXML();
    ASSERT_EQ(primeira->ArquivosGerados(), QStringList({ Arquivo(".RPI") }));
    EXPECT_TRUE(primeira->Avisos().isEmpty());
    const QByteArray primeiraInclusao = Ler(Arquivo(".RPI"));

    // Same clock: the .RPI name is taken, so the whole set of the second
    // generation takes the next second, and says so.
    const auto segunda = Gerador(Competencia);
    segunda->GerarArquivoXML();
    const QString stem = Pasta() + QStringLiteral("/R34665920240102030406");
    // Only .RPI clashes, yet all four files move to 030406. The set keeps one common name.
    EXPECT_EQ(segunda->ArquivosGerados(), QStringList({ stem + QStringLiteral(".RPI"), stem + QStringLiteral(".RPA"),
                                                       stem + QStringLiteral(".RPE"), stem + QStringLiteral(".RPV") }));
    ASSERT_EQ(segunda->Avisos().size(), 1);
    EXPECT_TRUE(segunda->Avisos().first().contains(QStringLiteral("03:04:05"))) << segunda->Avisos().first().toStdString();
    EXPECT_TRUE(segunda->Avisos().first().contains(QStringLiteral("03:04:06"))) << segunda->Avisos().first().toStdString();
    // Compares the bytes read before the second run, so an overwritten file would show even under
    // the same name.
    EXPECT_EQ(Ler(Arquivo(".RPI")), primeiraInclusao);
    EXPECT_TRUE(Ler(stem + QStringLiteral(".RPI")).contains("INCLUIDO"));

    // A third one moves on again.
    const auto terceira = Gerador(Competencia);
    terceira->GerarArquivoXML();
    // Seconds 05 and 06 are both taken by now, so the search goes on to 07.
    EXPECT_EQ(terceira->ArquivosGerados().value(0), Pasta() + QStringLiteral("/R34665920240102030407.RPI"));
    // One file from the first run and four from each of the other two make 9, with no temporary
    // file left among them.
    EXPECT_EQ(Arquivos().size(), 9);
}

TEST_F(GerarConjunto, ProgressFollowsTheKindsAndTheMovements)
{
    class TRegistro : public IObserver
    {
    public:
        void Update(const TSubject &subject) override
        {
            Passos.append(QString::number(subject.SubjectInfo().GlobalPosition) + QLatin1Char(' ')
                          + subject.SubjectInfo().VarText);
        }
        bool UserCanceled() const override { return false; }
        QStringList Passos;
    } registro;
    const auto gerador = Gerador();
    gerador->AddObserver(&registro);
    gerador->GerarArquivoXML();
    // Expects exactly one notification for each file, numbered from 1 in the order of writing.
    EXPECT_EQ(registro.Passos, QStringList({ "1 Gerando o arquivo .RPI", "2 Gerando o arquivo .RPA",
                                             "3 Gerando o arquivo .RPE", "4 Gerando o arquivo .RPV" }));
}

// Uses the plain fixture, so the movements of GerarConjunto are not there and the ids 1 and 2 are
// free.
TEST_F(RPSFixture, AFullDiskOnTheThirdFileLeavesNoFileAndSaysTheDiskIsFull)
{
    TSmallDisk disco(256 * 1024);
    if (!disco.IsMounted())
        GTEST_SKIP() << disco.SkipReason().toStdString();
    InserirMovimento({ .Id = 1, .Tipo = "I", .CNPJCPF = "12345678909", .RazaoSocial = "INCLUIDO" });
    InserirMovimento({ .Id = 2, .Tipo = "A", .CNPJCPF = "52998224725", .RazaoSocial = "ALTERADO" });
    // About 480 KB of exclusions: the third file cannot fit.
    for (int id = 10; id < 3010; ++id)
        InserirMovimento({ .Id = id, .Tipo = "E", .CNPJCPF = "11222333000181", .CNES = "1234567",
                           .Municipio_ID = 3550308 });
    // A link movement gives the run a fourth file, so the failure falls in the middle of the set
    // and not on its last file.
    InserirMovimento({ .Id = 5000, .Tipo = "V", .CNPJCPF = "11444777000161" });

    TGerarXMLRPS gerador(QString::fromLatin1(Operadora), Competencia, FDb.Database());
    gerador.SetRelogio(&RPSFixture::Momento);
    gerador.SetPasta(disco.Path());
    try {
        gerador.GerarArquivoXML();
        FAIL() << "the files were written on a disk too small for them";
    } catch (const EMVFileError &e) {
        // The message must name the file that did not fit as well as the cause.
        EXPECT_TRUE(e.message().contains(QStringLiteral(".RPE"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("O disco está cheio"))) << e.what();
    }
    // The first two files did fit on the disk, so an empty listing shows that they were removed
    // along with the partial third one.
    EXPECT_TRUE(QDir(disco.Path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(gerador.ArquivosGerados().isEmpty());
}
