// The report preview, its go-to-page dialog, the three listing dialogs and
// the printing of the other screens' lists, on real windows offscreen.
#include "TestFilingFixture.h"

#include <TMVReportRenderer.h>
#include <cadastro/TfrmPlanoView.h>
#include <cadastro/TfrmPrestadorView.h>
#include <base/TMVFrmAlertList.h>
#include <relatorio/TFrmRelMovimento.h>
#include <relatorio/TFrmRelPlano.h>
#include <relatorio/TFrmRelPrestador.h>
#include <relatorio/TLUMOReportPreview.h>
#include <relatorio/TMVFrmReportGoPage.h>
#include <relatorio/TMVfrmFastReport.h>

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QStyle>
#include <QToolButton>

namespace {
// A listing of `linhas` rows "CLINICA n".
TMVRelatorio Lista(int linhas)
{
    // Numbers are padded to four digits, so row 7 is "CLINICA 0007". That keeps searches exact:
    // "CLINICA 0001" cannot also match row 10 or 100.
    TMVRelatorio relatorio;
    relatorio.Titulo = QStringLiteral("LISTA DE TESTE");
    relatorio.Cabecalho.nomeOperadora = QStringLiteral("OPERADORA ALFA SAUDE");
    relatorio.AdicionarColuna(QStringLiteral("Código"), 1);
    relatorio.AdicionarColuna(QStringLiteral("Nome"), 4);
    for (int i = 1; i <= linhas; ++i)
        relatorio.AdicionarLinha({QString::number(i), QStringLiteral("CLINICA %1").arg(i, 4, 10, QLatin1Char('0'))});
    return relatorio;
}

// Processes events until the preview reports "Pronto", giving up silently after 50 passes. A
// preview that never gets ready therefore shows up in the checks that follow, not here.
void Esperar(TMVfrmFastReport &preview)
{
    for (int i = 0; i < 50 && preview.TextoStatus() != QLatin1String("Pronto"); ++i)
        QCoreApplication::processEvents();
}

// Extracts the text of a PDF with the external pdftotext, where "-" sends it to standard output.
// Each page ends with a form feed, which callers can count. A missing tool or a timeout fails the
// test but still returns whatever was read.
QString TextoPdf(const QString &arquivo)
{
    QProcess processo;
    processo.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), arquivo, QStringLiteral("-")});
    EXPECT_TRUE(processo.waitForFinished(60000));
    return QString::fromUtf8(processo.readAllStandardOutput());
}
} // namespace

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ReportScreens : public FilingScreens
{
};

