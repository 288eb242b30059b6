#pragma once

#include "TRPSOperadora.h"
#include "TSubject.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TGerarXMLRPSDAL;
class TRemessaCopia;
class TRPSXMLStream;
struct TRPSMovimento;

// Writes the RPS request files of a competence: one file per movement kind
// that has movements, in the order inclusion (".RPI"), alteration (".RPA"),
// exclusion (".RPE") and linking (".RPV"). The files are named
// "R" + Registro ANS + yyyyMMdd + HHmmss + extension inside Pasta, all of
// one generation with the same moment.
//
// The writer checks nothing: the movements are written as stored (the
// movement validation runs before). Rows are streamed from the database and
// each piece goes to the file as it is produced, so memory does not grow
// with the number of movements.
//
// Every set written is recorded in the filing history (TRemessaGravacao):
// the record is made, still uncommitted, before the files get their names
// and committed right after, so a recorded filing always has its files; a
// failure of the record leaves no file either.
//
// The set is written whole or not at all: each file is written under a
// temporary name in the folder and synced, and only when every kind is
// written do the files get their names. A failure or a cancel removes what
// the run wrote; no file of the regulator's is ever cut short. A file of the
// folder is never replaced either: when a file of the same moment exists
// (two generations in the same second), the set takes the next second whose
// four names are all free, and Avisos() says so.
//
// One object serves one generation. The operator and competence default to
// the application variables "Operadora_ID" and "OperadoraCompetencia_ID",
// read when the object is made; an invalid database handle means the
// registry's default connection.
//
// Progress goes to the observers (one step per kind, and every
// MovimentosPorNotificacao movements); a cancel raises EMVCanceled.
// Failures raise exceptions: EMVFileError when a file cannot be created or
// written, EMVDatabaseError from the database, EMVException when the
// operator row does not exist (before any file is made).
class TGerarXMLRPS : public TSubject
{
public:
    explicit TGerarXMLRPS(const QString &operadoraId = OperadoraAtual(),
        int operadoraCompetenciaId = OperadoraCompetenciaAtual(),
        const QSqlDatabase &db = QSqlDatabase());
    ~TGerarXMLRPS() override;
    TGerarXMLRPS(const TGerarXMLRPS &) = delete;
    TGerarXMLRPS &operator=(const TGerarXMLRPS &) = delete;

    // Output folder; the caller checks that it exists. A path delimiter is
    // added when it lacks one.
    QString Pasta() const { return FPasta; }
    void SetPasta(const QString &pasta) { FPasta = pasta; }

    // Writes the files. Always true; problems raise (see above).
    bool GerarArquivoXML();

    // Appends the full path of every file this object created, in creation
    // order, to the list (none when the generation failed).
    void GetArquivosGerados(QStringList &lista) const;
    QStringList ArquivosGerados() const { return FArquivosGerados; }
    // What the user must know about the files written: a moment moved on
    // because its names were taken.
    QStringList Avisos() const { return FAvisos; }
    // The key of the filing the generation recorded (0 when no file was written).
    int Remessa_ID() const { return FRemessa_ID; }

    static constexpr int MovimentosPorNotificacao = 500;
    // Seconds tried after the clock's when names are taken.
    static constexpr int SegundosTentados = 3600;

    // The clock the file names are taken from (tests give a fixed one).
    void SetRelogio(std::function<QDateTime()> relogio) { FRelogio = std::move(relogio); }

    // The application variables' current values ("OperadoraCompetencia_ID"
    // as an integer, 0 when it is not one).
    static QString OperadoraAtual();
    static int OperadoraCompetenciaAtual();

    // ".RPI", ".RPA", ".RPE", ".RPV" for "I", "A", "E", "V" (trimmed, any
    // case); "" for anything else.
    static QString Extensao(const QString &tipoMovimento);
    // Pasta (with a trailing "/") + "R" + operator + yyyyMMdd + HHmmss + extension.
    static QString NomeArquivo(const QString &pasta, const QString &operadoraId,
        const QDateTime &momento, const QString &tipoMovimento);

    // The value formats of the files.
    // Empty for an empty date (none, or 30/12/1899), else dd/MM/yyyy.
    static QString FormatarData(const QDate &data);
    // The first six digits of the code; empty when it is NULL or 0.
    static QString CodigoMunicipioIBGE(qint64 codigo, bool nulo);

private:
    using TArquivos = std::vector<std::unique_ptr<TRPSXMLStream>>;

    std::unique_ptr<TRPSXMLStream> GerarTipo(const TRPSOperadora &operadora, const QString &tipoMovimento,
        const QDateTime &momento, int &quantidade);
    void Publicar(TArquivos &arquivos, const QStringList &tipos, const QList<int> &quantidades,
        const QDateTime &momento);
    bool MomentoLivre(const QDateTime &momento) const;
    void Notificar(const QString &texto, int posicao);
    void WriteEnvelopeStart(TRPSXMLStream &xml, const TRPSOperadora &operadora) const;
    void WriteCabecalho(TRPSXMLStream &xml, const QString &tipoMovimento) const;
    static void WriteMovimento(
        TRPSXMLStream &xml, const QString &tipoMovimento, TRPSMovimento &movimento);
    static void WriteDadosPrestador(
        TRPSXMLStream &xml, const TRPSMovimento &m, const QString &urgenciaEmergencia);
    static void WriteInclusao(TRPSXMLStream &xml, const TRPSMovimento &m);
    static void WriteAlteracao(TRPSXMLStream &xml, TRPSMovimento &m);
    static void WriteExclusao(TRPSXMLStream &xml, const TRPSMovimento &m);
    static void WriteVinculacaoPrestador(TRPSXMLStream &xml, const TRPSMovimento &m);
    static void WriteIdentificacao(TRPSXMLStream &xml, const char *tag, const QString &cnpjCpf,
        const QString &cnes, const QString &municipio);
    static void WriteVinculacao(TRPSXMLStream &xml, const TRPSMovimento &m);

    QString FPasta;
    QString FOperadora_ID;
    int FOperadoraCompetencia_ID = 0;
    QSqlDatabase FDb;
    QStringList FArquivosGerados;
    QStringList FAvisos;
    int FRemessa_ID = 0;
    // What the files carry, for the filing record.
    std::unique_ptr<TRemessaCopia> FCopia;
    std::function<QDateTime()> FRelogio;
};
