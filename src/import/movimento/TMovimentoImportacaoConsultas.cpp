#include "TMovimentoImportacaoConsultas.h"

#include "TMVQuery.h"

void TMovimentoImportacaoConsultas::Carregar(const QSqlDatabase &db, const QString &operadoraId)
{
    CarregarPlanos(db, operadoraId);
    CarregarPrestadores(db, operadoraId);
    CarregarMunicipios(db);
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
