/*
 * Reads the operator's plans and providers into hash tables once and then answers each look-up
 * from memory. Carregar must run before Plano and Prestador, which find nothing in empty tables
 * and return 0. Loading and searching both build their keys with Chave, so the two sides compare
 * text by the same rule.
 */
#include "TMovimentoImportacaoConsultas.h"

#include "TMVQuery.h"

void TMovimentoImportacaoConsultas::Carregar(const QSqlDatabase &db, const QString &operadoraId)
{
    CarregarPlanos(db, operadoraId);
    CarregarPrestadores(db, operadoraId);
    // The municipality register does not depend on the operator; its loading is inherited from the
    // base class.
    CarregarMunicipios(db);
}

void TMovimentoImportacaoConsultas::CarregarPlanos(const QSqlDatabase &db, const QString &operadoraId)
{
    // Clearing first lets the look-ups be loaded again for another operator without keeping plans
    // of the previous one.
    FPlanos.clear();
    TMVQuery query(QStringLiteral("select Plano_ID, TipoPlano_ID, CodigoPlano from Plano "
                                  "where Operadora_ID = :pOperadora_ID and TipoPlano_ID is not null "
                                  "and CodigoPlano is not null order by Plano_ID"),
                   db);
    query.ParamByName(QStringLiteral("pOperadora_ID"), operadoraId);
    query.Open();
    // The statement's text fixes the column order.
    for (; !query.Eof(); query.Next()) {
        const QString chave = Chave(query.Value(1).toString(), query.Value(2).toString());
        // Rows come in ascending Plano_ID and the first one is kept: if plans 12 and 40 share type
        // and code, the look-up gives 12.
        if (!FPlanos.contains(chave))
            FPlanos.insert(chave, query.Value(0).toInt());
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
        const QString chave = Chave(query.Value(1).toString(), query.Value(2).toString(), query.Value(3).toInt());
        // An insert without this test would replace the earlier entry and leave the highest
        // Prestador_ID instead of the lowest.
        if (!FPrestadores.contains(chave))
            FPrestadores.insert(chave, query.Value(0).toInt());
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
