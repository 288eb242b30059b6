/*
 * Builds the provider listing in memory, one line per row of the provider query, with the sort
 * order and the striping fixed at construction. The order is applied by the query, not here, while
 * the striping is only a flag set on the report for whoever outputs it. The formatting of CNPJ and
 * CPF is also used by the movement listing, so a change to it shows in both.
 */
#include "TRptRelPrestador.h"

#include "lib/TLUMOLib.h"
#include "TMVApplication.h"
#include "TMVQuery.h"
#include "relatorio/TRelatorioConsultas.h"

TRptRelPrestador::TRptRelPrestador(int ordem, bool zebrado) : FOrdem(ordem), FZebrado(zebrado)
{
}

QString TRptRelPrestador::FormatarCNPJCPF(const QString &cnpjcpf)
{
    // Trimming comes before the length test: a CPF of 11 digits padded with blanks to 14 would
    // otherwise get the CNPJ mask.
    const QString valor = cnpjcpf.trimmed();
    // Nothing to show: no mask of blanks and separators.
    if (valor.isEmpty())
        return valor;
    return TLUMOLib::ApplyMask(valor, QString::fromLatin1(valor.size() == 11 ? TLUMOLib::MaskCPF : TLUMOLib::MaskCNPJ))
        .trimmed();
}

TMVRelatorio TRptRelPrestador::Montar() const
{
    return Montar(TcabecalhoRelatorio::Carregar(),
                  TMVApplication::GetInstance().GetVarText(QStringLiteral("Operadora_ID")));
}

TMVRelatorio TRptRelPrestador::Montar(const TcabecalhoRelatorio &cabecalho, const QString &operadoraId) const
{
    using A = TMVRelatorio::TAlinhamento;
    TMVRelatorio relatorio;
    relatorio.Titulo = QStringLiteral("PRESTADOR DE SERVIÇO");
    // The preview's caption, spelled as the users know it.
    relatorio.NomeRelatorio = QStringLiteral("Visualizar - Prestador de Servço");
    relatorio.Cabecalho = cabecalho;
    relatorio.Zebrado = FZebrado;
    relatorio.AdicionarColuna(QStringLiteral("Código"), 1.0, A::Direita);
    relatorio.AdicionarColuna(QStringLiteral("CNPJ/CPF"), 2.0);
    relatorio.AdicionarColuna(QStringLiteral("Nome/RazãoSocial"), 5.0);
    relatorio.AdicionarColuna(QStringLiteral("CNES"), 1.1, A::Centro);
    relatorio.AdicionarColuna(QStringLiteral("Município"), 1.1, A::Centro);

    const auto query = TRelatorioConsultas::Prestadores(operadoraId, FOrdem);
    // Column positions are found once, before the loop, instead of by name for each row.
    const int codigo = query->ColumnIndex(QStringLiteral("Prestador_ID"));
    const int cnpjcpf = query->ColumnIndex(QStringLiteral("cnpjCPF"));
    const int razao = query->ColumnIndex(QStringLiteral("RAZAOSOCIAL"));
    const int cnes = query->ColumnIndex(QStringLiteral("CNES"));
    const int municipio = query->ColumnIndex(QStringLiteral("Municipio_ID"));
    for (; !query->Eof(); query->Next()) {
        // The values must keep the order of the five columns added above, since they are matched
        // by position.
        relatorio.AdicionarLinha({query->Value(codigo).toString(), FormatarCNPJCPF(query->Value(cnpjcpf).toString()),
                                  query->Value(razao).toString().trimmed(), query->Value(cnes).toString().trimmed(),
                                  query->Value(municipio).toString()});
    }
    return relatorio;
}
