#include "TMovimentoXMLConsultas.h"

#include "TMVQuery.h"

namespace {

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
    return SemBrancosFinais(tipo) + QChar(0x1F) + SemBrancosFinais(codigo);
}

QString TMovimentoXMLConsultas::Chave(const QString &cnpjcpf, const QString &cnes, int municipioId)
{
    return SemBrancosFinais(cnpjcpf) + QChar(0x1F) + SemBrancosFinais(cnes) + QChar(0x1F)
           + QString::number(municipioId);
}

void TMovimentoXMLConsultas::Carregar(const QSqlDatabase &db, const QString &operadoraId)
{
    FPlanos.clear();
    FPrestadores.clear();

    TMVQuery planos(QStringLiteral("select Plano_ID, TipoPlano_ID, CodigoPlano from Plano "
                                   "where Operadora_ID = :pOperadora_ID"),
                    db);
    planos.ParamByName(QStringLiteral("pOperadora_ID"), operadoraId);
    for (planos.Open(); !planos.Eof(); planos.Next()) {
        if (planos.FieldByName(QStringLiteral("TipoPlano_ID")).isNull()
            || planos.FieldByName(QStringLiteral("CodigoPlano")).isNull())
            continue;
        FPlanos.insert(Chave(planos.AsString(QStringLiteral("TipoPlano_ID")),
                             planos.AsString(QStringLiteral("CodigoPlano"))),
                       planos.AsInteger(QStringLiteral("Plano_ID")));
    }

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
        if (!FPrestadores.contains(chave))
            FPrestadores.insert(chave, prestadores.AsInteger(QStringLiteral("Prestador_ID")));
    }
}

int TMovimentoXMLConsultas::Plano(const QString &tipoPlano, const QString &codigoPlano) const
{
    return FPlanos.value(Chave(tipoPlano, codigoPlano), 0);
}

int TMovimentoXMLConsultas::Prestador(const QString &cnpjcpf, const QString &cnes, int municipioId) const
{
    return FPrestadores.value(Chave(cnpjcpf, cnes, municipioId), 0);
}
