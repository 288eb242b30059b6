/*
 * Lets the user compact or repair a database file and follow the messages of the run. OK leads to
 * Executar, which checks the name, asks for confirmation where needed, runs the operation and
 * closes the dialog only if the result was accepted. The work is called on the window's own
 * thread, so the screen is kept alive by processing events from a callback. Afterwards the message
 * box can switch between the summary in FResumo and the full log in FRegistro.
 */
#include "TQBFWFrmManutencao.h"

#include "base/MVCampos.h"
#include "base/MVIcons.h"
#include "base/MVWindows.h"

#include <TMVApplication.h>
#include <TQBFWAppInfo.h>

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TQBFWFrmManutencao::TQBFWFrmManutencao(const QString &databaseName, QWidget *parent)
    : TMVfrmDialogWH(parent)
{
    setWindowTitle(QStringLiteral("Manutenção de Banco de Dados do %appname%")
                       .replace(QStringLiteral("%appname%"), TMVApplication::GetInstance().ProductName()));
    SetTextHeader(QStringLiteral("Esta rotina permite a compactação e reparação de banco de dados. <br> <br> A mesma "
                                 "deve ser utilizada com cuidado e somente quando realmente necessária."));
    SetImageHeader(QStringLiteral("bd-manutencao"));
    SetHeaderHeight(70);

    auto *lblNome = new QLabel(QStringLiteral("&Nome do Banco de Dados"), this);
    FEdNomeBanco = new QLineEdit(databaseName, this);
    FEdNomeBanco->setObjectName(QStringLiteral("edNomeBanco"));
    lblNome->setBuddy(FEdNomeBanco);
    FBtnProcurar = MVCampos::BotaoProcurarArquivo(this, QStringLiteral("Procurar o banco de dados"));
    // Keeps the button out of the tab chain set at the end of the constructor; it is used with the
    // mouse.
    FBtnProcurar->setFocusPolicy(Qt::NoFocus);
    auto *nome = MVCampos::LinhaComBotao(FEdNomeBanco, FBtnProcurar);

    auto *opcoes = new QGroupBox(QStringLiteral("Escolha uma das opções "), this);
    auto *opcoesLayout = new QHBoxLayout(opcoes);
    FRbCompactar = new QRadioButton(QStringLiteral("Co&mpactar"), opcoes);
    FRbCompactar->setObjectName(QStringLiteral("rbCompactar"));
    FRbCompactar->setChecked(true);
    FRbReparar = new QRadioButton(QStringLiteral("&Reparar"), opcoes);
    FRbReparar->setObjectName(QStringLiteral("rbReparar"));
    opcoesLayout->addWidget(FRbCompactar);
    opcoesLayout->addSpacing(24);
    opcoesLayout->addWidget(FRbReparar);
    opcoesLayout->addStretch(1);

    auto *lblMemo = new QLabel(QStringLiteral("Mensa&gens de acompanhamento"), this);
    FMemo = new QPlainTextEdit(this);
    FMemo->setObjectName(QStringLiteral("memoMensagens"));
    FMemo->setReadOnly(true);
    FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    lblMemo->setBuddy(FMemo);
    FProgresso = new QProgressBar(this);
    FProgresso->setObjectName(QStringLiteral("pbProgresso"));
    FProgresso->setRange(0, 0); // the utilities give no measure of progress
    FProgresso->setTextVisible(false);
    FProgresso->setMaximumHeight(10);
    FProgresso->setVisible(false);

    ClientLayout()->addWidget(lblNome);
    ClientLayout()->addLayout(nome);
    ClientLayout()->addSpacing(6);
    ClientLayout()->addWidget(opcoes);
    ClientLayout()->addSpacing(6);
    FBtnRegistro = new QPushButton(QStringLiteral("Ver regis&tro completo"), this);
    FBtnRegistro->setObjectName(QStringLiteral("btnRegistro"));
    FBtnRegistro->setEnabled(false);
    auto *memoTitulo = new QHBoxLayout;
    memoTitulo->addWidget(lblMemo, 1);
    memoTitulo->addWidget(FBtnRegistro);

    ClientLayout()->addLayout(memoTitulo);
    ClientLayout()->addWidget(FMemo, 1);
    ClientLayout()->addWidget(FProgresso);

    // OK must not close the dialog by itself. Its direct link to accept is removed, and the dialog
    // is accepted only when Executar returns true; otherwise it stays open with the messages in
    // view.
    disconnect(BtnOK(), &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnOK(), &QPushButton::clicked, this, [this] {
        if (Executar())
            accept();
    });
    connect(FBtnProcurar, &QToolButton::clicked, this, &TQBFWFrmManutencao::Procurar);
    connect(FBtnRegistro, &QPushButton::clicked, this, &TQBFWFrmManutencao::AlternarRegistro);

    setTabOrder(FEdNomeBanco, FRbCompactar);
    setTabOrder(FRbCompactar, FRbReparar);
    setTabOrder(FRbReparar, FMemo);
    setTabOrder(FMemo, FBtnRegistro);
    setTabOrder(FBtnRegistro, BtnOK());
    setTabOrder(BtnOK(), BtnCancelar());
    resize(560, 440);
}

