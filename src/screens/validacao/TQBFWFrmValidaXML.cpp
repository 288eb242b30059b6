/*
 * Lists XML files as radio buttons and validates the chosen one on a worker thread, while a nested
 * event loop keeps the windows responding. Files have to be added before the first show or the
 * first Validar(), because the buttons are built once, guarded by FMontado. A run stops being
 * waited for when the worker finishes or when the user confirms the cancel; both ways share the
 * same cleanup and end in one result box.
 */
#include "TQBFWFrmValidaXML.h"

#include "base/MVIcons.h"
#include "base/MVWindows.h"
#include "base/TMVFrmProgress.h"

#include <xsd/TQBFWValidaXMLCheck.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace {
const char *const PropriedadeArquivo = "arquivo";
} // namespace

TQBFWFrmValidaXML::TQBFWFrmValidaXML(QWidget *parent)
    : TMVfrmDialog(parent)
{
    setObjectName(QStringLiteral("QBFWFrmValidaXML"));
    setWindowTitle(Caption());
    FGrpArquivos = new QGroupBox(QStringLiteral(" Arquivos "), this);
    FGrpArquivos->setObjectName(QStringLiteral("grpArquivos"));
    FLayoutArquivos = new QVBoxLayout(FGrpArquivos);
    FGrupo = new QButtonGroup(this);
    ClientLayout()->addWidget(FGrpArquivos, 1);
    FCbInterromper = new QCheckBox(QStringLiteral("Interromper a validação ao encontrar o primeiro erro "), this);
    FCbInterromper->setObjectName(QStringLiteral("cbInterromper"));
    FCbInterromper->setChecked(false);
    ClientLayout()->addWidget(FCbInterromper);

    BtnOK()->setText(QStringLiteral("&Validar"));
    BtnOK()->setIcon(MVIcons::Icon(QStringLiteral("validar")));
    BtnCancelar()->setText(QStringLiteral("&Fechar"));
    // Removes the base dialog's own reaction to OK, so validating leaves the window open and
    // another file can be checked afterwards.
    disconnect(BtnOK(), nullptr, this, nullptr);
    connect(BtnOK(), &QPushButton::clicked, this, [this] { Validar(); });
    resize(520, 300);
}

void TQBFWFrmValidaXML::AddArquivo(const QString &arquivo)
{
    FArquivos.append(arquivo);
}

void TQBFWFrmValidaXML::AddListaArquivo(const QStringList &lista)
{
    FArquivos.append(lista);
}

void TQBFWFrmValidaXML::showEvent(QShowEvent *event)
{
    // A show event comes each time the window appears again; without the flag the files would be
    // listed twice.
    if (!FMontado) {
        FMontado = true;
        MontarOpcoes();
    }
    TMVfrmDialog::showEvent(event);
}

void TQBFWFrmValidaXML::MontarOpcoes()
{
    // One item per file, in the order given, named by the file and the
    // complement of every schema of its extension.
    for (const QString &arquivo : std::as_const(FArquivos)) {
        auto *opcao = new QRadioButton(FSchemas.Caption(arquivo), FGrpArquivos);
        // The full path travels with the button, since its caption is not the path;
        // ArquivoEscolhido() reads it back from here.
        opcao->setProperty(PropriedadeArquivo, arquivo);
        opcao->setToolTip(arquivo);
        FGrupo->addButton(opcao);
        FLayoutArquivos->addWidget(opcao);
        FOpcoes.append(opcao);
    }
    FLayoutArquivos->addStretch(1);
    if (!FOpcoes.isEmpty())
        FOpcoes.first()->setChecked(true);
}

QString TQBFWFrmValidaXML::ArquivoEscolhido() const
{
    QAbstractButton *escolhido = FGrupo->checkedButton();
    // With no files there is no checked button, and the empty result makes Validar() ask for a
    // file.
    return escolhido ? escolhido->property(PropriedadeArquivo).toString() : QString();
}

void TQBFWFrmValidaXML::Habilitar(bool habilitar)
{
    BtnOK()->setEnabled(habilitar);
    BtnCancelar()->setEnabled(habilitar);
    FCbInterromper->setEnabled(habilitar);
    FGrpArquivos->setEnabled(habilitar);
}

bool TQBFWFrmValidaXML::PerguntarCancelamento()
{
    // The question belongs over the progress window while one is open, as that window is modal to
    // the whole application. No is the button passed for the question.
    return MVWindows::Pergunta(FProgresso ? static_cast<QWidget *>(FProgresso) : this,
                               QStringLiteral("Deseja cancelar o processo de validação do XML?"),
                               QStringLiteral("Cancelar validação"), QMessageBox::No);
}

