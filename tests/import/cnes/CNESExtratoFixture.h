/*
 * Turns a few column values into a complete extract file for an import test, and reads the
 * imported rows back as text. Lines are laid out in the order Colunas takes from Cabecalho, so
 * header and data stay aligned when a column is added or moved. Extrato joins header and lines and
 * leaves the writing to ArquivoBytes of the base fixture. LinhaGravada and Versao then query the
 * same test database, so they tell something about an import only after it has run.
 */
#pragma once

#include "CNESFixture.h"

#include <QHash>

// Hand-made national establishment extracts: the published 55-column header
// and lines built from the columns a case cares about (every other column
// "" or a plausible value), written in Latin-1 with CR LF.
class CNESExtratoFixture : public CNESFixture
{
public:
    using TValores = QHash<QString, QString>;

    // The order of names here is the order of the fields in each built line, so a change here
    // moves the data as well.
    static QString Cabecalho()
    {
        return QStringLiteral(
            "\"CO_UNIDADE\";\"CO_CNES\";\"NU_CNPJ_MANTENEDORA\";\"TP_PFPJ\";\"NIVEL_DEP\";"
            "\"NO_RAZAO_SOCIAL\";\"NO_FANTASIA\";\"NO_LOGRADOURO\";\"NU_ENDERECO\";\"NO_COMPLEMENTO\";"
            "\"NO_BAIRRO\";\"CO_CEP\";\"CO_REGIAO_SAUDE\";\"CO_MICRO_REGIAO\";\"CO_DISTRITO_SANITARIO\";"
            "\"CO_DISTRITO_ADMINISTRATIVO\";\"NU_TELEFONE\";\"NU_FAX\";\"NO_EMAIL\";\"NU_CPF\";\"NU_CNPJ\";"
            "\"CO_ATIVIDADE\";\"CO_CLIENTELA\";\"NU_ALVARA\";\"DT_EXPEDICAO\";\"TP_ORGAO_EXPEDIDOR\";"
            "\"DT_VAL_LIC_SANI\";\"TP_LIC_SANI\";\"TP_UNIDADE\";\"CO_TURNO_ATENDIMENTO\";"
            "\"CO_ESTADO_GESTOR\";\"CO_MUNICIPIO_GESTOR\";\"TO_CHAR(DT_ATUALIZACAO,'DD/MM/YYYY')\";"
            "\"CO_USUARIO\";\"CO_CPFDIRETORCLN\";\"REG_DIRETORCLN\";\"ST_ADESAO_FILANTROP\";"
            "\"CO_MOTIVO_DESAB\";\"NO_URL\";\"NU_LATITUDE\";\"NU_LONGITUDE\";"
            "\"TO_CHAR(DT_ATU_GEO,'DD/MM/YYYY')\";\"NO_USUARIO_GEO\";\"CO_NATUREZA_JUR\";"
            "\"TP_ESTAB_SEMPRE_ABERTO\";\"ST_GERACREDITO_GERENTE_SGIF\";\"ST_CONEXAO_INTERNET\";"
            "\"CO_TIPO_UNIDADE\";\"NO_FANTASIA_ABREV\";\"TP_GESTAO\";"
            "\"TO_CHAR(DT_ATUALIZACAO_ORIGEM,'DD/MM/YYYY')\";\"CO_TIPO_ESTABELECIMENTO\";"
            "\"CO_ATIVIDADE_PRINCIPAL\";\"ST_CONTRATO_FORMALIZADO\";\"CO_TIPO_ABRANGENCIA\"");
    }

    static QStringList Colunas()
    {
        // A plain split is enough because no column name holds a semicolon; the names with TO_CHAR
        // contain only commas.
        QStringList nomes = Cabecalho().split(QLatin1Char(';'));
        // Drops the quote at each end: the nine characters of "CO_CNES" with its quotes become the
        // seven of the bare name.
        for (QString &nome : nomes)
            nome = nome.mid(1, nome.size() - 2);
        return nomes;
    }