TQBFWManutencao::TOperacao TQBFWFrmManutencao::Operacao() const
{
    // The two options share a group box and exclude each other, so testing one is enough.
    return FRbReparar->isChecked() ? TQBFWManutencao::TOperacao::Reparar : TQBFWManutencao::TOperacao::Compactar;
}

void TQBFWFrmManutencao::Procurar()
{
    // The file dialog starts in the folder of the name typed so far. A cancelled dialog returns an
    // empty path and leaves the field as it was.
    const QFileInfo atual(FEdNomeBanco->text().trimmed());
    const QString path = MVWindows::GetOpenFileName(this, windowTitle(), atual.absolutePath(),
                                                    TQBFWAppInfo().GetFilterDBDialog());
    if (!path.isEmpty())
        FEdNomeBanco->setText(path);
}

void TQBFWFrmManutencao::Adicionar(const QStringList &lines)
{
    for (const QString &line : lines)
        FMemo->appendPlainText(line);
}

bool TQBFWFrmManutencao::Executar()
{
    const QString nome = FEdNomeBanco->text().trimmed();
    // Checked before anything is cleared, so a refused name leaves the messages of the previous
    // run on screen.
    const TQBFWOutcome valido = TQBFWManutencao::ValidarNome(nome);
    if (!valido.Ok) {
        MVWindows::Aviso(this, valido.Message, valido.Title);
        return false;
    }
    // Drops the log and the toggle state of an earlier run, so that the log button cannot show old
    // text beside the new messages.
    FMemo->clear();
    FRegistro.clear();
    FMostrandoRegistro = false;
    FBtnRegistro->setText(QStringLiteral("Ver regis&tro completo"));
    FBtnRegistro->setEnabled(false);
    BtnOK()->setEnabled(false);
    // The destructor restores the button and hides the bar on every way out from here on,
    // including the answer No and an exception. A new return therefore needs no cleanup of its
    // own.
    struct TReabilitar {
        QPushButton *Button;
        QProgressBar *Progress;
        ~TReabilitar()
        {
            Progress->setVisible(false);
            Button->setEnabled(true);
        }
    } reabilitar{BtnOK(), FProgresso};

    const TQBFWManutencao::TOperacao operacao = Operacao();
    const QString pergunta = TQBFWManutencao::Pergunta(nome, operacao);
    // An empty question means there is nothing to confirm. Otherwise No is the preselected answer,
    // and declining ends the run before the file is touched.
    if (!pergunta.isEmpty()
        && !MVWindows::Pergunta(this, pergunta, TQBFWManutencao::PerguntaTitulo(operacao), QMessageBox::No))
        return false;

    // The first line is on screen while the utility works.
    const QString inicio = operacao == TQBFWManutencao::TOperacao::Compactar
                               ? QStringLiteral("Compactando banco de dados...")
                               : QStringLiteral("Reparando banco de dados...");
    FMemo->appendPlainText(inicio);
    FProgresso->setVisible(true);
    // Lets the first line and the busy bar be painted before the long call. User input is held
    // back, so no click or key can act on the dialog in the middle of the run.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const TQBFWManutencao::TResultado resultado = TQBFWManutencao::Executar(
        nome, operacao, [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    // The result may begin with the line already on screen, which is then left out: a memo of that
    // line and two more adds just the two. On an empty memo value(0) gives an empty string, not an
    // access out of range.
    Adicionar(resultado.Memo.value(0) == inicio ? resultado.Memo.mid(1) : resultado.Memo);
    // Taken after the lines were added, because AlternarRegistro replaces the text of the box and
    // needs this copy to bring the summary back.
    FResumo = FMemo->toPlainText();
    FRegistro = resultado.Registro;
    FBtnRegistro->setEnabled(!FRegistro.isEmpty());
    MVWindows::MessageBox(this, resultado.Final.Message, resultado.Final.Title, QMessageBox::Warning);
    return resultado.Accepted;
}

void TQBFWFrmManutencao::AlternarRegistro()
{
    // The flag is flipped first, so the text and the caption below follow the new state; the
    // caption names the view that the next click will bring.
    FMostrandoRegistro = !FMostrandoRegistro;
    FMemo->setPlainText(FMostrandoRegistro ? FRegistro.join(QLatin1Char('\n')) : FResumo);
    FBtnRegistro->setText(FMostrandoRegistro ? QStringLiteral("Ver re&sumo") : QStringLiteral("Ver regis&tro completo"));
}

void TQBFWFrmManutencao::showEvent(QShowEvent *event)
{
    TMVfrmDialogWH::showEvent(event);
    // The reset and the initial focus belong to the first showing; when the dialog is shown again,
    // its messages are kept.
    if (FIniciado)
        return;
    FIniciado = true;
    FMemo->clear();
    FEdNomeBanco->setFocus();
}
