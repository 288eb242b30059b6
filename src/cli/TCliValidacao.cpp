#include "TCliValidacao.h"

#include "TCliContext.h"
#include "TMVConsoleObserver.h"
#include "cnes/TCNESConnection.h"

TValidaDadosRelatorio TCliValidacao::Executar(TCliContext &context)
{
    const int competencia = context.SelectCompetencia();
    const TQBFWOutcome cnes = TCNESConnection::ConectarCNES();
    if (!cnes.Ok)
        context.Err() << "Aviso: o cadastro CNES não pôde ser aberto; a conferência com o CNES não foi feita.\n";
    TValidaDadosRelatorio relatorio = TValidaDadosRelatorio::Validar(
        competencia, cnes.Ok ? TCNESConnection::Database() : QSqlDatabase(), &context.Observer());
    context.Observer().Finish();
    return relatorio;
}

void TCliValidacao::ImprimirLinhas(QTextStream &out, const TValidaDadosRelatorio &relatorio)
{
    for (const TValidaDadosLinha &linha : relatorio.Linhas) {
        QString descricao = linha.Descricao;
        descricao.replace(QStringLiteral("\r\n"), QStringLiteral(" | ")).replace(QLatin1Char('\n'), QStringLiteral(" | "));
        out << (linha.IsErro() ? "Erro" : "Aviso") << '\t' << linha.TipoMovimento << '\t' << linha.Erro << '\t'
            << linha.CNES << '\t' << linha.CNPJCPF << '\t' << linha.Municipio_ID << '\t' << descricao << '\n';
    }
}
