/*
 * Walks the user through an update on five stacked pages, with one forward button whose action
 * depends on the page shown. The two slow steps, fetching the control file and then the files, go
 * through Executar to a worker thread. TrabalhoTerminado takes over on the window's thread and
 * either closes the dialog or runs the follow-up step, which picks the next page. Progress and the
 * cancel request cross threads as atomics; the error text is read once the work has ended.
 * Applying the files runs on the window's own thread, followed by the restart action.
 */
#include "TMVFrmAppUpdateWizard.h"

#include <EMVException.h>
#include <MVEnvironment.h>
#include <TMVApplication.h>
#include <update/TMVAppRestart.h>
#include <update/TMVFWFileVersionInfo.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace
{
// The last page quotes this caption in its text, while Mostrar gives the button the same word with
// a mnemonic, so a change to one must be made to the other.
const QString TextoConcluir = QStringLiteral("Concluir");

QLabel *Cabecalho(const QString &texto, QWidget *parent)
{
    auto *rotulo = new QLabel(texto, parent);
    QFont fonte = rotulo->font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.2);
    rotulo->setFont(fonte);
    rotulo->setWordWrap(true);
    return rotulo;
}

QLabel *Texto(const QString &texto, QWidget *parent)
{
    auto *rotulo = new QLabel(texto, parent);
    rotulo->setWordWrap(true);
    return rotulo;
}

// 0..1000 of a part of a whole, for a bar that must not overflow an int.
int Milesimos(qint64 parte, qint64 todo)
{
    // An unknown or zero total gives an empty bar instead of a division by zero.
    if (todo <= 0)
        return 0;
    // For example 1536 of 4096 bytes gives 1536000 / 4096 = 375. The clamp keeps a part larger
    // than its whole at 1000.
    return static_cast<int>(qBound(qint64(0), parte * 1000 / todo, qint64(1000)));
}

QString Tamanho(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 bytes").arg(bytes);
    // Kilobytes are rounded up: 1025 bytes give 2048 / 1024 = 2 KB, and exactly 1024 bytes give 1
    // KB. The Brazilian locale groups the thousands with a point.
    return QStringLiteral("%1 KB").arg(
        QLocale(QLocale::Portuguese, QLocale::Brazil).toString((bytes + 1023) / 1024));
}
} // namespace

QString TMVFrmAppUpdateWizard::Titulo()
{
    return QStringLiteral("Atualização automática ") + TMVApplication::GetInstance().ProductName()
        + QLatin1Char(' ') + TMVFWFileVersionInfo().Architecture();
}

TMVFrmAppUpdateWizard::TMVFrmAppUpdateWizard(
    const TMVAppUpdater::TSetup &setup, const TMVFWSignature &assinatura, QWidget *parent)
    : QDialog(parent)
    , FSetup(setup)
{
    // Set before the updater is built, so that the setup it receives already points at the flag.
    // The reject method and the destructor raise that flag to ask a running step to stop.
    FSetup.Limites.Cancel = &FCancelar;
    FAtualizador = std::make_unique<TMVAppUpdater>(FSetup, assinatura);
    // The path is taken now: once replaced, the running file has another name.
    const QString programa
        = FAtualizador->Pasta().Pasta() + QLatin1Char('/') + FSetup.NomeExecutavel;
    FReiniciar = [programa] {
        // The first argument is the program itself, so it is dropped and the rest is handed on to
        // the new start.
        TMVAppRestart::Pedir(programa, QCoreApplication::arguments().mid(1));
        QCoreApplication::quit();
    };
    setObjectName(QStringLiteral("TMVFrmAppUpdateWizard"));
    // The title comes before the pages because CriarBoasVindas takes its heading from windowTitle.
    setWindowTitle(Titulo());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto *layout = new QVBoxLayout(this);
    FPaginas = new QStackedWidget(this);
    // The pages must be added in the order of TPagina, since Mostrar uses the enum value as the
    // index in the stack.
    FPaginas->addWidget(CriarBoasVindas());
    FPaginas->addWidget(CriarNovaVersao());
    FPaginas->addWidget(CriarDownload());
    FPaginas->addWidget(CriarConcluida());
    FPaginas->addWidget(CriarMensagem());
    layout->addWidget(FPaginas, 1);
    auto *linha = new QFrame(this);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    layout->addWidget(linha);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    FBtnAvancar = new QPushButton(this);
    FBtnAvancar->setObjectName(QStringLiteral("btnAvancar"));
    FBtnAvancar->setDefault(true);
    FBtnCancelar = new QPushButton(this);
    FBtnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(FBtnAvancar);
    botoes->addWidget(FBtnCancelar);
    layout->addLayout(botoes);
    connect(FBtnAvancar, &QPushButton::clicked, this, &TMVFrmAppUpdateWizard::Avancar);
    // Esc and the window's close box reach the same virtual reject in a QDialog, so all three ways
    // out treat a running transfer alike.
    connect(FBtnCancelar, &QPushButton::clicked, this, &TMVFrmAppUpdateWizard::reject);
    connect(&FTrabalho, &QFutureWatcher<void>::finished, this,
        &TMVFrmAppUpdateWizard::TrabalhoTerminado);
    FProgresso = new QTimer(this);
    // The worker never touches the widgets; ten times a second this timer copies its counters to
    // the bars. It runs only during the download.
    FProgresso->setInterval(100);
    connect(FProgresso, &QTimer::timeout, this, &TMVFrmAppUpdateWizard::AtualizarProgresso);
    // Needs the stack and both buttons, so it comes after they have been created.
    Mostrar(TPagina::BoasVindas);
    resize(560, 380);
}