TEST_F(ReportScreens, PreviewNavigatesZoomsAndSaysWhenItIsReady)
{
    TMVfrmFastReport preview(Lista(200), QStringLiteral("lista"), QString());
    preview.SetFreeOnExit(false);
    const int porPagina = TMVReportRenderer(preview.Relatorio()).LinhasPorPagina();
    // Rounds up, so a partly filled last page counts: with 60 rows a page, (200 + 59) / 60 gives
    // 4. The page size comes from the renderer, so the test does not depend on a fixed layout.
    const int paginas = (200 + porPagina - 1) / porPagina;
    // The steps below go to page 3 and to the page before the last, so a shorter report would not
    // exercise them.
    ASSERT_GE(paginas, 3);
    EXPECT_EQ(preview.QuantidadePaginas(), paginas);
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Visualizar Relatório"));
    // While the page is computed the commands that need it are off.
    EXPECT_EQ(preview.TextoStatus(), QStringLiteral("Calculando a página 1 para o relatório"));
    // These checks must come before any event is processed, since Esperar() lets the calculation
    // finish.
    EXPECT_FALSE(preview.Acao(QStringLiteral("acSalvar"))->isEnabled());
    EXPECT_FALSE(preview.Acao(QStringLiteral("acImprimir"))->isEnabled());
    Esperar(preview);
    EXPECT_EQ(preview.TextoStatus(), QStringLiteral("Pronto"));
    EXPECT_TRUE(preview.Acao(QStringLiteral("acSalvar"))->isEnabled());
    EXPECT_FALSE(preview.Acao(QStringLiteral("acAnterior"))->isEnabled());

    // The field counts pages from 1 while PaginaAtual() counts from 0, hence the + 1 in the loop
    // and page 2 after typing 3.
    auto *campo = preview.findChild<QSpinBox *>(QStringLiteral("edtPagina"));
    struct TPasso
    {
        const char *Acao;
        int Pagina; // 0-based, after the command
    };
    // The steps build on each other: "acAnterior" starts from the last page, where "acUltima" left
    // the preview, and so ends at paginas - 2.
    for (const TPasso &passo : QList<TPasso>{{"acProxima", 1}, {"acUltima", paginas - 1}, {"acAnterior", paginas - 2},
                                             {"acPrimeira", 0}}) {
        preview.Acao(QString::fromLatin1(passo.Acao))->trigger();
        Esperar(preview);
        EXPECT_EQ(preview.PaginaAtual(), passo.Pagina) << passo.Acao;
        EXPECT_EQ(campo->value(), passo.Pagina + 1) << passo.Acao;
    }
    campo->setValue(3);
    Esperar(preview);
    EXPECT_EQ(preview.PaginaAtual(), 2);

    const int larguraInicial = preview.ImagemPagina().width();
    preview.ZoomMais();
    EXPECT_DOUBLE_EQ(preview.Zoom(), 1.25);
    preview.ZoomMenos();
    // Two steps down from 1.25 pass through 1.0 to 0.75, so the image can be compared with its
    // width at the start.
    preview.ZoomMenos();
    EXPECT_DOUBLE_EQ(preview.Zoom(), 0.75);
    EXPECT_LT(preview.ImagemPagina().width(), larguraInicial);
    preview.Zoom100();
    EXPECT_DOUBLE_EQ(preview.Zoom(), 1.0);
    EXPECT_EQ(preview.ImagemPagina().width(), larguraInicial);
}

TEST_F(ReportScreens, GoToPageRefusesANumberOutsideTheReport)
{
    struct TCaso
    {
        QString Digitado;
        QString Recusa;
    };
    // Covers both limits of a four-page report and the first number beyond each: 5 and 0 are
    // refused, 4 and 1 accepted. An empty Recusa marks an accepted number.
    const QList<TCaso> casos = {
        {QStringLiteral("5"), QStringLiteral("O número da página deve ser menor ou igual a 4.")},
        {QStringLiteral("0"), QStringLiteral("O número da página deve ser maior ou igual a 1.")},
        {QStringLiteral("4"), QString()},
        {QStringLiteral("1"), QString()},
    };
    for (const TCaso &caso : casos) {
        TMVFrmReportGoPage dialogo(4, 1);
        dialogo.SetFreeOnExit(false);
        EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Selecionar uma página de 1 a 4"));
        dialogo.show();
        dialogo.EdtPagina()->setText(caso.Digitado);
        // Both refusals use the same title, so the text of an earlier case must not be left to be
        // found in a later one.
        MVWindows::ClearShownMessages();
        MVWindows::setNextAnswer(QMessageBox::Ok);
        dialogo.accept();
        if (caso.Recusa.isEmpty()) {
            EXPECT_EQ(dialogo.result(), QDialog::Accepted) << caso.Digitado.toStdString();
            EXPECT_EQ(dialogo.Pagina(), caso.Digitado.toInt());
            // An accepted number opens no message box, so the queued answer is still there and
            // would be taken by a later dialog.
            MVWindows::clearTestAnswers();
        } else {
            EXPECT_EQ(ShownText(QStringLiteral("Atenção!")), caso.Recusa);
            EXPECT_TRUE(dialogo.isVisible()) << "the dialog stays open";
        }
    }
}

