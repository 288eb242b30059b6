/*
 * Reads four tables into hash containers once and then answers the import's look-ups from memory.
 * Carregar has to run before the look-ups, which otherwise search empty containers. Loading and
 * searching build their text keys with the same Chave overloads, so a change in how a key is made
 * reaches both sides together. GetIDDuplicado can still go to the database, when it is asked about
 * a competence other than the one Carregar recorded.
 */
#include "TMovimentoXMLConsultas.h"

#include "TMVQuery.h"
#include "movimento/TmovimentoDAL.h"

namespace {

// Cuts the blank character at the end and nothing else: "123  " becomes "123", while leading
// blanks and tabs stay. A text made of blanks alone becomes empty, as the loop stops at position
// 0.
QString SemBrancosFinais(const QString &texto)
{
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1) == QLatin1Char(' '))
        --fim;
    return texto.left(fim);
}

} // namespace

QString TMovimentoXMLConsultas::Chave(const QString &tipo, const QString &codigo)
{
    // The control character 0x1F keeps the two parts apart. Without it, type "1" with code "23"
    // and type "12" with code "3" would both give "123" and share one entry.
    return SemBrancosFinais(tipo) + QChar(0x1F) + SemBrancosFinais(codigo);
}

// The order is CNPJ/CPF, CNES, municipality. The first two are both texts, so swapping them
// compiles and simply never matches.
QString TMovimentoXMLConsultas::Chave(const QString &cnpjcpf, const QString &cnes, int municipioId)
{
    return SemBrancosFinais(cnpjcpf) + QChar(0x1F) + SemBrancosFinais(cnes) + QChar(0x1F)
           + QString::number(municipioId);
}

void TMovimentoXMLConsultas::Carregar(const QSqlDatabase &db, const QString &operadoraId,
                                      int operadoraCompetenciaId)
{
    // Each loader empties its own container before filling it, so a second call replaces the
    // earlier data instead of adding to it.
    CarregarPlanos(db, operadoraId);
    CarregarPrestadores(db, operadoraId);
    CarregarMunicipios(db);
    CarregarMovimentos(db, operadoraCompetenciaId);
}

void TMovimentoXMLConsultas::CarregarPlanos(const QSqlDatabase &db, const QString &operadoraId)
{
    FPlanos.clear();
    TMVQuery planos(QStringLiteral("select Plano_ID, TipoPlano_ID, CodigoPlano from Plano "
                                   "where Operadora_ID = :pOperadora_ID"),
                    db);
    planos.ParamByName(QStringLiteral("pOperadora_ID"), operadoraId);
    for (planos.Open(); !planos.Eof(); planos.Next()) {
        // Skipped so that no key is built from a NULL: a search with an empty type or code must
        // not hit such a plan.
        if (planos.FieldByName(QStringLiteral("TipoPlano_ID")).isNull()
            || planos.FieldByName(QStringLiteral("CodigoPlano")).isNull())
            continue;
        FPlanos.insert(Chave(planos.AsString(QStringLiteral("TipoPlano_ID")),
                             planos.AsString(QStringLiteral("CodigoPlano"))),
                       planos.AsInteger(QStringLiteral("Plano_ID")));
    }
}

void TMovimentoXMLConsultas::CarregarPrestadores(const QSqlDatabase &db, const QString &operadoraId)
{
    FPrestadores.clear();
    // In key order, so that the first provider of a repeated identification wins.
    TMVQuery prestadores(QStringLiteral("select Prestador_ID, CNPJCPF, CNES, Municipio_ID from Prestador "
                                        "where Operadora_ID = :pOperadora_ID order by Prestador_ID"),
                         db);
    prestadores.ParamByName(QStringLiteral("pOperadora_ID"), operadoraId);
    for (prestadores.Open(); !prestadores.Eof(); prestadores.Next()) {
        const QVariant cnpjcpf = prestadores.FieldByName(QStringLiteral("CNPJCPF"));
        const QVariant cnes = prestadores.FieldByName(QStringLiteral("CNES"));
        const QVariant municipio = prestadores.FieldByName(QStringLiteral("Municipio_ID"));
        if (cnpjcpf.isNull() || cnes.isNull() || municipio.isNull())
            continue;
        const QString chave = Chave(cnpjcpf.toString(), cnes.toString(), municipio.toInt());
        // QHash::insert replaces an existing value, so the check is what keeps the lowest key:
        // with providers 12 and 40 under one identification, 12 is stored first and 40 is passed
        // over.
        if (!FPrestadores.contains(chave))
            FPrestadores.insert(chave, prestadores.AsInteger(QStringLiteral("Prestador_ID")));
    }
}

int TMovimentoXMLConsultas::Plano(const QString &tipoPlano, const QString &codigoPlano) const
{
    // The default 0 stands for "not found", and value() adds no entry for a missing key, as
    // operator[] would.
    return FPlanos.value(Chave(tipoPlano, codigoPlano), 0);
}

int TMovimentoXMLConsultas::Prestador(const QString &cnpjcpf, const QString &cnes, int municipioId) const
{
    return FPrestadores.value(Chave(cnpjcpf, cnes, municipioId), 0);
}

void TMovimentoXMLConsultas::CarregarMunicipios(const QSqlDatabase &db)
{
    FMunicipios.clear();
    TMVQuery query(QStringLiteral("select Municipio_ID from Municipio"), db);
    for (query.Open(); !query.Eof(); query.Next())
        FMunicipios.insert(query.AsInteger(QStringLiteral("Municipio_ID")));
}

void TMovimentoXMLConsultas::CarregarMovimentos(const QSqlDatabase &db, int operadoraCompetenciaId)
{
    FMovimentos.clear();
    // Recorded together with the rows, because GetIDDuplicado trusts FMovimentos only for this
    // competence.
    FCompetencia = operadoraCompetenciaId;
    TMVQuery query(QStringLiteral("select Movimento_ID, CNPJCPF, CNES, Municipio_ID from Movimento "
                                  "where OperadoraCompetencia_ID = :pOperadoraCompetencia_ID "
                                  "and Municipio_ID is not null order by Movimento_ID"),
                   db);
    query.ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), operadoraCompetenciaId);
    // NULL and empty text are the same identification for the duplicate rule.
    for (query.Open(); !query.Eof(); query.Next())
        FMovimentos[Chave(query.AsString(QStringLiteral("CNPJCPF")), query.AsString(QStringLiteral("CNES")),
                          query.AsInteger(QStringLiteral("Municipio_ID")))]
            .append(query.AsInteger(QStringLiteral("Movimento_ID")));
}

bool TMovimentoXMLConsultas::MunicipioExiste(int Municipio_ID)
{
    return FMunicipios.contains(Municipio_ID);
}

int TMovimentoXMLConsultas::GetIDDuplicado(int OperadoraCompetencia_ID, int Municipio_ID, int Movimento_ID,
                                           const QString &CNES, const QString &CNPJCPF)
{
    if (OperadoraCompetencia_ID != FCompetencia)
        return TmovimentoDAL().GetIDDuplicado(OperadoraCompetencia_ID, Municipio_ID, Movimento_ID, CNES, CNPJCPF);
    // The parameters arrive as CNES, CNPJCPF but the key takes CNPJCPF first. All ids of an
    // identification are kept because the movement being checked may be among them: with 7 and 9
    // stored, asking for 7 returns 9, asking for 9 returns 7, and a list holding only the asked id
    // falls through to -1.
    for (const int id : FMovimentos.value(Chave(CNPJCPF, CNES, Municipio_ID)))
        if (id != Movimento_ID)
            return id;
    return -1;
}