TMVFrmAppUpdateWizard::~TMVFrmAppUpdateWizard()
{
    // A transfer still running is stopped and waited for: it uses this object.
    FCancelar = true;
    // The flag has to be raised before this wait, which blocks the thread until the running step
    // returns.
    FTrabalho.waitForFinished();
    // Once the files are in place the staging folder holds the list of the
    // "*.old" files the next start removes; otherwise nothing staged stays.
    if (!FAplicado)
        FAtualizador->Descartar();
}

QWidget *TMVFrmAppUpdateWizard::CriarBoasVindas()
{
    auto *pagina = new QWidget(this);
    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(Cabecalho(windowTitle().isEmpty() ? Titulo() : windowTitle(), pagina));
    layout->addWidget(
        Texto(QStringLiteral("Clique iniciar para verificar se há novas atualizações..."), pagina));
    layout->addStretch(1);
    FStatus = Texto(QString(), pagina);
    layout->addWidget(FStatus);
    FOcupado = new QProgressBar(pagina);
    // A range of 0 to 0 makes Qt draw a moving bar without a measure. It stays hidden until
    // Iniciar shows it.
    FOcupado->setRange(0, 0);
    FOcupado->setTextVisible(false);
    FOcupado->hide();
    layout->addWidget(FOcupado);
    return pagina;
}

QWidget *TMVFrmAppUpdateWizard::CriarNovaVersao()
{
    auto *pagina = new QWidget(this);
    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(Cabecalho(QStringLiteral("Uma  nova versão está disponível"), pagina));
    FVersaoAtual = Texto(QString(), pagina);
    FVersaoAtual->setObjectName(QStringLiteral("lblVersaoAtual"));
    FNovaVersao = Texto(QString(), pagina);
    FNovaVersao->setObjectName(QStringLiteral("lblNovaVersao"));
    layout->addWidget(FVersaoAtual);
    layout->addWidget(FNovaVersao);
    layout->addSpacing(8);
    layout->addWidget(Texto(QStringLiteral("Componentes da aplicação disponíveis"), pagina));
    FLista = new QListWidget(pagina);
    FLista->setObjectName(QStringLiteral("lstArquivos"));
    FLista->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(FLista, 1);
    return pagina;
}

