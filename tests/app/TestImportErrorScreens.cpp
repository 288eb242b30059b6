// The error screens of the imports and the file viewer, on lists made here.
#include "TestFilingFixture.h"

#include <importacao/TFrmImportaMovimentoErro.h>
#include <importacao/TFrmVisualizarArquivo.h>
#include <importacao/TMovimentoXMLErroModel.h>
#include <importacao/TQBFWFrmImportaErro.h>
#include <importacao/TQBFWImportaErroModel.h>
#include <relatorio/TMVfrmFastReport.h>
#include <validacao/TValidaDadosModel.h>

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {

TQBFWImportaErro TresProblemas()
{
    TQBFWImportaErro erros;
    erros.AddError(2, QStringLiteral("I;;N;123"), QStringLiteral("CNPJ/CPF inválido, deve conter 11 ou 14 dígitos."));
    // The two spaces before RazaoSocial matter: the printed line below is expected with one.
    erros.AddAlert(5, QStringLiteral("P;...;NOME MUITO LONGO"), QStringLiteral("O valor informado para o campo  "
                                                                                 "RazaoSocial contém um tamanho maior"));
    erros.AddError(7, QStringLiteral("X;Y"), QStringLiteral("Layout do arquivo para linha 7 está incorreto.\r\nSegunda"));
    return erros;
}

} // namespace

// Adds nothing to its base, because these screens are handed their lists directly.
class ImportErrorScreens : public TestLumoHome
{
};

TEST_F(ImportErrorScreens, TheSharedScreenListsLinesWithTheirMessageAndCounts)
{
    TQBFWFrmImportaErro tela(TresProblemas(), QStringLiteral("Erros de Importação Movimento"),
                             QStringLiteral("/tmp/movimento.csv"));
    // Watches the model through the whole test and, set to Fatal, aborts the run when the model
    // breaks Qt's rules for item models.
    QAbstractItemModelTester tester(tela.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Erros de Importação Movimento"));
    ASSERT_EQ(tela.Model()->rowCount(), 3);
    EXPECT_EQ(tela.Model()->headerData(TQBFWImportaErroModel::ColLinha, Qt::Horizontal).toString(),
              QStringLiteral("Linha"));
    EXPECT_EQ(tela.Model()->headerData(TQBFWImportaErroModel::ColConteudo, Qt::Horizontal).toString(),
              QStringLiteral("Conteúdo"));
    // Row 1 is the alert; its icon has no text, so the tooltip is what tells its kind.
    EXPECT_EQ(tela.Model()->data(tela.Model()->index(1, TQBFWImportaErroModel::ColIcone), Qt::ToolTipRole).toString(),
              QStringLiteral("Aviso"));
    // This is the line in the imported file, 7, and not the row number, 2.
    EXPECT_EQ(tela.Model()->data(tela.Model()->index(2, TQBFWImportaErroModel::ColLinha)).toInt(), 7);
    // The first row is current; its message and original line are under the grid.
    EXPECT_EQ(tela.MemoMensagem()->toPlainText(), QStringLiteral("CNPJ/CPF inválido, deve conter 11 ou 14 dígitos."));
    EXPECT_EQ(tela.MemoConteudo()->toPlainText(), QStringLiteral("I;;N;123"));
    tela.Grid()->selectRow(2);
    // The message was added with "\r\n"; QPlainTextEdit gives it back with "\n".
    EXPECT_EQ(tela.MemoMensagem()->toPlainText(), QStringLiteral("Layout do arquivo para linha 7 está incorreto.\nSegunda"));
    // Two errors and one alert were added; the ending alone is compared, which leaves the start of
    // the label free.
    EXPECT_TRUE(tela.LblErros()->text().endsWith(QStringLiteral(" 2 Erro(s)")));
    EXPECT_TRUE(tela.LblAvisos()->text().endsWith(QStringLiteral(" 1 Aviso(s)")));
    EXPECT_TRUE(tela.BtnAbrirArquivo()->isEnabled());

    // Without a path there is nothing to open, so the button must be off.
    TQBFWFrmImportaErro semArquivo(TresProblemas(), QStringLiteral("Erros de Importação"));
    EXPECT_FALSE(semArquivo.BtnAbrirArquivo()->isEnabled());
}

TEST_F(ImportErrorScreens, PrintPreviewsEveryLineWithItsMessage)
{
    TQBFWFrmImportaErro tela(TresProblemas(), QStringLiteral("Erros de Importação"));
    QString titulo;
    QStringList linhas;
    // The report is read while the preview is open. The captures by reference hold because the
    // click below does not return before the preview closes.
    WhenModal<TMVfrmFastReport>([&](TMVfrmFastReport *preview) {
        titulo = preview->Relatorio().Titulo;
        for (qsizetype i = 0; i < preview->Relatorio().QuantidadeLinhas(); ++i)
            linhas << preview->Relatorio().Linha(i).join(QLatin1Char('|'));
        preview->close();
    });
    tela.BtnImprimir()->click();
    EXPECT_EQ(titulo, QStringLiteral("Erros de Importação"));
    // Fields are kind, line, message and original text. The message is put on one line: the double
    // space in the alert becomes one, and the line break in the last error becomes a space.
    EXPECT_EQ(linhas, (QStringList{
                          QStringLiteral("Erro|2|CNPJ/CPF inválido, deve conter 11 ou 14 dígitos.|I;;N;123"),
                          QStringLiteral("Aviso|5|O valor informado para o campo RazaoSocial contém um tamanho maior|"
                                         "P;...;NOME MUITO LONGO"),
                          QStringLiteral("Erro|7|Layout do arquivo para linha 7 está incorreto. Segunda|X;Y")}));
}

TEST_F(ImportErrorScreens, OpenFileShowsTheImportedFileAtTheCurrentRowsLine)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("movimento.csv"));
    {
        // The inner block closes the file, so its whole content is on disk before the viewer reads
        // it.
        QFile file(arquivo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Windows-1252, as spreadsheets save it.
        file.write("linha 1\r\nlinha 2\r\n\r\nlinha 4\r\nlinha 5 \xe7\xe3o\r\nlinha 6\r\nlinha 7\r\n");
    }
    TQBFWFrmImportaErro tela(TresProblemas(), QStringLiteral("Erros"), arquivo);
    tela.Grid()->selectRow(1); // line 5
    // Starts at 0, which no line has, so a viewer that never opened fails the check.
    int linha = 0;
    QString selecionado;
    WhenModal<TFrmVisualizarArquivo>([&](TFrmVisualizarArquivo *visor) {
        linha = visor->LinhaAtual();
        selecionado = visor->Texto()->textCursor().selectedText();
        visor->close();
    });
    tela.BtnAbrirArquivo()->click();
    EXPECT_EQ(linha, 5);
    // The bytes e7 and e3 are not valid UTF-8 here. Reading them as "çã" shows that the viewer
    // falls back to Windows-1252.
    EXPECT_EQ(selecionado, QStringLiteral("linha 5 ção"));

    // A file gone since the import: its message, no window.
    ASSERT_TRUE(QFile::remove(arquivo));
    // The answer is for the message box. No handler is registered for the viewer this time, since
    // it must not open.
    MVWindows::setNextAnswer(QMessageBox::Ok);
    tela.BtnAbrirArquivo()->click();
    EXPECT_FALSE(ShownText(QStringLiteral("Não foi possível abrir o arquivo")).isEmpty());
}