TEST_F(ReportScreens, FindMovesToThePageOfTheNextMatch)
{
    TMVfrmFastReport preview(Lista(200), QString(), QString());
    preview.SetFreeOnExit(false);
    Esperar(preview);
    const int porPagina = TMVReportRenderer(preview.Relatorio()).LinhasPorPagina();
    // Row 150 has index 149, and dividing by the page size gives its page: 149 / 60 is page index
    // 2. The lower-case text also shows that the search ignores case.
    ASSERT_TRUE(preview.LocalizarTexto(QStringLiteral("clinica 0150")));
    EXPECT_EQ(preview.PaginaAtual(), 149 / porPagina);
    // The same text again: the next match after the one found (none here).
    MVWindows::setNextAnswer(QMessageBox::Ok);
    EXPECT_FALSE(preview.LocalizarTexto(QStringLiteral("clinica 0150")));
    EXPECT_EQ(ShownText(QStringLiteral("Atenção")), QStringLiteral("Texto não encontrado"));
    // A new text is looked for from the first row of the page shown on.
    MVWindows::setNextAnswer(QMessageBox::Ok);
    // Rows 0001 to 0009 are on the first page, behind the page shown, and the search does not wrap
    // round to them.
    EXPECT_FALSE(preview.LocalizarTexto(QStringLiteral("CLINICA 000")));
    // The failed search has left the page where it was. With 60 rows a page the shown one starts
    // at row 0121, which already matches "CLINICA 01", so the page must not change.
    ASSERT_TRUE(preview.LocalizarTexto(QStringLiteral("CLINICA 01")));
    EXPECT_EQ(preview.PaginaAtual(), 149 / porPagina);
    // Going back to the first page moves the starting point, and the text refused above is now
    // found.
    preview.IrParaPagina(0);
    Esperar(preview);
    ASSERT_TRUE(preview.LocalizarTexto(QStringLiteral("CLINICA 000")));
    EXPECT_EQ(preview.PaginaAtual(), 0);
}

TEST_F(ReportScreens, SaveAppendsTheExtensionAndReportsFailures)
{
    QTemporaryDir pasta;
    TMVfrmFastReport preview(Lista(10), QStringLiteral("lista"), QString());
    preview.SetFreeOnExit(false);
    Esperar(preview);
    preview.SetTipoSalvar(QStringLiteral("Word"));
    // The name already ends in ".doc", yet the extension of the chosen type is still added, giving
    // "lista.doc.DOCX".
    MVWindows::setNextFileName(pasta.filePath(QStringLiteral("lista.doc")));
    // Answers the offer to open the saved file; No keeps the test from launching another program.
    MVWindows::setNextAnswer(QMessageBox::No);
    preview.SalvarParaArquivo();
    const QString salvo = pasta.filePath(QStringLiteral("lista.doc.DOCX"));
    QFile file(salvo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A zip file starts with the bytes "PK", so this tells a real package from plain text under
    // the same name.
    EXPECT_EQ(file.read(2), QByteArray("PK")) << "a zipped WordprocessingML package";
    EXPECT_EQ(ShownText(QStringLiteral("Arquivo Salvo")),
              QStringLiteral("Arquivo ") + salvo + QStringLiteral(" gerado com sucesso.\n\nDeseja abrir o arquivo agora ?"));

    MVWindows::setNextAnswer(QMessageBox::Ok);
    // The folder does not exist, so the file cannot be created. The failure must give false, a
    // message and no file; just the start of the message is compared, not the details after it.
    EXPECT_FALSE(preview.SalvarComo(pasta.filePath(QStringLiteral("nao-existe/lista")), QStringLiteral("PDF")));
    EXPECT_TRUE(ShownText(QStringLiteral("Erro")).startsWith(QStringLiteral("Ocorreu um erro ao tentar salvar o arquivo. ")))
        << ShownText(QStringLiteral("Erro")).toStdString();
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("nao-existe/lista.PDF"))));
}

