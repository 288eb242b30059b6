/*
 * Builds the plan listing in memory: the title and columns first, then one line per row of the
 * plan query. The filters given at construction are kept as text and interpreted only when the
 * listing is made. The short Montar() takes the operator from the application variables and hands
 * over to the other one.
 */
#include "TRptRelPlano.h"

#include "TMVApplication.h"
#include "TMVQuery.h"
#include "relatorio/TRelatorioConsultas.h"

TRptRelPlano::TRptRelPlano(const QString &tipoPlano, const QString &mostrarInativos)
    : FTipoPlano(tipoPlano), FMostrarInativos(mostrarInativos)
{
}

TMVRelatorio TRptRelPlano::Montar() const
{
    return Montar(TcabecalhoRelatorio::Carregar(),
                  TMVApplication::GetInstance().GetVarText(QStringLiteral("Operadora_ID")));
}

TMVRelatorio TRptRelPlano::Montar(const TcabecalhoRelatorio &cabecalho, const QString &operadoraId) const
{
    using A = TMVRelatorio::TAlinhamento;
    TMVRelatorio relatorio;
    relatorio.Titulo = QStringLiteral("PLANOS");
    relatorio.NomeRelatorio = QStringLiteral("Visualizar - Planos");
    relatorio.Cabecalho = cabecalho;
    relatorio.AdicionarColuna(QStringLiteral("Tipo"), 0.9, A::Centro);
    relatorio.AdicionarColuna(QStringLiteral("Número/Código"), 2.0);
    relatorio.AdicionarColuna(QStringLiteral("Nome Comercial"), 3.6);
    // "Sem Beneficiário" is printed on two lines to fit its narrow column.
    for (const char *marca : {"Hospitalar", "Ambulatorial", "Odontológico", "Sem\nBeneficiário", "Inativo"})
        relatorio.AdicionarColuna(QString::fromUtf8(marca), 1.5, A::Centro, true);

    // Inactive plans are asked for only with exactly "S"; "s", "N" or an empty text all give
    // false.
    const auto query = TRelatorioConsultas::Planos(operadoraId, FTipoPlano, FMostrarInativos == QLatin1String("S"));
    // These eight names follow the order of the eight columns added above, three of text and five
    // of marks. A column added or moved there needs its field at the same place here, or values
    // land under the wrong caption.
    const QStringList campos = {QStringLiteral("TipoPlano_ID"), QStringLiteral("CodigoPlano"), QStringLiteral("Nome"),
                                QStringLiteral("hospitalar"),   QStringLiteral("ambulatorial"), QStringLiteral("odontologico"),
                                QStringLiteral("sembeneficiario"), QStringLiteral("inativo")};
    QList<int> colunas;
    for (const QString &campo : campos)
        colunas.append(query->ColumnIndex(campo));
    for (; !query->Eof(); query->Next()) {
        QStringList valores;
        for (const int coluna : colunas)
            valores.append(query->Value(coluna).toString().trimmed());
        relatorio.AdicionarLinha(valores);
    }
    return relatorio;
}
