/*
 * Lets the user enter an operator with a new competence and has FNova check and store them. FNova
 * holds the data between steps: MostrarDados copies it into the widgets and LerDados copies the
 * widgets back. The operator search and the cloud query read the widgets first, change FNova and
 * then show it again, so what was typed in the other fields survives. OK goes through Confirmar,
 * and the dialog is accepted only after a successful save.
 */
#include "TfrmNovaCompetencia.h"

#include "base/MVIcons.h"
#include "base/MVWindows.h"
#include "base/TMVConsultaNuvem.h"

#include <api/TANS_Operadora.h>

#include <EMVException.h>
#include <MVString.h>
#include <TMVApplication.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

#include <pesquisa/TPesquisa.h>

namespace {

// One search function shared by every instance of the dialog. It is created on first use, so it
// can be installed at any point of the start-up, and it stays empty until SetPesquisaOperadora
// fills it.
TfrmNovaCompetencia::TPesquisaOperadora &Pesquisa()
{
    static TfrmNovaCompetencia::TPesquisaOperadora pesquisa;
    return pesquisa;
}

// Writes the flag in the form MostrarDados reads back: there "S" ticks the box and anything else
// leaves it clear.
QString Marcado(const QCheckBox *check)
{
    return check->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
}

// Gives 0 when no competence is current, so the variable is looked up before its text is read and
// converted.
int CompetenciaAtual()
{
    const TMVApplication &app = TMVApplication::GetInstance();
    if (!app.HasVar(QStringLiteral("OperadoraCompetencia_ID")))
        return 0;
    return MVString::ToInteger(app.GetVarText(QStringLiteral("OperadoraCompetencia_ID")));
}

// The parent owns the button. As it takes no focus, a click on it does not by itself move the
// focus out of the field being edited.
QToolButton *BotaoFerramenta(const QString &icon, const QString &hint, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(MVIcons::Icon(icon));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // Enter walks the fields; the buttons are reached by their keys.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TfrmNovaCompetencia::TfrmNovaCompetencia(QWidget *parent)
    : TMVfrmDialog(parent)
{
    setWindowTitle(QStringLiteral("Nova Operadora e Competência"));
    // The Build methods create the fields and tool buttons, so they must run before the
    // connections, the tab order and MostrarDados below, which use those pointers.
    ClientLayout()->addWidget(BuildOperadora());
    ClientLayout()->addSpacing(8);
    ClientLayout()->addWidget(BuildIsencao());
    ClientLayout()->addStretch(1);

    // OK must not accept directly, or the dialog would close on invalid data. After this, accept
    // depends on the result of Confirmar.
    disconnect(BtnOK(), &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnOK(), &QPushButton::clicked, this, [this] {
        if (Confirmar())
            accept();
    });
    connect(FBtnPesquisar, &QToolButton::clicked, this, &TfrmNovaCompetencia::PesquisarOperadora);
    connect(FBtnNuvem, &QToolButton::clicked, this, &TfrmNovaCompetencia::ConsultarNuvem);
    auto *atalho = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(atalho, &QShortcut::activated, this, &TfrmNovaCompetencia::PesquisarOperadora);

    // Each call places its second widget right after its first, so the pairs must stay in chain
    // order. A new field has to be linked in between two of them.
    setTabOrder(FEdRegistroANS, FEdNome);
    setTabOrder(FEdNome, FEdCNPJ);
    setTabOrder(FEdCNPJ, FCbCompetencia);
    setTabOrder(FCbCompetencia, FCbLote);
    setTabOrder(FCbLote, FCkInclusao);
    setTabOrder(FCkInclusao, FCkAlteracao);
    setTabOrder(FCkAlteracao, FCkVinculacao);
    setTabOrder(FCkVinculacao, BtnOK());
    setTabOrder(BtnOK(), BtnCancelar());

    // Both lists must be filled before MostrarDados, which picks the entries by their position in
    // these same lists.
    FCbCompetencia->addItems(TNovaCompetencia::ListaCompetencias());
    FCbLote->addItems(TNovaCompetencia::ListaLotes());
    FNova.Iniciar(CompetenciaAtual(), QDate::currentDate());
    MostrarDados();
    setMinimumWidth(520);
}

// Replaces the search for dialogs already open too, since it is read at each use. An empty
// function brings back the built-in look-up.
void TfrmNovaCompetencia::SetPesquisaOperadora(TPesquisaOperadora pesquisa)
{
    Pesquisa() = std::move(pesquisa);
}

QWidget *TfrmNovaCompetencia::BuildOperadora()
{
    auto *group = new QWidget(this);
    auto *layout = new QGridLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);

    FEdRegistroANS = new QLineEdit(group);
    FEdRegistroANS->setObjectName(QStringLiteral("edRegistroANS"));
    // The positions are optional digits and the blank is a space. Setting "123456" shows
    // "12345-6", and text() returns the dash as well, even for an empty field ("-"). That is why
    // readers of this field strip it before use.
    FEdRegistroANS->setInputMask(QStringLiteral("00000-0; "));
    FEdRegistroANS->setFixedWidth(FEdRegistroANS->fontMetrics().horizontalAdvance(QStringLiteral("000000-00")) + 16);
    FBtnPesquisar = BotaoFerramenta(QStringLiteral("pesquisar"), QStringLiteral("Pesquisar Operadora (F3)"), group);
    FBtnPesquisar->setObjectName(QStringLiteral("btnPesquisarOperadora"));
    FBtnNuvem = BotaoFerramenta(QStringLiteral("nuvem"), QStringLiteral("Buscar a Operadora no MeridovCloud"), group);
    FBtnNuvem->setObjectName(QStringLiteral("btnMeridovCloud"));
    auto *registro = new QHBoxLayout;
    registro->setSpacing(2);
    registro->addWidget(FEdRegistroANS);
    registro->addWidget(FBtnPesquisar);
    registro->addWidget(FBtnNuvem);
    registro->addStretch(1);

    FEdNome = new QLineEdit(group);
    FEdNome->setObjectName(QStringLiteral("edNome"));
    FEdNome->setMaxLength(60);
    FEdCNPJ = new QLineEdit(group);
    FEdCNPJ->setObjectName(QStringLiteral("edCNPJ"));
    FEdCNPJ->setInputMask(QStringLiteral("00.000.000/0000-00; "));
    FEdCNPJ->setFixedWidth(FEdCNPJ->fontMetrics().horizontalAdvance(QStringLiteral("00.000.000/0000-000")) + 16);

    // Row is set when the field shares its line with other widgets; then the whole layout goes
    // into the grid. The label's buddy is still the field itself, so the caption's shortcut key
    // lands there.
    const struct { const char *Caption; QWidget *Field; QLayout *Row; } rows[] = {
        {"&Registro ANS:", FEdRegistroANS, registro},
        {"Ra&zão Social:", FEdNome, nullptr},
        {"CN&PJ:", FEdCNPJ, nullptr},
    };
    int line = 0;
    for (const auto &r : rows) {
        auto *label = new QLabel(QString::fromUtf8(r.Caption), group);
        label->setBuddy(r.Field);
        layout->addWidget(label, line, 0);
        if (r.Row)
            layout->addLayout(r.Row, line, 1);
        else
            layout->addWidget(r.Field, line, 1, Qt::AlignLeft);
        ++line;
    }
    QLabel *lblCompetencia = nullptr;
    QLayout *competencia = BuildCompetencia(group, lblCompetencia);
    // With three rows above, line is 3 here: row 3 stays empty as an 8 pixel gap and the
    // competence goes to row 4.
    layout->setRowMinimumHeight(line, 8);
    ++line;
    layout->addWidget(lblCompetencia, line, 0);
    layout->addLayout(competencia, line, 1);
    FEdNome->setMinimumWidth(FEdNome->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 28);
    layout->setColumnStretch(1, 1);
    return group;
}

// The label is handed back through the reference because it belongs in the caption column of the
// caller's grid, while the returned layout goes in the field column. The layout has no parent
// until the caller adds it.
QLayout *TfrmNovaCompetencia::BuildCompetencia(QWidget *group, QLabel *&lblCompetencia)
{
    auto *layout = new QHBoxLayout;
    lblCompetencia = new QLabel(QStringLiteral("Co&mpetência: "), group);
    FCbCompetencia = new QComboBox(group);
    FCbCompetencia->setObjectName(QStringLiteral("cbCompetencia"));
    FCbCompetencia->setMaxVisibleItems(15);
    lblCompetencia->setBuddy(FCbCompetencia);
    auto *lblLote = new QLabel(QStringLiteral("&Lote:"), group);
    FCbLote = new QComboBox(group);
    FCbLote->setObjectName(QStringLiteral("cbLote"));
    FCbLote->setMaxVisibleItems(15);
    lblLote->setBuddy(FCbLote);
    layout->addWidget(FCbCompetencia);
    layout->addSpacing(16);
    layout->addWidget(lblLote);
    layout->addWidget(FCbLote);
    layout->addStretch(1);
    return layout;
}

QWidget *TfrmNovaCompetencia::BuildIsencao()
{
    auto *group = new QGroupBox(QStringLiteral("Movimentos com Isenção de Ônus"), this);
    auto *layout = new QHBoxLayout(group);
    FCkInclusao = new QCheckBox(QStringLiteral("&Inclusão"), group);
    FCkInclusao->setObjectName(QStringLiteral("ckInclusao"));
    FCkAlteracao = new QCheckBox(QStringLiteral("&Alteração"), group);
    FCkAlteracao->setObjectName(QStringLiteral("ckAlteracao"));
    FCkVinculacao = new QCheckBox(QStringLiteral("&Vinculação"), group);
    FCkVinculacao->setObjectName(QStringLiteral("ckVinculacao"));
    layout->addWidget(FCkInclusao);
    layout->addWidget(FCkAlteracao);
    layout->addWidget(FCkVinculacao);
    layout->addStretch(1);
    return group;
}

// Keeps the digits in their order and drops the mask characters and blanks: "12345-6" gives
// "123456", and "-" gives an empty string.
QString TfrmNovaCompetencia::Digitos(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits += c;
    }
    return digits;
}

