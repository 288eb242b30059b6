/*
 * Runs a two-page wizard: the first page asks for a file and the second carries out the copy with
 * a progress bar. A derived class builds its fields, passes them to MontarPaginas in its
 * constructor, and supplies VerificarArquivo and ExecutarCopia. The copy runs in the window's own
 * thread and reports through Update, which lets pending events in. Clicks can therefore arrive in
 * the middle of a copy, and FExecutando is the flag by which the methods turn them away or, for
 * Cancel, treat them as a request to stop.
 */
#include "TQBFWFrmBackupWizard.h"

#include "base/MVCampos.h"
#include "base/MVIcons.h"
#include "base/TMVCabecalhoAssistente.h"
#include "base/MVWindows.h"
#include "TQBFWOutcome.h"

#include <TSubject.h>

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// These are the positions in FPaginas, so they must follow the order in which MontarPaginas adds
// the pages.
const int PaginaArquivo = 0;
const int PaginaConcluir = 1;
} // namespace

TQBFWFrmBackupWizard::TQBFWFrmBackupWizard(QWidget *parent)
    : TMVfrmDialog(parent)
{
    // The wizard's own buttons replace OK; Cancel stays last.
    BtnOK()->setVisible(false);
    // A hidden default button would still take the Enter key; MostrarPagina gives that role to
    // "Próximo" or "Concluir".
    BtnOK()->setDefault(false);
    FBtnVoltar = new QPushButton(QStringLiteral("< &Voltar"), this);
    FBtnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    FBtnProximo = new QPushButton(QStringLiteral("&Próximo >"), this);
    FBtnProximo->setObjectName(QStringLiteral("btnProximo"));
    FBtnConcluir = new QPushButton(QStringLiteral("Concl&uir"), this);
    FBtnConcluir->setObjectName(QStringLiteral("btnConcluir"));
    ButtonLayout()->insertWidget(2, FBtnVoltar);
    ButtonLayout()->insertWidget(3, FBtnProximo);
    ButtonLayout()->insertWidget(4, FBtnConcluir);
    ButtonLayout()->addSpacing(0);

    connect(FBtnVoltar, &QPushButton::clicked, this, &TQBFWFrmBackupWizard::Voltar);
    connect(FBtnProximo, &QPushButton::clicked, this, [this] { Proximo(); });
    connect(FBtnConcluir, &QPushButton::clicked, this, [this] { Concluir(); });
    resize(520, 300);
}

void TQBFWFrmBackupWizard::MontarPaginas(const QString &titulo, const QString &descricao, QWidget *campos,
                                         QWidget *primeiroCampo, const QString &descricaoConcluir)
{
    // The texts are kept because MostrarPagina sets the header again at every change of page.
    FPrimeiroCampo = primeiroCampo;
    FTituloPrimeira = titulo;
    FDescricaoPrimeira = descricao;
    FDescricaoConcluir = descricaoConcluir;

    FCabecalho = new TMVCabecalhoAssistente(QStringLiteral("backup"), this);
    FCabecalho->InserirNoTopo(RootLayout());

    FPaginas = new QStackedWidget(this);
    FPaginas->addWidget(campos);

    auto *concluir = new QWidget(this);
    auto *concluirLayout = new QVBoxLayout(concluir);
    concluirLayout->setContentsMargins(0, 0, 0, 0);
    FLblConcluir = new QLabel(QStringLiteral("Clique em concluir"), concluir);
    FLblConcluir->setObjectName(QStringLiteral("lblConcluir"));
    FProgresso = new QProgressBar(concluir);
    FProgresso->setObjectName(QStringLiteral("pbProgresso"));
    FProgresso->setFormat(QStringLiteral("Aguarde..."));
    FProgresso->setAlignment(Qt::AlignCenter);
    // Equal limits make a bar that moves without showing a share, right until the size of the work
    // is known.
    FProgresso->setRange(0, 0);
    FProgresso->setVisible(false);
    concluirLayout->addStretch(1);
    concluirLayout->addWidget(FLblConcluir);
    concluirLayout->addWidget(FProgresso);
    concluirLayout->addStretch(1);
    FPaginas->addWidget(concluir);

    ClientLayout()->addWidget(FPaginas, 1);
    // Must be last, since it uses the header, the pages and the texts set above.
    MostrarPagina(PaginaArquivo);
}

int TQBFWFrmBackupWizard::PaginaAtual() const
{
    // Before MontarPaginas there are no pages yet, and the first one is reported.
    return FPaginas ? FPaginas->currentIndex() : PaginaArquivo;
}