TEST_F(ImportErrorScreens, TheXMLScreenShowsEveryRefusedBlock)
{
    TMovimentoXMLErros erros;
    erros.Adicionar(QStringLiteral("I"), QStringLiteral("11222333000181"), QStringLiteral("1234567"),
                    QStringLiteral("Campos chaves duplicados.\r\n\r\nCNPJ/CPF: 11222333000181"), 12);
    // A block without CNPJ/CPF and CNES must be listed too.
    erros.Adicionar(QStringLiteral("V"), QString(), QString(), QStringLiteral("Plano não cadastrado"), 40);
    TFrmImportaMovimentoErro tela(erros);
    QAbstractItemModelTester tester(tela.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Importar Movimento Erro"));
    ASSERT_EQ(tela.Model()->rowCount(), 2);
    QStringList cabecalhos;
    // Starts at 1, so the header of column 0 is not checked.
    for (int c = 1; c < TMovimentoXMLErroModel::ColCount; ++c)
        cabecalhos << tela.Model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(cabecalhos, (QStringList{QStringLiteral("Movimento"), QStringLiteral("CNPJ/CPF"), QStringLiteral("CNES"),
                                       QStringLiteral("Descrição")}));
    EXPECT_EQ(tela.Model()->data(tela.Model()->index(0, TMovimentoXMLErroModel::ColMovimento)).toString(),
              QStringLiteral("Inclusão"));
    EXPECT_EQ(tela.Model()->data(tela.Model()->index(1, TMovimentoXMLErroModel::ColMovimento)).toString(),
              QStringLiteral("Vinculação"));
    // The grid formats the 14 digits, 11222333000181 as 11.222.333/0001-81, while the memo below
    // keeps the message as it was given.
    EXPECT_EQ(tela.Model()->data(tela.Model()->index(0, TMovimentoXMLErroModel::ColCNPJCPF)).toString(),
              QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(tela.MemoErro()->toPlainText(), QStringLiteral("Campos chaves duplicados.\n\nCNPJ/CPF: 11222333000181"));
    tela.Grid()->selectRow(1);
    EXPECT_EQ(tela.MemoErro()->toPlainText(), QStringLiteral("Plano não cadastrado"));
}

TEST_F(ImportErrorScreens, TheValidationModelFiltersErrorsAndWarnings)
{
    TValidaDadosModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QList<TValidaDadosLinha> linhas;
    // Kinds alternate: 0, 2 and 4 are errors, 1 and 3 warnings. Each filter therefore has to pick
    // rows that are not next to each other.
    for (int i = 0; i < 5; ++i) {
        TValidaDadosLinha linha;
        linha.TipoAlerta = i % 2 == 0 ? TValidaDadosLinha::taErro : TValidaDadosLinha::taAviso;
        linha.Erro = QStringLiteral("problema %1").arg(i);
        linhas << linha;
    }
    model.SetLinhas(linhas);
    struct TCaso {
        TValidaDadosModel::TFiltro Filtro;
        QStringList Erros;
    };
    for (const TCaso &caso : {TCaso{TValidaDadosModel::TFiltro::Tudo, {"problema 0", "problema 1", "problema 2",
                                                                         "problema 3", "problema 4"}},
                              TCaso{TValidaDadosModel::TFiltro::SomenteErros, {"problema 0", "problema 2", "problema 4"}},
                              TCaso{TValidaDadosModel::TFiltro::SomenteAvisos, {"problema 1", "problema 3"}}}) {
        // The lines are set once and the filter goes straight from errors to warnings. Each filter
        // must start from the full list, as none of the rows then visible would pass the next one.
        model.SetFiltro(caso.Filtro);
        QStringList erros;
        for (int row = 0; row < model.rowCount(); ++row)
            erros << model.data(model.index(row, TValidaDadosModel::ColErro)).toString();
        EXPECT_EQ(erros, caso.Erros);
        // The total ignores the filter: it stays 5 while 5, 3 and then 2 rows are visible.
        EXPECT_EQ(model.Total(), 5);
    }
}