QWidget *TMVFrmAppUpdateWizard::CriarDownload()
{
    auto *pagina = new QWidget(this);
    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(Cabecalho(QStringLiteral("Fazendo o download dos arquivos"), pagina));
    FArquivo = Texto(QString(), pagina);
    FArquivo->setObjectName(QStringLiteral("lblArquivo"));
    layout->addWidget(FArquivo);
    layout->addSpacing(8);
    layout->addWidget(Texto(QStringLiteral("Progresso Atual:"), pagina));
    FBarraAtual = new QProgressBar(pagina);
    FBarraAtual->setObjectName(QStringLiteral("pbAtual"));
    // The scale matches the result of Milesimos, and the format turns it into a percentage: a
    // value of 375 reads 37%.
    FBarraAtual->setRange(0, 1000);
    FBarraAtual->setFormat(QStringLiteral("%p%"));
    layout->addWidget(FBarraAtual);
    layout->addWidget(Texto(QStringLiteral("Progresso total:"), pagina));
    FBarraTotal = new QProgressBar(pagina);
    FBarraTotal->setObjectName(QStringLiteral("pbTotal"));
    FBarraTotal->setRange(0, 1000);
    FBarraTotal->setFormat(QStringLiteral("%p%"));
    layout->addWidget(FBarraTotal);
    layout->addStretch(1);
    return pagina;
}

QWidget *TMVFrmAppUpdateWizard::CriarConcluida()
{
    auto *pagina = new QWidget(this);
    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(Cabecalho(QStringLiteral("Atualização concluída..."), pagina));
    layout->addWidget(Texto(QStringLiteral("Clique em \"") + TextoConcluir
            + QStringLiteral("\" para efetivar atualização."),
        pagina));
    layout->addStretch(1);
    return pagina;
}

QWidget *TMVFrmAppUpdateWizard::CriarMensagem()
{
    auto *pagina = new QWidget(this);
    auto *layout = new QVBoxLayout(pagina);
    FMensagemTitulo = Cabecalho(QString(), pagina);
    FMensagemTitulo->setObjectName(QStringLiteral("lblMensagemTitulo"));
    FMensagemTexto = Texto(QString(), pagina);
    FMensagemTexto->setObjectName(QStringLiteral("lblMensagemTexto"));
    // Lets the user select and copy the error text.
    FMensagemTexto->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(FMensagemTitulo);
    layout->addWidget(FMensagemTexto);
    layout->addStretch(1);
    return pagina;
}

// Gives the title and detail last set by Falhou; before that both are empty and just the line
// break remains.
QString TMVFrmAppUpdateWizard::Mensagem() const
{
    return FMensagemTitulo->text() + MVEnvironment::NewLine() + FMensagemTexto->text();
}

QStringList TMVFrmAppUpdateWizard::Arquivos() const
{
    QStringList arquivos;
    for (const TMVUpdateFile &arquivo : FAtualizador->Pendentes())
        arquivos << arquivo.Nome;
    return arquivos;
}

// Puts the page, the captions and the state of both buttons in step. Iniciar and reject disable
// buttons, so each change of page first enables both again and then applies what the new page
// needs.
void TMVFrmAppUpdateWizard::Mostrar(TPagina pagina)
{
    FPagina = pagina;
    FPaginas->setCurrentIndex(static_cast<int>(pagina));
    FBtnAvancar->setEnabled(true);
    FBtnAvancar->setVisible(pagina != TPagina::Mensagem);
    FBtnCancelar->setEnabled(true);
    FBtnCancelar->setText(
        pagina == TPagina::Mensagem ? QStringLiteral("&Sair") : QStringLiteral("&Cancelar"));
    switch (pagina) {
    case TPagina::BoasVindas:
        FBtnAvancar->setText(QStringLiteral("&Iniciar"));
        break;
    case TPagina::NovaVersao:
        FBtnAvancar->setText(QStringLiteral("C&ontinuar >"));
        break;
    case TPagina::Download:
        FBtnAvancar->setText(QStringLiteral("&Próximo >"));
        // The forward button stays disabled until ArquivosBaixados finds that the download ended
        // without an error.
        FBtnAvancar->setEnabled(false);
        break;
    case TPagina::Concluida:
        FBtnAvancar->setText(QStringLiteral("Concl&uir"));
        break;
    case TPagina::Mensagem:
        break;
    }
    // A hidden or disabled button cannot hold the focus, so on the download and message pages it
    // goes to the other button.
    if (FBtnAvancar->isVisible() && FBtnAvancar->isEnabled())
        FBtnAvancar->setFocus();
    else
        FBtnCancelar->setFocus();
}

