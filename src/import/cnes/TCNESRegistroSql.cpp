/*
 * Copies register rows out of query records by column name and into prepared statements by
 * position. Ler and Bind use the same rule for missing values: a NULL municipality becomes
 * TemMunicipio false, and a NULL date becomes an invalid QDate, and back again.
 */
#include "TCNESRegistroSql.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

TCNESRegistro TCNESRegistroSql::Ler(const QSqlRecord &record)
{
    TCNESRegistro registro;
    registro.CNES = record.value(QStringLiteral("CNES")).toString();
    registro.RazaoSocial = record.value(QStringLiteral("RAZAOSOCIAL")).toString();
    registro.NomeFantasia = record.value(QStringLiteral("NOMEFANTASIA")).toString();
    registro.CNPJ = record.value(QStringLiteral("CNPJ")).toString();
    const QVariant municipio = record.value(QStringLiteral("MUNICIPIO_ID"));
    registro.TemMunicipio = !municipio.isNull();
    // A NULL turns into 0 here, so only TemMunicipio tells a missing municipality from a stored
    // number.
    registro.Municipio_ID = municipio.toInt();
    registro.UF = record.value(QStringLiteral("UF")).toString();
    registro.DtInclusao = record.value(QStringLiteral("DTINCLUSAO")).toDate();
    registro.Urgencia24H = record.value(QStringLiteral("URGENCIA24H")).toString();
    registro.InclusaoManual = record.value(QStringLiteral("INCLUSAO_MANUAL")).toString();
    registro.CNPJMantenedora = record.value(QStringLiteral("CNPJ_MANTENEDORA")).toString();
    return registro;
}

void TCNESRegistroSql::Bind(QSqlQuery &query, const TCNESRegistro &registro)
{
    // Built once: binding a row allocates nothing of its own.
    static const QVariant NuloInteiro(QMetaType::fromType<int>());
    // Nulls that carry a type, so the driver still knows what kind of value the column takes.
    static const QVariant NuloData(QMetaType::fromType<QDate>());
    static const QVariant NuloTexto(QMetaType::fromType<QString>());
    // The positions are a contract with the statement's text: its placeholders must stand in this
    // order, with CNES last. Bind does not run the query.
    query.bindValue(0, registro.RazaoSocial);
    query.bindValue(1, registro.NomeFantasia);
    query.bindValue(2, registro.CNPJ);
    query.bindValue(3, registro.TemMunicipio ? QVariant(registro.Municipio_ID) : NuloInteiro);
    query.bindValue(4, registro.UF);
    query.bindValue(5, registro.DtInclusao.isValid() ? QVariant(registro.DtInclusao) : NuloData);
    query.bindValue(6, registro.Urgencia24H);
    query.bindValue(7, registro.InclusaoManual);
    query.bindValue(8, registro.CNPJMantenedora.isEmpty() ? NuloTexto : QVariant(registro.CNPJMantenedora));
    query.bindValue(9, registro.CNES);
}
