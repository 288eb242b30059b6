/*
 * Drives a page-by-page dialog whose last page runs a long job. Subclasses add their pages and
 * then call Iniciar; from there every page change goes through MostrarPagina, which updates the
 * header, buttons and focus together. Concluir sets FExecutando, calls the subclass's Executar and
 * restores the window on every way out. FExecutando is the state they share: while it is true,
 * page moves, a second run, Escape and closing are all refused. The static helpers at the end make
 * links and open configured web addresses.
 */
#include "TFrmImportaWizard.h"

#include "base/MVIcons.h"
#include "base/TMVCabecalhoAssistente.h"
#include "base/MVWindows.h"
#include "base/TMVFrmProgress.h"

#include <lib/TLUMOEnderecos.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

TFrmImportaWizard::TFrmImportaWizard(const QString &caption, const QString &icone, QWidget *parent)
    : TMVfrmDialog(parent)
{
    setWindowTitle(caption);
    // The wizard's own buttons replace OK; "&Cancelar" stays last.
    BtnOK()->setVisible(false);
    BtnOK()->setDefault(false);
    FBtnVoltar = new QPushButton(QStringLiteral("< &Voltar"), this);
    FBtnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    FBtnProximo = new QPushButton(QStringLiteral("&Próximo >"), this);
    FBtnProximo->setObjectName(QStringLiteral("btnProximo"));
    FBtnConcluir = new QPushButton(QStringLiteral("&Concluir"), this);
    FBtnConcluir->setObjectName(QStringLiteral("btnConcluir"));
    // Each insert at the same index pushes the earlier ones to the right, so the buttons go in
    // backwards. With OK at index 1, Concluir, Próximo and Voltar each enter at 1 and end up as
    // Voltar 1, Próximo 2, Concluir 3, OK 4.
    const int antesDoOK = ButtonLayout()->indexOf(BtnOK());
    ButtonLayout()->insertWidget(antesDoOK, FBtnConcluir);
    ButtonLayout()->insertWidget(antesDoOK, FBtnProximo);
    ButtonLayout()->insertWidget(antesDoOK, FBtnVoltar);

    FCabecalho = new TMVCabecalhoAssistente(icone, this);
    FCabecalho->InserirNoTopo(RootLayout());

    FPaginas = new QStackedWidget(this);
    FPaginas->setObjectName(QStringLiteral("pgPaginas"));
    ClientLayout()->addWidget(FPaginas, 1);

    connect(FBtnVoltar, &QPushButton::clicked, this, &TFrmImportaWizard::Voltar);
    connect(FBtnProximo, &QPushButton::clicked, this, [this] { Proximo(); });
    connect(FBtnConcluir, &QPushButton::clicked, this, [this] { Concluir(); });
    resize(600, 440);
}

int TFrmImportaWizard::AdicionarPagina(const QString &titulo, const QString &descricao, QWidget *conteudo,
                                       QWidget *primeiroCampo)
{
    // FPaginasInfo and the stack grow together, so entry n describes page n. Adding a page to only
    // one of them would give pages the wrong titles.
    FPaginasInfo.append({titulo, descricao, primeiroCampo});
    return FPaginas->addWidget(conteudo);
}

QWidget *TFrmImportaWizard::MontarPaginaConcluir(QWidget *conteudo)
{
    auto *pagina = new QWidget(this);
    auto *layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(conteudo);
    // CriarProgresso hosts its window in this panel, so a subclass must build its last page here
    // before a run can start.
    FPainelProgresso = new QWidget(pagina);
    FPainelProgresso->setObjectName(QStringLiteral("pnlProgresso"));
    auto *painel = new QVBoxLayout(FPainelProgresso);
    painel->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FPainelProgresso, 1);
    return pagina;
}

// Needs at least one page, since MostrarPagina reads entry 0 of FPaginasInfo.
void TFrmImportaWizard::Iniciar()
{
    MostrarPagina(0);
}

int TFrmImportaWizard::PaginaAtual() const
{
    return FPaginas->currentIndex();
}

int TFrmImportaWizard::QuantidadePaginas() const
{
    return FPaginas->count();
}

QString TFrmImportaWizard::TituloPagina() const
{
    return FCabecalho->Titulo()->text();
}

void TFrmImportaWizard::MostrarPagina(int index)
{
    // The hook runs before the stack switches, so inside it PaginaAtual() still gives the page
    // being left.
    AoMostrarPagina(index);
    FPaginas->setCurrentIndex(index);
    const TPagina &pagina = FPaginasInfo.at(index);
    FCabecalho->Mostrar(pagina.Titulo, pagina.Descricao);
    // Must follow setCurrentIndex, whose result it reads, and precede the focus calls, because a
    // disabled button does not accept focus.
    Habilitar();
    if (pagina.PrimeiroCampo)
        pagina.PrimeiroCampo->setFocus();
    else if (index == QuantidadePaginas() - 1)
        FBtnConcluir->setFocus();
    else
        FBtnProximo->setFocus();
}