void TfrmNovaCompetencia::MostrarDados()
{
    const TNovaCompetenciaDados &dados = FNova.Dados();
    FEdRegistroANS->setText(dados.Operadora_ID);
    FEdNome->setText(dados.Nome);
    FEdCNPJ->setText(dados.CNPJ);
    // A value missing from the list gives index -1, which leaves the combo with no selection;
    // LerDados would then read back an empty text. The lists must keep the order they had when the
    // combos were filled.
    FCbCompetencia->setCurrentIndex(static_cast<int>(TNovaCompetencia::ListaCompetencias().indexOf(dados.Competencia)));
    FCbLote->setCurrentIndex(static_cast<int>(TNovaCompetencia::ListaLotes().indexOf(dados.Lote)));
    FCkInclusao->setChecked(MVString::Trim(dados.IsencaoOnusInclusao) == QLatin1String("S"));
    FCkAlteracao->setChecked(MVString::Trim(dados.IsencaoOnusAlteracao) == QLatin1String("S"));
    FCkVinculacao->setChecked(MVString::Trim(dados.IsencaoOnusVinculacao) == QLatin1String("S"));
}

// Overwrites these fields of FNova in place, without checking them. Anything set in FNova but not
// yet shown is lost here, so changes made there need a MostrarDados before the next call.
void TfrmNovaCompetencia::LerDados()
{
    TNovaCompetenciaDados &dados = FNova.Dados();
    dados.Operadora_ID = Digitos(FEdRegistroANS->text());
    dados.Nome = FEdNome->text();
    dados.CNPJ = Digitos(FEdCNPJ->text());
    dados.Competencia = FCbCompetencia->currentText();
    dados.Lote = FCbLote->currentText();
    dados.IsencaoOnusInclusao = Marcado(FCkInclusao);
    dados.IsencaoOnusAlteracao = Marcado(FCkAlteracao);
    dados.IsencaoOnusVinculacao = Marcado(FCkVinculacao);
}

