#include "TMVRelatorio.h"
#include "TMVReportLib.h"
#include "TMVReportRenderer.h"

#include <gtest/gtest.h>

// The kinds of report file, their look-ups and names, and the pagination.

TEST(ReportLib, BuscasPorComparacaoExata)
{
    EXPECT_EQ(TMVReportLib::GetFileTypesDescription(),
              (QStringList{QStringLiteral("PDF"), QStringLiteral("Excel"), QStringLiteral("HTML"), QStringLiteral("Word")}));
    EXPECT_EQ(TMVReportLib::FiltroArquivos(), QStringLiteral("PDF|PDF|Excel|XLSX|HTML|HTML|Word|DOCX"));

    struct TCaso
    {
        QString Descricao;
        QString TipoSTR;
        QString Extensao;
    };
    const QList<TCaso> casos = {
        {QStringLiteral("PDF"), QStringLiteral("PDF"), QStringLiteral("PDF")},
        {QStringLiteral("Excel"), QStringLiteral("XLSReport"), QStringLiteral("XLSX")},
        {QStringLiteral("HTML"), QStringLiteral("HTMLFile"), QStringLiteral("HTML")},
        {QStringLiteral("Word"), QStringLiteral("DOC"), QStringLiteral("DOCX")},
        // No match, letter case included, gives an empty text.
        {QStringLiteral("word"), QString(), QString()},
    };
    for (const TCaso &caso : casos) {
        EXPECT_EQ(TMVReportLib::DescriptionToFileTypeStr(caso.Descricao), caso.TipoSTR);
        EXPECT_EQ(TMVReportLib::FileTypeSTRToFileExtension(caso.TipoSTR), caso.Extensao);
    }
    EXPECT_EQ(TMVReportLib::FileTypeSTRToFileExtension(QStringLiteral("doc")), QString());
    EXPECT_EQ(TMVReportLib::FileTypeToFileTypeSTR(TReportFileTypeEnum::rftXLS), QStringLiteral("XLSReport"));
    EXPECT_EQ(TMVReportLib::FileTypeToFileTypeSTR(TReportFileTypeEnum::rftDOC), QStringLiteral("DOC"));
}

TEST(ReportLib, ExtensaoAcrescentadaMesmoComOutra)
{
    EXPECT_EQ(TMVReportLib::NomeArquivoComExtensao(QStringLiteral("/tmp/lista.doc"), QStringLiteral("DOC")),
              QStringLiteral("/tmp/lista.doc.DOCX"));
    EXPECT_EQ(TMVReportLib::NomeArquivoComExtensao(QStringLiteral("lista"), QStringLiteral("PDF")),
              QStringLiteral("lista.PDF"));
}

TEST(ReportLib, TipoDesconhecidoRecusado)
{
    TMVRelatorio relatorio;
    EXPECT_ANY_THROW(TMVReportLib::SaveToFile(relatorio, QStringLiteral("/tmp/x"), QStringLiteral("RTF")));
}

TEST(ReportRenderer, PaginasPelaQuantidadeDeLinhas)
{
    TMVRelatorio relatorio;
    relatorio.AdicionarColuna(QStringLiteral("Um"), 1);
    relatorio.AdicionarColuna(QStringLiteral("Dois"), 2);
    const TMVReportRenderer vazio(relatorio);
    const int porPagina = vazio.LinhasPorPagina();
    ASSERT_GT(porPagina, 30); // an A4 page of rows, not a handful
    EXPECT_EQ(vazio.QuantidadePaginas(), 1); // the header alone still makes a page

    struct TCaso
    {
        int Linhas;
        int Paginas;
    };
    for (const TCaso &caso : QList<TCaso>{{1, 1}, {porPagina, 1}, {porPagina + 1, 2}, {porPagina * 37, 37}}) {
        TMVRelatorio r = relatorio;
        for (int i = 0; i < caso.Linhas; ++i)
            r.AdicionarLinha({QString::number(i), QStringLiteral("x")});
        const TMVReportRenderer renderer(r);
        EXPECT_EQ(renderer.QuantidadePaginas(), caso.Paginas) << caso.Linhas;
        EXPECT_EQ(renderer.PaginaDaLinha(caso.Linhas - 1), caso.Paginas - 1);
    }
    // Two-line captions take room from the rows.
    TMVRelatorio duasLinhas = relatorio;
    duasLinhas.Colunas[0].Titulo = QStringLiteral("Tipo\nMovimento");
    EXPECT_LT(TMVReportRenderer(duasLinhas).LinhasPorPagina(), porPagina);
}

TEST(ReportRenderer, LocalizarAPartirDaLinha)
{
    TMVRelatorio relatorio;
    relatorio.AdicionarColuna(QStringLiteral("Nome"), 1);
    relatorio.AdicionarColuna(QStringLiteral("Ativo"), 1, TMVRelatorio::TAlinhamento::Centro, true);
    relatorio.AdicionarLinha({QStringLiteral("Clínica Alfa"), QStringLiteral("S")});
    relatorio.AdicionarLinha({QStringLiteral("Hospital Beta"), QStringLiteral("N")});
    relatorio.AdicionarLinha({QStringLiteral("clínica gama"), QStringLiteral("S")});
    EXPECT_EQ(relatorio.Localizar(QStringLiteral("CLÍNICA")), 0);
    EXPECT_EQ(relatorio.Localizar(QStringLiteral("clínica"), 1), 2);
    EXPECT_EQ(relatorio.Localizar(QStringLiteral("Não")), 1); // tick boxes are found by what they read
    EXPECT_EQ(relatorio.Localizar(QStringLiteral("Delta")), -1);
    EXPECT_EQ(relatorio.Localizar(QString()), -1);
}