TEST_F(ReportScreens, PrintPaintsThePagesOfTheRangeAsked)
{
    QTemporaryDir pasta;
    TMVfrmFastReport preview(Lista(200), QString(), QString());
    preview.SetFreeOnExit(false);
    Esperar(preview);
    const int porPagina = TMVReportRenderer(preview.Relatorio()).LinhasPorPagina();
    QPrinter printer(QPrinter::HighResolution);
    // Printing to a PDF needs no printer and leaves a file whose text can be read back.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pasta.filePath(QStringLiteral("impresso.pdf")));
    printer.setPrintRange(QPrinter::PageRange);
    // Printer pages count from 1, so this is the second page. Its first row is porPagina + 1, for
    // example "CLINICA 0061" with 60 rows a page.
    printer.setFromTo(2, 2);
    preview.ImprimirEm(printer);
    const QString texto = TextoPdf(printer.outputFileName());
    EXPECT_EQ(texto.count(QLatin1Char('\f')), 1) << "one page";
    EXPECT_TRUE(texto.contains(QStringLiteral("Páginas 2 de")));
    EXPECT_TRUE(texto.contains(QStringLiteral("CLINICA %1").arg(porPagina + 1, 4, 10, QLatin1Char('0'))));
    // The first row of page one must be missing, which shows that the range was respected.
    EXPECT_FALSE(texto.contains(QStringLiteral("CLINICA 0001")));
}

// The four mail items export the report and hand it to the send-mail
// window; without a complete SMTP account they say where to set it and
// nothing is exported.
TEST_F(ReportScreens, MailItemsAskForTheSMTPServerFirst)
{
    TMVfrmFastReport preview(Lista(3), QStringLiteral("LISTA"), QStringLiteral("destino@exemplo.com.br"));
    preview.SetFreeOnExit(false);
    Esperar(preview);
    auto *botao = preview.findChild<QToolButton *>(QStringLiteral("btnEmail"));
    ASSERT_TRUE(botao && botao->menu());
    QStringList itens;
    for (QAction *item : botao->menu()->actions())
        itens << item->text();
    EXPECT_EQ(itens, (QStringList{"PDF", "Excel", "HTML", "Word"}));
    MVWindows::setNextAnswer(QMessageBox::Ok);
    // Index 1 is "Excel" in the order just checked.
    botao->menu()->actions().at(1)->trigger();
    EXPECT_EQ(ShownText(QStringLiteral("Servidor SMTP não configurado")),
              QStringLiteral("O Servidor SMTP não está configurado.\r\nConfigurar em Ferramentas/Opções/Servidor SMTP"));
    // The single queued answer was used by the SMTP message.
    EXPECT_EQ(MVWindows::PendingAnswers(), 0);
}

TEST_F(ReportScreens, MovementDialogRefusesInItsOrderThenPreviews)
{
    TFrmRelMovimento dialogo;
    dialogo.SetFreeOnExit(false);
    // The boxes start checked. Clearing them makes both refusals possible at once, so the message
    // shown tells which check comes first.
    for (QCheckBox *caixa : {dialogo.CkInclusao(), dialogo.CkAlteracao(), dialogo.CkExclusao(), dialogo.CkVinculacao()}) {
        EXPECT_TRUE(caixa->isChecked());
        caixa->setChecked(false);
    }
    MVWindows::setNextAnswer(QMessageBox::Ok);
    dialogo.accept();
    // With no movement stored and no type chosen, the missing movement is reported first.
    EXPECT_EQ(ShownText(QStringLiteral("Sem Movimento")), QStringLiteral("Não existe movimento cadastrado para essa Competência"));

    // Removes the first reason for refusal, so the same accept() now reaches the check on the
    // types.
    Sql().Exec("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, CNPJCPF, CNES, "
               "Municipio_ID, RazaoSocial) values (1, ?, 'A', '52998224725', '1234567', 3550308, 'CLINICA ALTERADA')",
               {FCompetencia});
    MVWindows::ClearShownMessages();
    MVWindows::setNextAnswer(QMessageBox::Ok);
    dialogo.accept();
    EXPECT_EQ(ShownText(QStringLiteral("Atenção")), QStringLiteral("Deve ser Escolhido um Tipo de Movimento"));

    dialogo.CkAlteracao()->setChecked(true);
    QStringList linhas;
    QString titulo;
    // Has to be set up before accept(), which opens the preview. The rows are copied inside the
    // callback, while the preview exists, and closing it there lets accept() return.
    WhenModal<TMVfrmFastReport>([&](TMVfrmFastReport *preview) {
        titulo = preview->windowTitle();
        for (qsizetype i = 0; i < preview->Relatorio().QuantidadeLinhas(); ++i)
            linhas << preview->Relatorio().Linha(i).join(QLatin1Char('|'));
        preview->close();
    });
    dialogo.accept();
    EXPECT_EQ(titulo, QStringLiteral("Visualizar - Movimento de Prestadores de Serviço"));
    // The stored code A is printed as "Alteração" and the eleven digits as 529.982.247-25. The two
    // empty fields at the end are columns without a value in the inserted row.
    EXPECT_EQ(linhas, QStringList{QStringLiteral("Alteração|529.982.247-25|1234567|3550308|CLINICA ALTERADA||")});
    EXPECT_NE(dialogo.result(), QDialog::Accepted) << "the dialog stays open after the preview";
}