// Passes just the key through FNova and shows the result. The other widgets are neither read nor
// rewritten, so edits in progress there stay as they are.
void TfrmNovaCompetencia::SairRegistroANS()
{
    FNova.Dados().Operadora_ID = Digitos(FEdRegistroANS->text());
    FNova.SairRegistroANS();
    FEdRegistroANS->setText(FNova.Dados().Operadora_ID);
}

bool TfrmNovaCompetencia::Confirmar()
{
    // OK by its key leaves the field without a focus change.
    SairRegistroANS();
    // Must follow SairRegistroANS, because it reads the key again from the field and has to find
    // the adjusted one.
    LerDados();
    if (!FNova.IsValid()) {
        MVWindows::AlertBox(&FNova.GetAlertList(), QString(), false, MVWindows::AlertBoxDefaultHeader(),
                            QStringLiteral("Informações Inválidas"));
        return false;
    }
    try {
        // The key is assigned only when Salvar returns. If it throws an EMVException, the old
        // value stays, the message is shown and the dialog remains open with the data for another
        // try.
        FNovaCompetencia_ID = FNova.Salvar();
    } catch (const EMVException &e) {
        MVWindows::MessageBox(this, e.message(), QStringLiteral("Atenção"), QMessageBox::Warning);
        return false;
    }
    return true;
}