void TMVFrmAppUpdateWizard::Avancar()
{
    // Executar keeps a single error text and a single follow-up step, so a second step must not
    // start while one is running.
    if (Ocupado())
        return;
    switch (FPagina) {
    case TPagina::BoasVindas:
        Iniciar();
        break;
    case TPagina::NovaVersao:
        Mostrar(TPagina::Download);
        // The counters are cleared before the timer and the worker start. With totals of zero both
        // bars stand at 0 until the first report.
        FArquivoAtual = 0;
        FAtual = FAtualTotal = FTotal = FTotalGeral = 0;
        FProgresso->start();
        Executar(
            [this] {
                // This callback belongs to the worker's side, so it stores into atomics and leaves
                // the labels and bars to AtualizarProgresso.
                FAtualizador->BaixarArquivos([this](const TMVAppUpdater::TProgresso &p) {
                    FArquivoAtual = p.Arquivo;
                    FAtual = p.Atual;
                    FAtualTotal = p.AtualTotal;
                    FTotal = p.Total;
                    FTotalGeral = p.TotalGeral;
                });
            },
            [this] { ArquivosBaixados(); });
        break;
    // Reached once the files have arrived, because the button is disabled on this page until then.
    case TPagina::Download:
        Mostrar(TPagina::Concluida);
        break;
    case TPagina::Concluida:
        Concluir();
        break;
    case TPagina::Mensagem:
        break;
    }
}

void TMVFrmAppUpdateWizard::Iniciar()
{
    // The method is public and can be called without the button, so it checks the state for
    // itself; a call on another page or during a step does nothing.
    if (Ocupado() || FPagina != TPagina::BoasVindas)
        return;
    FBtnAvancar->setEnabled(false);
    FStatus->setText(QStringLiteral("Conectando ao servidor de atualização..."));
    FOcupado->show();
    Executar([this] { FAtualizador->BaixarControle(); }, [this] { ControleBaixado(); });
}

// Starts trabalho on a thread of the pool and returns at once; depois is kept for
// TrabalhoTerminado. The outcome of the step before is cleared first, because an empty FErro is
// read as success.
void TMVFrmAppUpdateWizard::Executar(std::function<void()> trabalho, std::function<void()> depois)
{
    FErro.clear();
    FCancelado = false;
    FDepois = std::move(depois);
    FEmAndamento = true;
    // The worker only touches the updater and the atomics; its outcome is read
    // after `finished`, on this thread.
    FTrabalho.setFuture(QtConcurrent::run([this, trabalho = std::move(trabalho)] {
        // The outcome is turned into state here. An exception leaving the lambda would be stored
        // in the future and thrown again by waitForFinished, which the destructor calls.
        try {
            trabalho();
        } catch (const EMVCanceled &) {
            // Kept apart from the errors, so that a cancelled step closes the window instead of
            // leading to the message page.
            FCancelado = true;
        } catch (const EMVException &e) {
            FErro = e.message();
        } catch (const std::exception &e) {
            FErro = QString::fromLocal8Bit(e.what());
        }
    }));
}

void TMVFrmAppUpdateWizard::TrabalhoTerminado()
{
    // Must fall before FDepois runs, since the page it opens relies on Avancar no longer seeing a
    // step in progress.
    FEmAndamento = false;
    FProgresso->stop();
    FOcupado->hide();
    FStatus->clear();
    // The worker may have finished just before it noticed the request. Testing the flags of reject
    // as well makes a cancel count even when the step itself succeeded.
    if (FCancelado || FFecharAoTerminar || FCancelar) {
        FCancelado = true;
        FAtualizador->Descartar();
        // The base method is called directly, as the staged files have just been discarded and no
        // step is left to stop.
        QDialog::reject();
        return;
    }
    // The follow-up also runs after a failure, so each one has to look at FErro before anything
    // else.
    if (FDepois)
        FDepois();
}

