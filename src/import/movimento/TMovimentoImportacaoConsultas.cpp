#include "TMovimentoImportacaoConsultas.h"

#include "MVString.h"
#include "TMVQuery.h"
#include "movimento/TmovimentoDAL.h"

void TMovimentoImportacaoConsultas::Carregar(const QSqlDatabase &db, const QString &operadoraId)
{
    FDb = db;
    CarregarPlanos(db, operadoraId);
    CarregarPrestadores(db, operadoraId);
    FMunicipios.clear();
    TMVQuery query(QStringLiteral("select Municipio_ID from Municipio"), db);
    query.Open();
    for (; !query.Eof(); query.Next())
        FMunicipios.insert(query.AsInteger(QStringLiteral("Municipio_ID")));
}

void TMovimentoImportacaoConsultas::CarregarMovimentos(const QSqlDatabase &db, int operadoraCompetenciaId)
{
    FMovimentos.clear();
    TMVQuery query(QStringLiteral("select Movimento_ID, CNPJCPF, CNES, Municipio_ID from Movimento "
                                  "where OperadoraCompetencia_ID = :pOperadoraCompetencia_ID "
                                  "and Municipio_ID is not null order by Movimento_ID"),
                   db);
    query.ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), operadoraCompetenciaId);
    query.Open();
    // The duplicate check reads an empty text and NULL alike.
    for (; !query.Eof(); query.Next())
        FMovimentos[Chave(query.AsString(QStringLiteral("CNPJCPF")), query.AsString(QStringLiteral("CNES")),
                          query.AsInteger(QStringLiteral("Municipio_ID")))]
            .append(query.AsInteger(QStringLiteral("Movimento_ID")));
    FCompetencia = operadoraCompetenciaId;
}

bool TMovimentoImportacaoConsultas::MunicipioExiste(int Municipio_ID)
{
    return FMunicipios.contains(Municipio_ID);
}

int TMovimentoImportacaoConsultas::GetIDDuplicado(int OperadoraCompetencia_ID, int Municipio_ID, int Movimento_ID,
                                           const QString &CNES, const QString &CNPJCPF)
{
    if (OperadoraCompetencia_ID != FCompetencia)
        return TmovimentoDAL().GetIDDuplicado(OperadoraCompetencia_ID, Municipio_ID, Movimento_ID, CNES, CNPJCPF);
    for (const int id : FMovimentos.value(Chave(CNPJCPF, CNES, Municipio_ID)))
        if (id != Movimento_ID)
            return id;
    return -1;
}

QString TMovimentoImportacaoConsultas::Chave(const QString &a, const QString &b)
{
    return MVString::TrimTrailingSpaces(a) + QChar(0x1F) + MVString::TrimTrailingSpaces(b);
}

QString TMovimentoImportacaoConsultas::Chave(const QString &cnpjcpf, const QString &cnes, int municipioId)
{
    return Chave(cnpjcpf, cnes) + QChar(0x1F) + QString::number(municipioId);
}

void TMovimentoImportacaoConsultas::CarregarPlanos(const QSqlDatabase &db, const QString &operadoraId)
{
    FPlanos.clear();
    TMVQuery query(QStringLiteral("select Plano_ID, TipoPlano_ID, CodigoPlano from Plano "
                                  "where Operadora_ID = :pOperadora_ID and TipoPlano_ID is not null "
                                  "and CodigoPlano is not null order by Plano_ID"),
                   db);
    query.ParamByName(QStringLiteral("pOperadora_ID"), operadoraId);
    query.Open();
    for (; !query.Eof(); query.Next()) {
        const QString chave = Chave(query.AsString(QStringLiteral("TipoPlano_ID")),
                                    query.AsString(QStringLiteral("CodigoPlano")));
        if (!FPlanos.contains(chave))
            FPlanos.insert(chave, query.AsInteger(QStringLiteral("Plano_ID")));
    }
}

void TMovimentoImportacaoConsultas::CarregarPrestadores(const QSqlDatabase &db, const QString &operadoraId)
{
    FPrestadores.clear();
    TMVQuery query(QStringLiteral("select Prestador_ID, CNPJCPF, CNES, Municipio_ID from Prestador "
                                  "where Operadora_ID = :pOperadora_ID and CNPJCPF is not null "
                                  "and CNES is not null and Municipio_ID is not null order by Prestador_ID"),
                   db);
    query.ParamByName(QStringLiteral("pOperadora_ID"), operadoraId);
    query.Open();
    for (; !query.Eof(); query.Next()) {
        const QString chave = Chave(query.AsString(QStringLiteral("CNPJCPF")), query.AsString(QStringLiteral("CNES")),
                                    query.AsInteger(QStringLiteral("Municipio_ID")));
        if (!FPrestadores.contains(chave))
            FPrestadores.insert(chave, query.AsInteger(QStringLiteral("Prestador_ID")));
    }
}

int TMovimentoImportacaoConsultas::Plano(const QString &tipoPlano, const QString &codigoPlano) const
{
    return FPlanos.value(Chave(tipoPlano, codigoPlano), 0);
}

int TMovimentoImportacaoConsultas::Prestador(const QString &cnpjcpf, const QString &cnes, int municipioId) const
{
    return FPrestadores.value(Chave(cnpjcpf, cnes, municipioId), 0);
}
