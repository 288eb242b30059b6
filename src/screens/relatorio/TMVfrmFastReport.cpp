/*
 * Shows a report one page at a time as a painted image, and prints, searches, saves or mails that
 * same report. Page and zoom changes set FPagina or FZoom and then go through Calcular(), which
 * shows a busy status and queues the painting on the event loop. AtualizarComandos() works out
 * which commands are enabled from FCalculando, FPagina and FZoom, before and after each painting.
 * Pages are 0-based inside the class and 1-based in the page field, the status text and the
 * printer's range.
 */
#include "TMVfrmFastReport.h"

#include "EMVException.h"
#include "MVFormat.h"
#include "TMVReportLib.h"
#include "base/MVIcons.h"
#include "base/MVWindows.h"
#include "TMVFrmReportGoPage.h"
#include "email/TMVFrmSendMail.h"

#include <mail/TMVClientSmtp.h>
#include <mail/TQBFWLibSMTP.h>

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Zoom moves in quarters between 25% and 300%. Multiples of 0.25 are exact in a double, so
// stepping up and down again returns to exactly 1.0.
constexpr double PassoZoom = 0.25;
constexpr double ZoomMinimo = 0.25;
constexpr double ZoomMaximo = 3.0;
} // namespace

TMVfrmFastReport::TMVfrmFastReport(TMVRelatorio relatorio, const QString &nomeArquivo, const QString &email,
                                   QWidget *parent)
    : TMVfrmForm(parent), FRelatorio(std::move(relatorio)), FNomeArquivo(nomeArquivo), FEmail(email)
{
    setObjectName(QStringLiteral("TMVfrmFastReport"));
    // The relatorio parameter has already been moved from here, so the renderer is built from the
    // member.
    FRenderer = std::make_unique<TMVReportRenderer>(FRelatorio);
    setWindowTitle(FRelatorio.NomeRelatorio.isEmpty() ? QStringLiteral("Visualizar Relatório") : FRelatorio.NomeRelatorio);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // Enter belongs to the page field here, not to moving between fields.
    SetKeyEnter(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Needs FRenderer in place, because the page field takes its range from QuantidadePaginas().
    // The tool bar is not kept in a member, so it is found again below by its object name.
    CriarComandos();
    FArea = new QScrollArea(this);
    FArea->setObjectName(QStringLiteral("areaPagina"));
    FArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FArea->setBackgroundRole(QPalette::Dark);
    FPaginaImagem = new QLabel(FArea);
    FPaginaImagem->setObjectName(QStringLiteral("imagemPagina"));
    FArea->setWidget(FPaginaImagem);
    layout->addWidget(findChild<QToolBar *>(QStringLiteral("barraRelatorio")));
    layout->addWidget(FArea, 1);
    FStatus = new QStatusBar(this);
    FStatus->setObjectName(QStringLiteral("status"));
    FStatus->setSizeGripEnabled(false);
    layout->addWidget(FStatus);
    resize(980, 860);
    // Comes last because it writes to the page field and the status bar and queues the first
    // painting, which needs the image label.
    IrParaPagina(0);
}

TMVfrmFastReport::~TMVfrmFastReport() = default;

void TMVfrmFastReport::CriarComandos()
{
    auto *barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("barraRelatorio"));
    barra->setIconSize(QSize(20, 20));
    // Builds one action and puts it on the bar. The object name is the key Acao() looks up later,
    // and AtualizarComandos() uses the result without a null test, so a name changed here must be
    // changed there too.
    auto acao = [this, barra](const QString &nome, const QString &texto, const QString &icone, bool comTexto,
                              auto metodo) {
        auto *a = new QAction(MVIcons::Icon(icone), texto, this);
        a->setObjectName(nome);
        a->setToolTip(texto);
        connect(a, &QAction::triggered, this, metodo);
        barra->addAction(a);
        if (comTexto) {
            // The bar creates the button inside addAction(), so it can be fetched only after that
            // call. The text style goes on this button alone.
            if (auto *botao = qobject_cast<QToolButton *>(barra->widgetForAction(a)))
                botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
        return a;
    };
    QAction *imprimir = acao(QStringLiteral("acImprimir"), QStringLiteral("Imprimir"), QStringLiteral("imprimir"), true,
                             [this] { Imprimir(); });
    imprimir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    barra->addSeparator();
    QAction *localizar = acao(QStringLiteral("acLocalizar"), QStringLiteral("Localizar"), QStringLiteral("pesquisar"),
                              false, [this] { Localizar(); });
    QAction *salvar = acao(QStringLiteral("acSalvar"), QStringLiteral("Salvar para Arquivo..."),
                           QStringLiteral("salvar-como"), true, [this] { SalvarParaArquivo(); });
    barra->addSeparator();

    auto *menuEmail = new QMenu(this);
    menuEmail->setObjectName(QStringLiteral("menuEmail"));
    // One menu entry for each file type the library describes. The lambda copies the description,
    // since the loop variable no longer exists when the entry is clicked.
    for (const QString &descricao : TMVReportLib::GetFileTypesDescription()) {
        QAction *item = menuEmail->addAction(descricao);
        item->setObjectName(QStringLiteral("acEmail") + descricao);
        connect(item, &QAction::triggered, this, [this, descricao] { EnviarPorEmail(descricao); });
    }
    FBtnEmail = new QToolButton(barra);
    FBtnEmail->setObjectName(QStringLiteral("btnEmail"));
    FBtnEmail->setText(QStringLiteral("Enviar por e-Mail..."));
    FBtnEmail->setIcon(MVIcons::Icon(QStringLiteral("email")));
    FBtnEmail->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The button has no command of its own, so a click opens the menu at once.
    FBtnEmail->setPopupMode(QToolButton::InstantPopup);
    FBtnEmail->setMenu(menuEmail);
    barra->addWidget(FBtnEmail);
    barra->addSeparator();

    QAction *primeira = acao(QStringLiteral("acPrimeira"), QStringLiteral("Primeira página"),
                             QStringLiteral("pagina-primeira"), false, [this] { IrParaPagina(0); });
    QAction *anterior = acao(QStringLiteral("acAnterior"), QStringLiteral("Página anterior"),
                             QStringLiteral("pagina-anterior"), false, [this] { IrParaPagina(FPagina - 1); });
    FEdtPagina = new QSpinBox(barra);
    FEdtPagina->setObjectName(QStringLiteral("edtPagina"));
    FEdtPagina->setRange(1, QuantidadePaginas());
    FEdtPagina->setButtonSymbols(QAbstractSpinBox::NoButtons);
    FEdtPagina->setAlignment(Qt::AlignRight);
    FEdtPagina->setMinimumWidth(60);
    // With tracking off, a typed number is reported only when it is finished with Enter or by
    // leaving the field. Typing 12 therefore goes straight to page 12 without painting page 1
    // first.
    FEdtPagina->setKeyboardTracking(false);
    FEdtPagina->setToolTip(QStringLiteral("Página"));
    connect(FEdtPagina, &QSpinBox::valueChanged, this, [this](int valor) {
        // The field counts from 1 and FPagina from 0, so a field value of 5 means index 4. The
        // page already shown is not painted again.
        if (valor - 1 != FPagina)
            IrParaPagina(valor - 1);
    });
    barra->addWidget(FEdtPagina);
    QAction *proxima = acao(QStringLiteral("acProxima"), QStringLiteral("Próxima página"),
                            QStringLiteral("pagina-proxima"), false, [this] { IrParaPagina(FPagina + 1); });
    QAction *ultima = acao(QStringLiteral("acUltima"), QStringLiteral("Ultima página"), QStringLiteral("pagina-ultima"),
                           false, [this] { IrParaPagina(QuantidadePaginas() - 1); });
    QAction *ir = acao(QStringLiteral("acIrPara"), QStringLiteral("Ir para a página"), QStringLiteral("pagina-ir"),
                       false, [this] { IrParaPaginaEscolhida(); });
    barra->addSeparator();
    acao(QStringLiteral("acZoomMais"), QStringLiteral("Zoom mais"), QStringLiteral("zoom-mais"), false,
         [this] { ZoomMais(); });
    acao(QStringLiteral("acZoomMenos"), QStringLiteral("Zoom menos"), QStringLiteral("zoom-menos"), false,
         [this] { ZoomMenos(); });
    acao(QStringLiteral("acZoom100"), QStringLiteral("Zoom 100%"), QStringLiteral("zoom-100"), false,
         [this] { Zoom100(); });
    barra->addSeparator();
    acao(QStringLiteral("acSair"), QStringLiteral("Sair"), QStringLiteral("sair"), true, [this] { close(); });
    // These are switched off while a page waits to be painted. The zoom commands and the exit are
    // left out and stay usable meanwhile.
    FAcoesDuranteCalculo = {imprimir, localizar, salvar, primeira, anterior, proxima, ultima, ir};
}

QAction *TMVfrmFastReport::Acao(const QString &nome) const
{
    // Searches the child objects by name and returns null when no action has it.
    return findChild<QAction *>(nome);
}

QString TMVfrmFastReport::TextoStatus() const
{
    return FStatus->currentMessage();
}

// Sets the whole group first and then narrows the navigation actions by position; in the opposite
// order the group setting would undo the narrowing. With 5 pages and FPagina at 0, first and
// previous go off, while next and last stay on because 0 < 4.
void TMVfrmFastReport::AtualizarComandos()
{
    const bool livre = !FCalculando;
    for (QAction *acao : FAcoesDuranteCalculo)
        acao->setEnabled(livre);
    FBtnEmail->setEnabled(livre);
    FEdtPagina->setEnabled(livre);
    if (livre) {
        Acao(QStringLiteral("acPrimeira"))->setEnabled(FPagina > 0);
        Acao(QStringLiteral("acAnterior"))->setEnabled(FPagina > 0);
        Acao(QStringLiteral("acProxima"))->setEnabled(FPagina < QuantidadePaginas() - 1);
        Acao(QStringLiteral("acUltima"))->setEnabled(FPagina < QuantidadePaginas() - 1);
    }
    // A whole step has to fit inside the limits. At 2.75 the sum is 3.0 and zooming in stays
    // enabled; at 3.0 it would be 3.25 and the command goes off. The 1e-9 absorbs rounding in the
    // comparison.
    Acao(QStringLiteral("acZoomMais"))->setEnabled(FZoom + PassoZoom <= ZoomMaximo + 1e-9);
    Acao(QStringLiteral("acZoomMenos"))->setEnabled(FZoom - PassoZoom >= ZoomMinimo - 1e-9);
}

void TMVfrmFastReport::IrParaPagina(int pagina)
{
    // Numbers outside the report are pulled to the nearest page: with 5 pages, -1 becomes 0 and 7
    // becomes 4. The page is painted again even when the number did not change.
    FPagina = qBound(0, pagina, QuantidadePaginas() - 1);
    {
        // FPagina is set first and the field's signal is held back, so writing the number here
        // cannot start a second page change.
        const QSignalBlocker bloqueio(FEdtPagina);
        FEdtPagina->setValue(FPagina + 1);
    }
    Calcular();
}

// The page is painted after the window has shown "Calculando a página N
// para o relatório", with the commands that need a finished page disabled
// meanwhile; then "Pronto".
void TMVfrmFastReport::Calcular()
{
    FCalculando = true;
    FStatus->showMessage(QStringLiteral("Calculando a página ")
                         + MVFormat::FormatFloat(QStringLiteral("###,###,##0"), FPagina + 1)
                         + QStringLiteral(" para o relatório"));
    AtualizarComandos();
    // A zero timer fires after the pending window events, which gives the busy text and the
    // disabled buttons a chance to appear before painting occupies the thread. Passing this as
    // context drops the call if the window is destroyed first. Zooming during the wait queues
    // further paintings, each using FPagina and FZoom as they are when it runs.
    QTimer::singleShot(0, this, [this] {
        Desenhar();
        FCalculando = false;
        FStatus->showMessage(QStringLiteral("Pronto"));
        AtualizarComandos();
    });
}

QImage TMVfrmFastReport::ImagemPagina() const
{
    // A point is 1/72 inch, so dpi / 72 gives the pixels per point. On a 96 dpi screen at zoom
    // 1.5, dpi is 144 and each point takes 2 pixels.
    const double dpi = logicalDpiX() * FZoom;
    const QSizeF pagina = TMVReportRenderer::TamanhoPaginaPt() * (dpi / 72.0);
    QImage imagem(pagina.toSize(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the paper must be filled before anything is painted on
    // it.
    imagem.fill(Qt::white);
    QPainter painter(&imagem);
    // Millimetres become pixels through 25.4 mm to the inch; at 144 dpi, 10 mm would be about 57
    // pixels. The image has no margins of its own, so the offset is handed to Preparar().
    const double margem = TMVReportRenderer::MargemMm / 25.4 * dpi;
    TMVReportRenderer::Preparar(painter, dpi, QPointF(margem, margem));
    FRenderer->PintarPagina(painter, FPagina);
    return imagem;
}

void TMVfrmFastReport::Desenhar()
{
    FPaginaImagem->setPixmap(QPixmap::fromImage(ImagemPagina()));
    // The scroll area leaves its widget's size alone by default, so the label has to take the new
    // picture's size itself. Otherwise the scroll range would still belong to the previous zoom.
    FPaginaImagem->adjustSize();
}

void TMVfrmFastReport::ZoomMais()
{
    // The limit is applied here as well as on the button, because the method can be called
    // directly. At 3.0 the zoom stays at 3.0 and the page is just painted again.
    FZoom = qMin(ZoomMaximo, FZoom + PassoZoom);
    Calcular();
}

void TMVfrmFastReport::ZoomMenos()
{
    FZoom = qMax(ZoomMinimo, FZoom - PassoZoom);
    Calcular();
}

void TMVfrmFastReport::Zoom100()
{
    FZoom = 1.0;
    Calcular();
}

void TMVfrmFastReport::Localizar()
{
    bool ok = false;
    const QString texto =
        QInputDialog::getText(this, QStringLiteral("Localizar"), QStringLiteral("Texto"), QLineEdit::Normal, FUltimoTexto, &ok);
    // Cancelling or leaving the text empty keeps the previous search as it was. The prompt starts
    // with the last text, so plain OK moves on to the next match.
    if (ok && !texto.isEmpty())
        LocalizarTexto(texto);
}

bool TMVfrmFastReport::LocalizarTexto(const QString &texto)
{
    // The same text again goes on from the row found last; a new text
    // starts at the page shown.
    qsizetype inicio = qsizetype(FPagina) * FRenderer->LinhasPorPagina();
    // With 50 rows to a page and index 2 shown, a new text starts at row 100. If the same text was
    // last found at row 120, the search starts at 121, even when the user has since moved to
    // another page.
    if (texto == FUltimoTexto && FUltimaLinha >= 0)
        inicio = FUltimaLinha + 1;
    FUltimoTexto = texto;
    const qsizetype linha = FRelatorio.Localizar(texto, inicio);
    if (linha < 0) {
        // Forgetting the row makes the next search for this text start at the page shown instead
        // of after the old match.
        FUltimaLinha = -1;
        MVWindows::MessageBox(this, QStringLiteral("Texto não encontrado"), QStringLiteral("Atenção"),
                              QMessageBox::Information);
        return false;
    }
    FUltimaLinha = linha;
    // The match is a row of the whole report, so it is turned into a page index before the view
    // moves there.
    IrParaPagina(FRenderer->PaginaDaLinha(linha));
    return true;
}

void TMVfrmFastReport::IrParaPaginaEscolhida()
{
    TMVFrmReportGoPage dialogo(QuantidadePaginas(), FPagina + 1, this);
    // The dialog is a local object, so it must not free itself on closing; its Pagina() is still
    // read after ExecModal() returns.
    dialogo.SetFreeOnExit(false);
    if (MVWindows::ExecModal(&dialogo) == MVWindows::mrOK)
        IrParaPagina(dialogo.Pagina() - 1);
}

void TMVfrmFastReport::SalvarParaArquivo()
{
    // FTipoSalvar is handed to the file dialog and then used as the kind to save, here and in the
    // final name.
    const QString arquivo = MVWindows::GetSaveFileNameExtensao(this, QStringLiteral("Salvar Relatório para Arquivo"), FNomeArquivo,
                                                               TMVReportLib::FiltroArquivos(), FTipoSalvar);
    if (arquivo.isEmpty())
        return;
    if (!SalvarComo(arquivo, FTipoSalvar))
        return;
    // SalvarComo() adds the extension on its own and does not return the final name. The same name
    // is worked out again here, so the question and the opening refer to the file that was
    // written.
    const QString salvo = TMVReportLib::NomeArquivoComExtensao(arquivo, TMVReportLib::DescriptionToFileTypeStr(FTipoSalvar));
    if (MVWindows::Pergunta(this,
                            QStringLiteral("Arquivo ") + QDir::toNativeSeparators(salvo)
                                + QStringLiteral(" gerado com sucesso.\n\nDeseja abrir o arquivo agora ?"),
                            QStringLiteral("Arquivo Salvo"))) {
        MVWindows::AbrirNoDesktop(this, QUrl::fromLocalFile(salvo), QStringLiteral("do arquivo"));
    }
}

bool TMVfrmFastReport::SalvarComo(const QString &arquivo, const QString &descricao)
{
    const QString tipo = TMVReportLib::DescriptionToFileTypeStr(descricao);
    // An EMVException from the export becomes an error box and a false result, which stops
    // SalvarParaArquivo() before its success message. Other exceptions pass through.
    try {
        TMVReportLib::SaveToFile(FRelatorio, TMVReportLib::NomeArquivoComExtensao(arquivo, tipo), tipo);
        return true;
    } catch (const EMVException &e) {
        MVWindows::MessageBox(this, TMVReportLib::MensagemErroSalvar(e.message()), QStringLiteral("Erro"),
                              QMessageBox::Critical);
        return false;
    }
}

void TMVfrmFastReport::Imprimir()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    printer.setPageSize(QPageSize(QPageSize::A4));
    // The page size and the full range are set before the dialog is created on this printer, so
    // its choices start from them.
    printer.setFromTo(1, QuantidadePaginas());
    QPrintDialog dialogo(&printer, this);
    dialogo.setWindowTitle(QStringLiteral("Imprimir"));
    dialogo.setMinMax(1, QuantidadePaginas());
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (MVWindows::ExecModal(&dialogo) != MVWindows::mrOK)
        return;
    ImprimirEm(printer);
}

void TMVfrmFastReport::ImprimirEm(QPrinter &printer) const
{
    const double margem = TMVReportRenderer::MargemMm;
    // The printer itself supplies the margins, which is why Preparar() gets no offset below,
    // unlike in ImagemPagina(). They are set before begin() so that the first sheet has them too.
    printer.setPageMargins(QMarginsF(margem, margem, margem, margem), QPageLayout::Millimeter);
    int de = 1;
    int ate = QuantidadePaginas();
    // The printer's range is 1-based and is cut to the report: with 10 pages, a request for 3 to
    // 20 prints 3 to 10. A first page of 0 means no range and prints everything; a last page of 0
    // runs to the end.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        de = qMax(1, printer.fromPage());
        ate = qMin(ate, printer.toPage() > 0 ? printer.toPage() : ate);
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        de = ate = FPagina + 1;
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw EMVException(QStringLiteral("Não foi possível iniciar a impressão."));
    for (int pagina = de; pagina <= ate; ++pagina) {
        // begin() has already opened the first sheet, so a new one is started only between pages.
        // Calling it for the first page as well would put out a blank sheet.
        if (pagina > de)
            printer.newPage();
        // Each page starts from the same painter state, so what Preparar() sets for one page does
        // not add up on the next.
        painter.save();
        TMVReportRenderer::Preparar(painter, printer.resolution());
        FRenderer->PintarPagina(painter, pagina - 1);
        painter.restore();
    }
    painter.end();
}

void TMVfrmFastReport::EnviarPorEmail(const QString &descricao)
{
    TMVClientSmtp cliente;
    // The server settings are checked first, so nothing is exported when there is no way to send
    // it.
    if (!TQBFWLibSMTP::ConfigurarSMTP(cliente)) {
        MVWindows::MessageBox(this,
                              QStringLiteral("O Servidor SMTP não está configurado.\r\n"
                                             "Configurar em Ferramentas/Opções/Servidor SMTP"),
                              QStringLiteral("Servidor SMTP não configurado"), QMessageBox::Warning);
        return;
    }
    TMVMailMessage mensagem;
    TQBFWLibSMTP::ConfigurarMailAddress(mensagem.From);
    mensagem.IsBodyHtml = true;
    // The exported file goes in a folder of this send alone (made for the
    // user only), under the report's own name, and goes away with it.
    QTemporaryDir pasta;
    if (!pasta.isValid()) {
        MVWindows::MessageBox(this, TMVReportLib::MensagemErroSalvar(pasta.errorString()), QStringLiteral("Erro"),
                              QMessageBox::Critical);
        return;
    }
    const QString tipo = TMVReportLib::DescriptionToFileTypeStr(descricao);
    // A blank name falls back to RELATORIO. Below, fileName() drops any folder part, so
    // listas/Clientes becomes Clientes and the file lands directly in the temporary folder.
    const QString nome = FNomeArquivo.trimmed().isEmpty() ? QStringLiteral("RELATORIO") : FNomeArquivo.trimmed();
    const QString arquivo = QDir(pasta.path()).filePath(QFileInfo(nome).fileName() + QLatin1Char('.') + tipo);
    try {
        TMVReportLib::SaveToFile(FRelatorio, arquivo, tipo);
    } catch (const EMVException &e) {
        MVWindows::MessageBox(this, TMVReportLib::MensagemErroSalvar(e.message()), QStringLiteral("Erro"),
                              QMessageBox::Critical);
        return;
    }
    mensagem.Attachments.append({arquivo, QString()});
    mensagem.To = TMVMailMessage::SplitAddresses(FEmail);
    auto *janela = new TMVFrmSendMail(mensagem, cliente, this);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    // The folder is deleted when this method returns, so the window has to run modally for the
    // attachment to exist while it is open. It also deletes itself on closing, so janela must not
    // be used after this call.
    MVWindows::ExecModal(janela);
}
