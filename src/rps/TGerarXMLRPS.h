#pragma once

#include "TRPSOperadora.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

class TGerarXMLRPSDAL;
class TRPSXMLStream;
struct TRPSMovimento;

// Writes the RPS request files of a competence: one file per movement kind
// that has movements, in the order inclusion (".RPI"), alteration (".RPA"),
// exclusion (".RPE") and linking (".RPV"). The files are named
// "R" + Registro ANS + yyyyMMdd + HHmmss + extension inside Pasta.
//
// The writer checks nothing: the movements are written as stored (the
// movement validation runs before). Rows are streamed from the database and
// each piece goes to the file as it is produced, so memory does not grow
// with the number of movements.
//
// One object serves one generation. The operator and competence default to
// the application variables "Operadora_ID" and "OperadoraCompetencia_ID",
// read when the object is made; an invalid database handle means the
// registry's default connection.
//
// Failures raise exceptions: EMVFileError when a file cannot be created or
// written (the file being written keeps what it got, later kinds are not
// written), EMVDatabaseError from the database, EMVException when the
// operator row does not exist (before any file is made).
class TGerarXMLRPS
{
public:
    explicit TGerarXMLRPS(const QString &operadoraId = OperadoraAtual(),
        int operadoraCompetenciaId = OperadoraCompetenciaAtual(),
        const QSqlDatabase &db = QSqlDatabase());
    ~TGerarXMLRPS();
    TGerarXMLRPS(const TGerarXMLRPS &) = delete;
    TGerarXMLRPS &operator=(const TGerarXMLRPS &) = delete;

    // Output folder; the caller checks that it exists. A path delimiter is
    // added when it lacks one.
    QString Pasta() const { return FPasta; }
    void SetPasta(const QString &pasta) { FPasta = pasta; }

    // Writes the files. Always true; problems raise (see above).
    bool GerarArquivoXML();

    // Appends the full path of every file this object created, in creation
    // order, to the list.
    void GetArquivosGerados(QStringList &lista) const;
    QStringList ArquivosGerados() const { return FArquivosGerados; }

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
    void GerarTipo(const TRPSOperadora &operadora, const QString &tipoMovimento);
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
    std::function<QDateTime()> FRelogio;
};