void TfrmNovaCompetencia::PesquisarOperadora()
{
    // An installed function takes precedence over the built-in look-up. An empty key means no
    // choice, and then neither FNova nor the widgets change.
    const QString chave = Pesquisa() ? Pesquisa()(this) : TPesquisa::Pesquisa_Operadora(this);
    if (chave.isEmpty())
        return;
    // Brings the typed competence, batch and flags into FNova first; otherwise MostrarDados would
    // put older values back over them.
    LerDados();
    FNova.SelecionarOperadora(chave);
    MostrarDados();
}

void TfrmNovaCompetencia::ConsultarNuvem()
{
    LerDados();
    // The dash comes from the mask, so an untouched field reads "-" and becomes empty only once it
    // is removed.
    const QString registro = FEdRegistroANS->text().remove(QLatin1Char('-')).trimmed();
    if (registro.isEmpty()) {
        MVWindows::MessageBox(this,
                              QStringLiteral("Para buscar a operadora no MeridovCloud é necessário informar o Registro ANS"),
                              QStringLiteral("Registro ANS Não Informado"), QMessageBox::Warning);
        return;
    }
    // The old name and CNPJ are cleared before the query, so they cannot be taken for the answer.
    // When the query fails or finds nothing, both fields stay blank while the key remains.
    FNova.Dados().CNPJ.clear();
    FNova.Dados().Nome.clear();
    MostrarDados();
    std::unique_ptr<TMVMemTable> operadora;
    // The function fills operadora and reads registro by reference, so both locals must live until
    // Executar is done with it. A false result ends the query here without a further message.
    const bool respondeu = TMVConsultaNuvem::Executar(
        this, QStringLiteral("Buscando a operadora no MeridovCloud..."),
        [&operadora, &registro](TMVFWAPIServerClient &client) { operadora = TANS_Operadora(client).GetANSOperadora(registro); });
    if (!respondeu)
        return;
    // No table and a table without rows both count as not found.
    if (!operadora || operadora->IsEmpty()) {
        MVWindows::MessageBox(this, QStringLiteral("A operadora informada não foi encontrada no MeridovCloud."),
                              QStringLiteral("Operadora não encontrada"), QMessageBox::Warning);
        return;
    }
    // Takes the first row alone and replaces just these three values. Key and CNPJ are reduced to
    // digits, the form LerDados also stores.
    TNovaCompetenciaDados &dados = FNova.Dados();
    dados.Operadora_ID = Digitos(operadora->Value(0, QStringLiteral("OperadoraID")).toString());
    dados.CNPJ = Digitos(operadora->Value(0, QStringLiteral("CNPJ")).toString());
    dados.Nome = operadora->Value(0, QStringLiteral("RazaoSocial")).toString().trimmed();
    MostrarDados();
}

bool TfrmNovaCompetencia::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FEdRegistroANS && event->type() == QEvent::FocusOut)
        SairRegistroANS();
    return TMVfrmDialog::eventFilter(watched, event);
}

void TfrmNovaCompetencia::showEvent(QShowEvent *event)
{
    TMVfrmDialog::showEvent(event);
    // A show event can come again, for instance after the dialog is hidden and shown. The flag
    // keeps later ones from pulling the focus away from the field in use.
    if (FIniciado)
        return;
    FIniciado = true;
    FEdRegistroANS->setFocus();
    // The mask fills the field with blanks, so the cursor is put on the first position for typing
    // to start there.
    FEdRegistroANS->setCursorPosition(0);
}