TEST_F(ReportScreens, PlanDialogListsTheChosenType)
{
    TFrmRelPlano dialogo;
    dialogo.SetFreeOnExit(false);
    EXPECT_TRUE(dialogo.RbTodos()->isChecked());
    EXPECT_FALSE(dialogo.CkInativos()->isChecked());
    dialogo.RbSCPA()->setChecked(true);
    QStringList codigos;
    WhenModal<TMVfrmFastReport>([&](TMVfrmFastReport *preview) {
        for (qsizetype i = 0; i < preview->Relatorio().QuantidadeLinhas(); ++i)
            codigos << preview->Relatorio().Linha(i).value(1);
        preview->close();
    });
    dialogo.accept();
    EXPECT_EQ(codigos, QStringList{QStringLiteral("PLANO-A")});
}

TEST_F(ReportScreens, ListsOfOtherScreensPrintWhatTheyShow)
{
    QStandardItemModel modelo(2, 3);
    modelo.setHorizontalHeaderLabels({QString(), QStringLiteral("Linha"), QStringLiteral("Mensagem")});
    const QIcon icone = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (int linha = 0; linha < 2; ++linha) {
        auto *tipo = new QStandardItem(icone, QString());
        // The first column has an icon and no text, so the tooltip is the one place where its
        // meaning can be read; the report is expected to print it.
        tipo->setToolTip(linha == 0 ? QStringLiteral("Erro") : QStringLiteral("Aviso"));
        modelo.setItem(linha, 0, tipo);
        modelo.setItem(linha, 1, new QStandardItem(QString::number(linha + 3)));
        // The line break must come out as one space, since a report row is a single line:
        // "Texto\r\ncom quebra 0" becomes "Texto com quebra 0".
        modelo.setItem(linha, 2, new QStandardItem(QStringLiteral("Texto\r\ncom quebra %1").arg(linha)));
    }
    const TMVRelatorio relatorio = TLUMOReportPreview::RelatorioDoModelo(modelo, QStringLiteral("Erros"));
    EXPECT_EQ(relatorio.Titulo, QStringLiteral("Erros"));
    // The model holds no operator, so the name in the heading has to come from the current one set
    // up by the fixture.
    EXPECT_EQ(relatorio.Cabecalho.nomeOperadora, QStringLiteral("OPERADORA ALFA SAUDE"));
    ASSERT_EQ(relatorio.QuantidadeLinhas(), 2);
    EXPECT_EQ(relatorio.Linha(0), (QStringList{"Erro", "3", "Texto com quebra 0"}));
    EXPECT_EQ(relatorio.Linha(1), (QStringList{"Aviso", "4", "Texto com quebra 1"}));
}