bool TQBFWFrmValidaXML::Validar()
{
    // Validar() can be called without the window having been shown, in which case the options are
    // built here.
    if (!FMontado) {
        FMontado = true;
        MontarOpcoes();
    }
    const QString arquivo = ArquivoEscolhido();
    if (arquivo.isEmpty()) {
        MVWindows::MessageBox(this, QStringLiteral("Informe o arquivo que deseja validar"),
                              QStringLiteral("Arquivo não informado"), QMessageBox::Warning);
        return false;
    }
    if (!QFileInfo(arquivo).isFile()) {
        MVWindows::MessageBox(this,
                              QStringLiteral("O arquivo informado não existe.") + QStringLiteral("\r\n\r\n")
                                  + QStringLiteral("Arquivo: ") + arquivo,
                              QStringLiteral("Arquivo não encontrado"), QMessageBox::Warning);
        return false;
    }

    Habilitar(false);
    FAlertList.Clear();
    FUserCanceled = false;

    // The worker owns the check (and so its parser state) through this
    // pointer: an abandoned run keeps it alive until it ends.
    auto check = std::make_shared<TQBFWValidaXMLCheck>(FSchemas, arquivo, !FCbInterromper->isChecked(),
                                                       FPastaSchemas);
    auto *progresso = new TMVFrmProgress(this);
    // The progress window must not free itself, because it is still used after the wait and is
    // released by deleteLater() below.
    progresso->SetFreeOnExit(false);
    progresso->SetCaption(QStringLiteral("Validando o arquivo XML..."));
    progresso->SetShowAnimateImage(true);
    progresso->SetShowProgress(false);
    progresso->setWindowModality(Qt::ApplicationModal);
    FProgresso = progresso;

    QEventLoop espera;
    QFutureWatcher<bool> observador;
    connect(&observador, &QFutureWatcher<bool>::finished, &espera, &QEventLoop::quit);
    // The button's usual action is dropped so that a click asks first instead of simply closing
    // the progress window.
    disconnect(progresso->BtnCancelar(), nullptr, progresso, nullptr);
    connect(progresso->BtnCancelar(), &QPushButton::clicked, &espera, [this, &espera, check] {
        // The worker may finish while the question is open. A yes still counts then, because
        // FUserCanceled is read only after this handler has returned and the waiting loop has
        // ended.
        if (!PerguntarCancelamento() || FUserCanceled)
            return;
        FUserCanceled = true;
        check->Cancel();
        espera.quit();
    });

    observador.setFuture(QtConcurrent::run([check] { return check->Run(); }));
    progresso->show();
    // A run that is already over needs no waiting, so the loop is skipped.
    if (!observador.isFinished())
        espera.exec();
    const bool cancelado = FUserCanceled;
    // result() blocks until the worker ends, so it is not asked for after a cancel; otherwise
    // cancelling would wait for the very run it abandons.
    const bool valido = cancelado ? false : observador.result();
    // An abandoned run goes on by itself; nothing waits for it here.
    observador.disconnect();
    // The button lives on until deleteLater() takes effect, so its link to the local event loop is
    // cut before this method returns.
    progresso->BtnCancelar()->disconnect();
    FProgresso = nullptr;
    progresso->hide();
    progresso->deleteLater();

    if (cancelado) {
        MVWindows::MessageBox(this, QStringLiteral("O Processo foi cancelado pelo usuário"),
                              QStringLiteral("Processo Cancelado"), QMessageBox::Information);
    } else if (!check->Message().isEmpty()) {
        MVWindows::MessageBox(this, check->Message(), check->MessageTitle(),
                              check->MessageTitle() == QStringLiteral("Erro") ? QMessageBox::Critical
                                                                               : QMessageBox::Warning);
    } else if (valido) {
        MVWindows::MessageBox(this, QStringLiteral("O XML foi validado com sucesso!"), QStringLiteral("XML Validado"),
                              QMessageBox::Information);
    } else {
        // Copied into the member, which outlives this call and the check, because AlertBox()
        // receives a pointer to the list.
        FAlertList = check->Alerts();
        MVWindows::AlertBox(&FAlertList, Caption(), false,
                            QStringLiteral("Ao validar o XML foram encontrados erros que deverão ser corrigidos."),
                            QStringLiteral("Erros de validação do XML"));
    }
    // The controls come back only after the result box is closed, whichever of the four outcomes
    // was shown.
    Habilitar(true);
    return valido && !cancelado;
}
