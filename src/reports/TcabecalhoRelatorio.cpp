/*
 * Gathers the header data of a listing in one pass: the application's name and version, the time,
 * then the operator and the competence by one query each. The result is a plain value that no
 * longer depends on the database. The label methods put their fixed captions in front of these
 * fields.
 */
#include "TcabecalhoRelatorio.h"

#include "MVFormat.h"
#include "lib/TLUMOLib.h"
#include "TMVApplication.h"
#include "MVData.h"
#include "TMVQuery.h"

TcabecalhoRelatorio TcabecalhoRelatorio::Carregar()
{
    const TMVApplication &app = TMVApplication::GetInstance();
    return Carregar(app.GetVarText(QStringLiteral("Operadora_ID")),
                    app.GetVarText(QStringLiteral("OperadoraCompetencia_ID")).toInt());
}

TcabecalhoRelatorio TcabecalhoRelatorio::Carregar(const QString &operadoraId, int operadoraCompetenciaId)
{
    TcabecalhoRelatorio cabecalho;
    const TMVApplication &app = TMVApplication::GetInstance();
    cabecalho.NomeAplicativo = app.ProductName();
    cabecalho.VersaoAplicativo = app.ProductVersion();
    // The time is taken once here, so every page printed from this header shows the same moment.
    cabecalho.DataHoraImpressao = QDateTime::currentDateTime();

    TMVQuery operadora(QStringLiteral("select * from operadora where Operadora_ID = :pOperadora_ID"),
                       MVData::Resolve(QSqlDatabase()));
    operadora.ParamByName(QStringLiteral("pOperadora_ID"), operadoraId);
    operadora.Open();
    // Without a row the three operator fields stay empty, and the labels then print just their
    // captions.
    if (!operadora.Eof()) {
        cabecalho.nomeOperadora = operadora.AsString(QStringLiteral("nome"));
        cabecalho.registroANS = operadora.AsString(QStringLiteral("Operadora_ID"));
        cabecalho.CNPJ = TLUMOLib::ApplyMask(operadora.AsString(QStringLiteral("CNPJ")).trimmed(),
                                             QStringLiteral("##.###.###/####-##;0"));
    }
    operadora.Close();

    TMVQuery competencia(QStringLiteral("select * from OperadoraCompetencia where OperadoraCompetencia_ID = "
                                        ":pOperadoraCompetencia_ID"),
                         MVData::Resolve(QSqlDatabase()));
    competencia.ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), operadoraCompetenciaId);
    competencia.Open();
    if (!competencia.Eof()) {
        // The lot is padded with zeros to two digits: competence "202401" with lot 1 gives
        // "2024/01 Lote: 01". A lot of 100 or more is printed in full, as the width is only a
        // minimum.
        cabecalho.periodo = TLUMOLib::ApplyMask(competencia.AsString(QStringLiteral("competencia")).trimmed(),
                                                QStringLiteral("####/##;0; "))
                            + QStringLiteral(" Lote: ")
                            + QStringLiteral("%1").arg(competencia.AsInteger(QStringLiteral("Lote")), 2, 10, QLatin1Char('0'));
    }
    return cabecalho;
}

QString TcabecalhoRelatorio::lblDataHora() const
{
    // A header built without Carregar() has no valid time; it gives an empty text instead of a
    // lone blank between two empty parts.
    if (!DataHoraImpressao.isValid())
        return QString();
    return MVFormat::FormatDate(DataHoraImpressao.date()) + QLatin1Char(' ') + MVFormat::FormatTime(DataHoraImpressao.time());
}