TEST_F(ReportScreens, RegisterListsPrintThroughTheirListingDialogs)
{
    // Inserted before the provider list is opened, so that its load finds the row.
    Sql().Exec("insert into Prestador (Prestador_ID, Operadora_ID, CNPJCPF, CNES, Municipio_ID, RazaoSocial) "
               "values (1, ?, '52998224725', '1234567', 3550308, 'ANA MEDICA')",
               {FRegistro});
    TfrmPlanoView planos;
    TfrmPrestadorView prestadores;
    for (TMVFrmLista *lista : std::initializer_list<TMVFrmLista *>{&planos, &prestadores}) {
        lista->SetFreeOnExit(false);
        lista->show();
        // The lists must have finished loading, and the events that follow must have run, before
        // the state of the print action is checked.
        lista->AguardarCarga();
        QCoreApplication::processEvents();
    }
    struct TCaso
    {
        TMVFrmLista *Lista;
        QString Dialogo;
    };
    for (const TCaso &caso : QList<TCaso>{{&planos, QStringLiteral("Relatório de Planos")},
                                          {&prestadores, QStringLiteral("Relatório de Prestadores")}}) {
        QString visto;
        // Notes which dialog opened and rejects it, so trigger() returns without a report being
        // made.
        WhenModal<TMVfrmDialog>([&visto](TMVfrmDialog *dialogo) {
            visto = dialogo->windowTitle();
            dialogo->reject();
        });
        // Triggering a disabled action does nothing, so this separates an action that is off from
        // one that opens the wrong dialog.
        ASSERT_TRUE(caso.Lista->Acao(TMVFrmLista::acImprimir)->isEnabled());
        caso.Lista->Acao(TMVFrmLista::acImprimir)->trigger();
        EXPECT_EQ(visto, caso.Dialogo);
    }
}

TEST_F(ReportScreens, EscapeClosesThePreview)
{
    // Created on the heap and left with its default of freeing itself, unlike the other previews
    // here, because that is what is tested.
    auto *preview = new TMVfrmFastReport(Lista(3), QString(), QString());
    QPointer<TMVfrmFastReport> vivo(preview);
    preview->show();
    Esperar(*preview);
    QTest::keyClick(preview, Qt::Key_Escape);
    // A deferred delete is not carried out by ordinary event processing outside an event loop, so
    // it is delivered explicitly. The QPointer turns null once the window is destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull()) << "closed and freed";
}

TEST_F(ReportScreens, AlertListPrintsEachAlertUnderTheCurrentOperator)
{
    // Declared before the window, which receives its address, so the list outlives it.
    TMVAlertList alertas;
    alertas.AddError(QStringLiteral("CNPJ inválido"));
    alertas.AddWarning(QStringLiteral("CNES não\r\ncadastrado"));
    TMVFrmAlertList janela(&alertas, false, QString(), QStringLiteral("Erros e Avisos"), QStringLiteral("Planos"));
    janela.SetFreeOnExit(false);
    QString titulo;
    QStringList linhas;
    QString operadora;
    // Set up before the click, which opens the preview; what is compared is copied before the
    // preview closes.
    WhenModal<TMVfrmFastReport>([&](TMVfrmFastReport *preview) {
        titulo = preview->Relatorio().Titulo;
        operadora = preview->Relatorio().Cabecalho.nomeOperadora;
        for (qsizetype i = 0; i < preview->Relatorio().QuantidadeLinhas(); ++i)
            linhas << preview->Relatorio().Linha(i).join(QLatin1Char('|'));
        preview->close();
    });
    janela.findChild<QPushButton *>(QStringLiteral("btnImprimir"))->click();
    EXPECT_EQ(titulo, QStringLiteral("Erros e Avisos - Planos"));
    EXPECT_EQ(operadora, QStringLiteral("OPERADORA ALFA SAUDE"));
    // Each alert becomes a row of kind and text, in the order added, with the line break inside
    // the warning turned into a space.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("Erro|CNPJ inválido"), QStringLiteral("Aviso|CNES não cadastrado")}));
}