void TMVFrmAppUpdateWizard::ControleBaixado()
{
    const QString nl = MVEnvironment::NewLine();
    if (!FErro.isEmpty()) {
        Falhou(QStringLiteral("Não foi possível conectar ao servidor de atualização ou"),
            QStringLiteral("o arquivo de controle da atualização não foi aceito.") + nl + nl
                + FErro);
        return;
    }
    // The control file was accepted but no file differs. This is not an error, yet it uses Falhou
    // because the message page is also the end of this path.
    if (FAtualizador->Pendentes().isEmpty()) {
        FAtualizador->Descartar();
        Falhou(QStringLiteral("Nenhum arquivo encontrado para a atualização"),
            QStringLiteral("Os arquivos da aplicação já são os da versão ") + FAtualizador->Versao()
                + QLatin1Char('.'));
        return;
    }
    FVersaoAtual->setText(
        QStringLiteral("Versão atual: ") + TMVApplication::GetInstance().ProductVersion());
    FNovaVersao->setText(QStringLiteral("Nova versão: ") + FAtualizador->Versao());
    FLista->clear();
    for (const TMVUpdateFile &arquivo : FAtualizador->Pendentes())
        FLista->addItem(
            arquivo.Nome + QStringLiteral("  (") + Tamanho(arquivo.Tamanho) + QLatin1Char(')'));
    Mostrar(TPagina::NovaVersao);
}

void TMVFrmAppUpdateWizard::ArquivosBaixados()
{
    // The timer has already been stopped and may have missed the last report, so the bars are
    // brought up to date once more. This also writes the file label, which is why the final text
    // is set after it.
    AtualizarProgresso();
    if (!FErro.isEmpty()) {
        Falhou(QStringLiteral("Falha ao fazer download da(s) atualizaçõe(s)"), FErro);
        return;
    }
    FArquivo->setText(QStringLiteral("Arquivos baixados e conferidos."));
    FBtnAvancar->setEnabled(true);
    FBtnAvancar->setFocus();
}

void TMVFrmAppUpdateWizard::Concluir()
{
    try {
        FAtualizador->Aplicar();
        // Set only when Aplicar returned without throwing; from then on the destructor leaves the
        // staging folder alone.
        FAplicado = true;
    } catch (const EMVException &e) {
        Falhou(QStringLiteral("Não foi possível concluir a atualização"), e.message());
        return;
    }
    // The dialog is closed before the restart action, which by default quits the application. With
    // an empty action the wizard just closes.
    accept();
    if (FReiniciar)
        FReiniciar();
}

// Ends the wizard: the message page hides the forward button and no step leads away from it.
void TMVFrmAppUpdateWizard::Falhou(const QString &titulo, const QString &detalhe)
{
    FMensagemTitulo->setText(titulo);
    FMensagemTexto->setText(detalhe);
    Mostrar(TPagina::Mensagem);
}

void TMVFrmAppUpdateWizard::AtualizarProgresso()
{
    const QList<TMVUpdateFile> &pendentes = FAtualizador->Pendentes();
    // Read once, so that the range check and the lookup use the same index even if the worker
    // moves on to the next file in between. Index 0 of three files is shown as "1 de 3".
    const int indice = FArquivoAtual;
    if (indice >= 0 && indice < pendentes.size())
        FArquivo->setText(QStringLiteral("%1 (%2 de %3)")
                              .arg(pendentes.at(indice).Nome)
                              .arg(indice + 1)
                              .arg(pendentes.size()));
    // Part and total are separate atomics and may come from two different reports; the clamp in
    // Milesimos keeps such a pair within the bar.
    FBarraAtual->setValue(Milesimos(FAtual, FAtualTotal));
    FBarraTotal->setValue(Milesimos(FTotal, FTotalGeral));
}

void TMVFrmAppUpdateWizard::reject()
{
    // A transfer is stopped first; the window closes once it has ended.
    if (Ocupado()) {
        // The first flag asks the worker to stop, the second tells TrabalhoTerminado to close the
        // window. Until then the dialog stays open, because the worker still uses its members.
        FCancelar = true;
        FFecharAoTerminar = true;
        FBtnCancelar->setEnabled(false);
        FBtnAvancar->setEnabled(false);
        return;
    }
    FAtualizador->Descartar();
    QDialog::reject();
}