void TQBFWFrmBackupWizard::MostrarPagina(int index)
{
    FPaginas->setCurrentIndex(index);
    const bool primeira = index == PaginaArquivo;
    FCabecalho->Mostrar(primeira ? FTituloPrimeira : QStringLiteral("Concluir"),
                        primeira ? FDescricaoPrimeira : FDescricaoConcluir);
    // "Próximo" belongs to the first page, "Voltar" and "Concluir" to the second. The default
    // button changes along with them, so Enter carries on from either page.
    FBtnVoltar->setEnabled(!primeira);
    FBtnProximo->setEnabled(primeira);
    FBtnConcluir->setEnabled(!primeira);
    FBtnProximo->setDefault(primeira);
    FBtnConcluir->setDefault(!primeira);
    if (primeira && FPrimeiroCampo)
        FPrimeiroCampo->setFocus();
    else if (!primeira)
        FBtnConcluir->setFocus();
}

bool TQBFWFrmBackupWizard::Proximo()
{
    if (PaginaAtual() != PaginaArquivo || FExecutando)
        return false;
    // VerificarArquivo tells the user what is wrong by itself, so a refusal simply stays on the
    // page.
    if (!VerificarArquivo())
        return false;
    MostrarPagina(PaginaConcluir);
    return true;
}

void TQBFWFrmBackupWizard::Voltar()
{
    if (PaginaAtual() == PaginaConcluir && !FExecutando)
        MostrarPagina(PaginaArquivo);
}

void TQBFWFrmBackupWizard::Habilitar(bool executando)
{
    // "Próximo" is left out because the copy runs from the second page, where it is already
    // disabled. For the same reason the other two can be enabled again without asking for the
    // page.
    FExecutando = executando;
    FBtnVoltar->setEnabled(!executando);
    FBtnConcluir->setEnabled(!executando);
    FLblConcluir->setVisible(!executando);
    FProgresso->setVisible(executando);
    // Clears the progress of an earlier attempt, which would otherwise show until the first
    // report.
    FProgresso->setRange(0, 0);
    // Cancel stays available: during the copy it stops the copy.
    BtnCancelar()->setEnabled(true);
}

bool TQBFWFrmBackupWizard::Concluir()
{
    if (PaginaAtual() != PaginaConcluir || FExecutando)
        return false;
    // A stop requested in an earlier attempt must not end this one.
    FCancelar = false;
    Habilitar(true);
    bool ok = false;
    {
        // The destructor ends the running state when the block is left, even by an exception. It
        // also runs before accept, so the wizard is no longer marked as running when it closes.
        struct TFim {
            TQBFWFrmBackupWizard *Wizard;
            ~TFim() { Wizard->Habilitar(false); }
        } fim{this};
        // Lets the disabled buttons and the bar be painted before the copy occupies the thread.
        QApplication::processEvents();
        ok = ExecutarCopia(this);
    }
    if (ok)
        accept();
    return ok;
}

void TQBFWFrmBackupWizard::reject()
{
    // Closing now would take the window away from under the running ExecutarCopia, so the wish is
    // just noted.
    if (FExecutando) {
        // The copy stops at its next step and the wizard stays open.
        FCancelar = true;
        return;
    }
    TMVfrmDialog::reject();
}

void TQBFWFrmBackupWizard::Update(const TSubject &subject)
{
    const TSubjectInfo &info = subject.SubjectInfo();
    // Without a known total the bar keeps its moving form. The position is held within the range:
    // 120 of 100 shows as 100.
    if (info.Max > 0) {
        FProgresso->setRange(0, info.Max);
        FProgresso->setValue(qBound(0, info.Position, info.Max));
    }
    // Repaints the bar and delivers a click on Cancel, which ends up in reject while the copy is
    // still running.
    QApplication::processEvents();
}

bool TQBFWFrmBackupWizard::AceitarVerificacao(const TQBFWOutcome &valido, QWidget *campo)
{
    // Shared by the checks of the derived wizards: a refusal is shown and the focus goes to the
    // field to correct. The result is passed on as the answer for Proximo.
    if (!valido.Ok) {
        MVWindows::Aviso(this, valido.Message, valido.Title);
        campo->setFocus();
    }
    return valido.Ok;
}

QWidget *TQBFWFrmBackupWizard::MontarCampoArquivo(const QString &rotulo, QLineEdit *&arquivo, QToolButton *&procurar)
{
    auto *campos = new QWidget(this);
    auto *layout = new QVBoxLayout(campos);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *legenda = new QLabel(rotulo, campos);
    // Handed back through the reference, so the caller's member is set from here on; campos owns
    // the widget.
    arquivo = new QLineEdit(campos);
    arquivo->setObjectName(QStringLiteral("edArquivo"));
    legenda->setBuddy(arquivo);
    procurar = MVCampos::BotaoProcurarArquivo(campos, QStringLiteral("Procurar"));
    procurar->setFocusPolicy(Qt::NoFocus);
    auto *linha = MVCampos::LinhaComBotao(arquivo, procurar);
    // The stretches of 1 and 2 share the free height: of 90 spare pixels, 30 go above the field
    // and 60 below.
    layout->addStretch(1);
    layout->addWidget(legenda);
    layout->addLayout(linha);
    layout->addStretch(2);
    return campos;
}
