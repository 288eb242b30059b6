/*
 * Builds the movement listing in memory from two queries whose rows are appended to the same
 * report. The kinds chosen by the user become four flags at construction, and the flags go to the
 * queries in pairs. Verificar() is separate from Montar(), which doesn't call it, so the caller
 * has to run the checks first.
 */
#include "TRptRelMovimento.h"

#include "lib/TLUMOLib.h"
#include "TMVApplication.h"
#include "TMVQuery.h"
#include "TRptRelPrestador.h"
#include "movimento/TmovimentoDAL.h"
#include "relatorio/TRelatorioConsultas.h"

// Order and repetition in the list don't matter: {3, 0, 0} sets just FInclusao and FAlteracao. An
// empty list leaves all four flags false.
TRptRelMovimento::TRptRelMovimento(const QList<int> &tipos)
    : FInclusao(tipos.contains(tInclusao)), FVinculacao(tipos.contains(tVinculacao)),
      FExclusao(tipos.contains(tExclusao)), FAlteracao(tipos.contains(tAlteracao))
{
}

TRptRelMovimento::TRecusa TRptRelMovimento::Verificar(int quantidadeMovimentos, const QList<int> &tipos)
{
    // The missing movements are reported first: with a count of 0 and no kind chosen, the user
    // sees "Sem Movimento", not the request to choose a kind.
    if (quantidadeMovimentos == 0)
        return {QStringLiteral("Não existe movimento cadastrado para essa Competência"), QStringLiteral("Sem Movimento")};
    if (tipos.isEmpty())
        return {QStringLiteral("Deve ser Escolhido um Tipo de Movimento"), QStringLiteral("Atenção")};
    return {};
}

TRptRelMovimento::TRecusa TRptRelMovimento::Verificar(const QList<int> &tipos)
{
    TmovimentoDAL dal;
    return Verificar(dal.ExisteMovimento(), tipos);
}

TMVRelatorio TRptRelMovimento::Montar() const
{
    return Montar(TcabecalhoRelatorio::Carregar(),
                  TMVApplication::GetInstance().GetVarText(QStringLiteral("OperadoraCompetencia_ID")).toInt());
}

TMVRelatorio TRptRelMovimento::Montar(const TcabecalhoRelatorio &cabecalho, int operadoraCompetenciaId) const
{
    using A = TMVRelatorio::TAlinhamento;
    TMVRelatorio relatorio;
    relatorio.Titulo = QStringLiteral("MOVIMENTO DE PRESTADORES DE SERVIÇO");
    relatorio.NomeRelatorio = QStringLiteral("Visualizar - Movimento de Prestadores de Serviço");
    relatorio.Cabecalho = cabecalho;
    relatorio.AdicionarColuna(QStringLiteral("Tipo\nMovimento"), 1.5);
    relatorio.AdicionarColuna(QStringLiteral("CNPJ/CPF"), 2.1);
    relatorio.AdicionarColuna(QStringLiteral("CNES"), 1.1, A::Centro);
    relatorio.AdicionarColuna(QStringLiteral("Município"), 1.1, A::Centro);
    relatorio.AdicionarColuna(QStringLiteral("Razão Social"), 3.8);
    relatorio.AdicionarColuna(QStringLiteral("Número\nGRU"), 1.7);
    relatorio.AdicionarColuna(QStringLiteral("Protocolo\nEntrega"), 2.2);

    // Both queries pass through here, so each must return these seven columns by name. The values
    // are listed in the order of the columns added above, and a change to one order needs the same
    // change in the other. A null query adds no rows.
    const auto acrescentar = [&relatorio](TMVQuery *query) {
        if (!query)
            return;
        // Positions are looked up once per query, as the two statements may order their columns
        // differently.
        const int tipo = query->ColumnIndex(QStringLiteral("TipoMovimento_ID"));
        const int cnpjcpf = query->ColumnIndex(QStringLiteral("cnpjcpf"));
        const int cnes = query->ColumnIndex(QStringLiteral("cnes"));
        const int municipio = query->ColumnIndex(QStringLiteral("municipio_id"));
        const int razao = query->ColumnIndex(QStringLiteral("RazaoSocial"));
        const int numero = query->ColumnIndex(QStringLiteral("nossonumero"));
        const int protocolo = query->ColumnIndex(QStringLiteral("protocolo"));
        for (; !query->Eof(); query->Next()) {
            relatorio.AdicionarLinha(
                {TLUMOLib::GetDescricaoMovimento(query->Value(tipo).toString().trimmed()),
                 TRptRelPrestador::FormatarCNPJCPF(query->Value(cnpjcpf).toString()),
                 query->Value(cnes).toString().trimmed(), query->Value(municipio).toString(),
                 query->Value(razao).toString().trimmed(), query->Value(numero).toString().trimmed(),
                 query->Value(protocolo).toString().trimmed()});
        }
    };
    // The temporary that owns the query lives until the end of the statement, so the raw pointer
    // stays valid for the whole call. The order of these two calls is the order of the parts in
    // the listing.
    acrescentar(TRelatorioConsultas::MovimentosInclusaoAlteracao(operadoraCompetenciaId, FInclusao, FAlteracao).get());
    acrescentar(TRelatorioConsultas::MovimentosExclusaoVinculacao(operadoraCompetenciaId, FExclusao, FVinculacao).get());
    return relatorio;
}