    // One line: the given columns (by header name) over defaults of a
    // company in São Paulo open 24 hours.
    static QString LinhaExtrato(const TValores &valores)
    {
        // The district holds a semicolon and quotes, so a line that keeps this default can be read
        // only by a parser that honours quoting. The two dates are in different notations, one
        // numeric and one with a month name.
        TValores linha {
            { QStringLiteral("TP_PFPJ"), QStringLiteral("3") },
            { QStringLiteral("NO_RAZAO_SOCIAL"), QStringLiteral("ESTABELECIMENTO") },
            { QStringLiteral("CO_ESTADO_GESTOR"), QStringLiteral("35") },
            { QStringLiteral("CO_MUNICIPIO_GESTOR"), QStringLiteral("355030") },
            { QStringLiteral("TO_CHAR(DT_ATUALIZACAO,'DD/MM/YYYY')"), QStringLiteral("10/02/2026") },
            { QStringLiteral("TO_CHAR(DT_ATU_GEO,'DD/MM/YYYY')"), QStringLiteral("28-set-2017 00:00:00") },
            { QStringLiteral("TP_ESTAB_SEMPRE_ABERTO"), QStringLiteral("S") },
            { QStringLiteral("NO_BAIRRO"), QStringLiteral("CENTRO; \"VELHO\"") },
        };
        // Given values replace the defaults. A key that is not a header name enters the hash but
        // is never written, so a misspelt column leaves the line unchanged without any error.
        for (auto i = valores.cbegin(); i != valores.cend(); ++i)
            linha.insert(i.key(), i.value());
        const QString cnes = linha.value(QStringLiteral("CO_CNES"));
        // Set after the merge, so a CO_UNIDADE given by the caller is replaced. Municipality
        // 355030 and code 1000001 give 3550301000001.
        linha.insert(QStringLiteral("CO_UNIDADE"),
            linha.value(QStringLiteral("CO_MUNICIPIO_GESTOR")) + cnes);
        QStringList campos;
        // Walks the header and not the hash, whose order is unspecified. A column without a value
        // becomes an empty quoted field, and inner quotes are doubled before the outer ones are
        // added.
        for (const QString &coluna : Colunas())
            campos << QLatin1Char('"') + QString(linha.value(coluna)).replace(QStringLiteral("\""), QStringLiteral("\"\""))
                    + QLatin1Char('"');
        return campos.join(QLatin1Char(';'));
    }

    static TValores Empresa(const QString &cnes, const QString &cnpj)
    {
        return { { QStringLiteral("CO_CNES"), cnes }, { QStringLiteral("NU_CNPJ"), cnpj } };
    }

    // The header always comes first and the last line also ends in CR LF; with no lines the file
    // is the header alone. The month in the default name, 202603, is the one MesDoNomeArquivo
    // reads as 1 March 2026.
    QString Extrato(const QStringList &linhas, const QString &nome = QStringLiteral("tbEstabelecimento202603.csv"))
    {
        return ArquivoBytes((QStringList { Cabecalho() } + linhas).join(QStringLiteral("\r\n")).toLatin1()
                + QByteArray("\r\n"),
            nome);
    }

    // Codes and CNPJs count up together from 1: the first line has 1000001 and 11222333000101. The
    // final digits come from the counter and are not calculated as check digits.
    QString ExtratoDeEmpresas(int quantidade, const QString &nome = QStringLiteral("tbEstabelecimento202603.csv"))
    {
        QStringList linhas;
        for (int i = 1; i <= quantidade; ++i)
            linhas << LinhaExtrato(Empresa(Codigo(i), QStringLiteral("%1").arg(11222333000100LL + i, 14, 10, QLatin1Char('0'))));
        return Extrato(linhas, nome);
    }

    // The stored row of a code as text, "NULL" for a missing value.
    QStringList LinhaGravada(const QString &cnes) const
    {
        const QList<QVariantList> rows = FSql.Rows(
            QStringLiteral("select RAZAOSOCIAL, NOMEFANTASIA, CNPJ, CNPJ_MANTENEDORA, MUNICIPIO_ID, UF, "
                           "DTINCLUSAO, URGENCIA24H, INCLUSAO_MANUAL from CNES where CNES = ?"),
            { cnes });
        QStringList texto;
        // A code that is not stored gives an empty list, which differs from a stored row whose
        // missing columns read "NULL". The null test comes before the type test, as an empty date
        // would otherwise turn into empty text.
        for (const QVariant &valor : rows.value(0))
            texto << (valor.isNull() ? QStringLiteral("NULL")
                                     : valor.typeId() == QMetaType::QDate ? valor.toDate().toString(Qt::ISODate)
                                                                          : valor.toString());
        return texto;
    }
    QVariant Versao() const
    {
        const QList<QVariantList> rows = FSql.Rows(QStringLiteral("select DTULTIMAATUALIZACAO from VERSAO"));
        // Gives the date only when there is exactly one version row. Otherwise the result is text
        // such as "0 linhas", so a comparison with a date fails and shows the count.
        return rows.size() == 1 ? rows.first().value(0) : QVariant(QStringLiteral("%1 linhas").arg(rows.size()));
    }
};