void TFrmImportaWizard::Habilitar()
{
    const int atual = PaginaAtual();
    // With three pages, page 0 enables only Próximo, page 1 Voltar and Próximo, page 2 Voltar and
    // Concluir. During a run all of these and Cancelar are off.
    const bool ultima = atual == QuantidadePaginas() - 1;
    FBtnVoltar->setEnabled(!FExecutando && atual > 0);
    FBtnProximo->setEnabled(!FExecutando && !ultima);
    FBtnConcluir->setEnabled(!FExecutando && ultima);
    BtnCancelar()->setEnabled(!FExecutando);
    FBtnProximo->setDefault(!ultima);
    FBtnConcluir->setDefault(ultima);
}

bool TFrmImportaWizard::Proximo()
{
    const int atual = PaginaAtual();
    if (FExecutando || atual >= QuantidadePaginas() - 1)
        return false;
    // The page's own check has already told the user what is wrong, so false just stays on the
    // page.
    if (!VerificarPagina(atual))
        return false;
    MostrarPagina(atual + 1);
    return true;
}

void TFrmImportaWizard::Voltar()
{
    if (!FExecutando && PaginaAtual() > 0)
        MostrarPagina(PaginaAtual() - 1);
}

bool TFrmImportaWizard::Concluir()
{
    if (FExecutando || PaginaAtual() != QuantidadePaginas() - 1)
        return false;
    // Set before Habilitar, which reads it, and before Executar, because the event loop goes on
    // during the run and a second click must find it true.
    FExecutando = true;
    Habilitar();
    bool ok = false;
    {
        // Whatever happens in the run, the wizard gets its buttons back and
        // the progress window goes.
        struct TFim {
            TFrmImportaWizard *Wizard;
            ~TFim()
            {
                // Done in a destructor so that it also happens when Executar throws. FExecutando
                // must be cleared before Habilitar, or the buttons would stay disabled.
                Wizard->LiberarProgresso();
                Wizard->FExecutando = false;
                Wizard->Habilitar();
            }
        } fim{this};
        ok = Executar();
    }
    // Accepted only after the block above has ended, when the progress window is gone and
    // FExecutando is false again.
    if (ok)
        accept();
    return ok;
}

TMVFrmProgress *TFrmImportaWizard::CriarProgresso(const QString &titulo)
{
    LiberarProgresso();
    FProgresso = new TMVFrmProgress();
    // The wizard owns this window and deletes it in LiberarProgresso; a window that also freed
    // itself on exit could vanish while the engine still notifies it.
    FProgresso->SetFreeOnExit(false);
    FProgresso->SetCaption(titulo);
    FProgresso->SetHeaderText(titulo);
    MVWindows::HostInPanel(FProgresso, FPainelProgresso);
    // Painted before the engine takes over the thread.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return FProgresso;
}

void TFrmImportaWizard::LiberarProgresso()
{
    if (FProgresso) {
        FProgresso->hide();
        // FProgresso is a QPointer, so the delete also sets it to null: Progresso() then gives
        // nullptr and a second call does nothing.
        delete FProgresso;
    }
}

void TFrmImportaWizard::reject()
{
    // During a run only the progress window's "&Cancelar" stops it.
    if (FExecutando)
        return;
    TMVfrmDialog::reject();
}

void TFrmImportaWizard::closeEvent(QCloseEvent *event)
{
    if (FExecutando) {
        event->ignore();
        return;
    }
    TMVfrmDialog::closeEvent(event);
}

QLabel *TFrmImportaWizard::CriarLink(QWidget *parent, const QString &texto, std::function<void()> acao)
{
    // The "#" target only makes QLabel treat the text as a link; the click arrives as
    // linkActivated. The text is escaped because it is placed inside markup.
    auto *link = new QLabel(QStringLiteral("<a href=\"#\">") + texto.toHtmlEscaped() + QStringLiteral("</a>"), parent);
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setCursor(Qt::PointingHandCursor);
    // parent is the context of the connection, so it must not be null, and the action is no longer
    // called once the parent is destroyed.
    QObject::connect(link, &QLabel::linkActivated, parent, [acao = std::move(acao)] { acao(); });
    return link;
}

void TFrmImportaWizard::AbrirEnderecoWeb(QWidget *parent, int id)
{
    const QString endereco = TLUMOEnderecos::URL(id);
    // An id without an address gives a message that names the key to fill in: for id 503 it ends
    // with "chave 503."
    if (endereco.isEmpty()) {
        MVWindows::MessageBox(parent,
                              QStringLiteral("O endereço desta página não foi configurado.") + QStringLiteral("\r\n\r\n")
                                  + QStringLiteral("Informe-o no arquivo de configuração (")
                                  + TLUMOEnderecos::ArquivoIni() + QStringLiteral("), seção [URL], chave ")
                                  + QString::number(id) + QLatin1Char('.'),
                              QStringLiteral("Atenção"), QMessageBox::Information);
        return;
    }
    QDesktopServices::openUrl(QUrl(endereco));
}
