/*
 * Edits one plan using FPlano as the working copy, FLido as the row last read or saved, and FNovo
 * to tell a new plan from a stored one. The constructor loads the plan, builds the two tabs and
 * fills the fields. Confirmar reads the fields back into FPlano, validates it, saves a copy and,
 * on success, makes that copy the new state. Meanwhile AoMudarTipo and eventFilter keep the code
 * field in line with the chosen type, whose rules come from TPlanoCadastro.
 */
#include "TfrmPlano.h"

#include <EMVException.h>
#include <EMVRegistroAlterado.h>
#include <MVString.h>
#include <TMVApplication.h>
#include <base/MVWindows.h>
#include <lista/TMVListaModel.h>
#include <plano/TPlanoCadastro.h>
#include <plano/TPlanoDAL.h>
#include <plano/TPlanoLista.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Gives a tick the "S" or "N" text kept in the plan; MostrarDados converts back with
// MVString::ToBoolean.
QString Marcado(const QCheckBox *check)
{
    return check->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

TfrmPlano::TfrmPlano(int planoId, QWidget *parent)
    : TMVfrmDialog(parent)
{
    setWindowTitle(QStringLiteral("Plano"));
    FNovo = planoId == 0;
    if (FNovo)
        TPlanoCadastro::Novo(FPlano);
    else if (!TPlanoDAL().Find(FPlano, planoId))
        FPlano.SetPlano_ID(planoId); // deleted by another user since the list showed it: saving says so
    // Copied before the fields can alter FPlano. For a new plan this copy is not used, as
    // Confirmar then passes a null pointer to Salvar.
    FLido = FPlano;

    FAbas = new QTabWidget(this);
    // The tabs come after the plan is loaded, because the providers query is built from its key,
    // and before MostrarDados, which needs their fields.
    FAbas->addTab(CriarAbaPlano(), QStringLiteral("Plano"));
    FAbas->addTab(CriarAbaPrestadores(), QStringLiteral("Prestadores Vinculados"));
    ClientLayout()->addWidget(FAbas);

    disconnect(BtnOK(), &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnOK(), &QPushButton::clicked, this, [this] {
        if (Confirmar())
            accept();
    });
    MostrarDados();
    resize(560, 400);
}

QWidget *TfrmPlano::CriarAbaPlano()
{
    auto *pagina = new QWidget(this);
    auto *layout = new QVBoxLayout(pagina);

    auto *grupoPlano = new QGroupBox(QStringLiteral("Plano "), pagina);
    auto *form = new QFormLayout(grupoPlano);
    FCbTipo = new QComboBox(grupoPlano);
    FCbTipo->setObjectName(QStringLiteral("cbTipoPlano"));
    FCbTipo->addItems({QStringLiteral("RPS"), QStringLiteral("SCPA")});
    FEdCodigo = new QLineEdit(grupoPlano);
    FEdCodigo->setObjectName(QStringLiteral("edCodigoPlano"));
    FCkInativo = new QCheckBox(QStringLiteral("Inativo"), grupoPlano);
    FEdNome = new QLineEdit(grupoPlano);
    FEdNome->setObjectName(QStringLiteral("edNome"));
    FEdNome->setMaxLength(60);
    form->addRow(QStringLiteral("&Tipo do Plano"), FCbTipo);
    form->addRow(QStringLiteral("Número/&Código Plano"), FEdCodigo);
    form->addRow(QString(), FCkInativo);
    form->addRow(QStringLiteral("&Nome Comercial"), FEdNome);
    layout->addWidget(grupoPlano);

    auto *grupoSegmentacao = new QGroupBox(QStringLiteral("Segmentação "), pagina);
    auto *segmentacao = new QHBoxLayout(grupoSegmentacao);
    FCkHospitalar = new QCheckBox(QStringLiteral("&Hospitalar"), grupoSegmentacao);
    FCkAmbulatorial = new QCheckBox(QStringLiteral("&Ambulatorial"), grupoSegmentacao);
    FCkOdontologico = new QCheckBox(QStringLiteral("O&dontológico"), grupoSegmentacao);
    segmentacao->addWidget(FCkHospitalar);
    segmentacao->addWidget(FCkAmbulatorial);
    segmentacao->addWidget(FCkOdontologico);
    segmentacao->addStretch(1);
    layout->addWidget(grupoSegmentacao);

    FCkSemBeneficiario = new QCheckBox(QStringLiteral("&Sem Beneficiários"), pagina);
    layout->addWidget(FCkSemBeneficiario);
    layout->addStretch(1);

    // Connected last on purpose: the first item added to an empty combo box becomes current and
    // emits this signal, and AoMudarTipo would then use FEdCodigo before it was created.
    connect(FCbTipo, &QComboBox::currentIndexChanged, this, &TfrmPlano::AoMudarTipo);
    return pagina;
}

QWidget *TfrmPlano::CriarAbaPrestadores()
{
    auto *pagina = new QWidget(this);
    auto *layout = new QVBoxLayout(pagina);
    FPrestadores = new TMVListaModel(TPlanoLista::PrestadoresVinculados(FPlano.Plano_ID()), QSqlDatabase(), this);
    FGradePrestadores = new QTableView(pagina);
    FGradePrestadores->setObjectName(QStringLiteral("gradePrestadores"));
    FGradePrestadores->setModel(FPrestadores);
    FGradePrestadores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGradePrestadores->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGradePrestadores->verticalHeader()->setVisible(false);
    FGradePrestadores->horizontalHeader()->setStretchLastSection(true);
    const int caractere = FGradePrestadores->fontMetrics().averageCharWidth();
    // Largura counts characters: with an average character of 7 pixels, a column of 40 gets 40 * 7
    // + 12 = 292 pixels, the 12 being extra room.
    for (int i = 0; i < FPrestadores->columnCount(); ++i)
        FGradePrestadores->setColumnWidth(i, FPrestadores->Consulta().Colunas.at(i).Largura * caractere + 12);
    layout->addWidget(FGradePrestadores);
    // A new plan has not been stored yet, so there are no linked providers to read and the list is
    // left unopened.
    if (!FNovo)
        FPrestadores->Abrir();
    return pagina;
}

void TfrmPlano::MostrarDados()
{
    // The match ignores case, so "rps " is trimmed and finds "RPS". An unknown or empty type gives
    // -1, which leaves the combo box with nothing selected.
    const int tipo = FCbTipo->findText(FPlano.TipoPlano_ID().trimmed(), Qt::MatchFixedString);
    {
        // Keeps this selection from calling AoMudarTipo, which is meant for changes made by the
        // user; the length limit is set from the loaded plan just below.
        const QSignalBlocker bloqueio(FCbTipo);
        FCbTipo->setCurrentIndex(tipo);
    }
    // The limit goes before the text because setText cuts to the limit in force: with 10 still set
    // from "RPS", a "SCPA" code of 15 characters would lose its last 5.
    FEdCodigo->setMaxLength(TPlanoCadastro::TamanhoMaximoCodigo(FPlano.TipoPlano_ID()));
    FEdCodigo->setText(FPlano.CodigoPlano());
    FEdNome->setText(FPlano.Nome());
    FCkInativo->setChecked(MVString::ToBoolean(FPlano.Inativo()));
    FCkHospitalar->setChecked(MVString::ToBoolean(FPlano.Hospitalar()));
    FCkAmbulatorial->setChecked(MVString::ToBoolean(FPlano.Ambulatorial()));
    FCkOdontologico->setChecked(MVString::ToBoolean(FPlano.Odontologico()));
    FCkSemBeneficiario->setChecked(MVString::ToBoolean(FPlano.SemBeneficiario()));
}

// Overwrites the working copy with what is on screen, without checks; Confirmar validates
// afterwards. FLido is left alone, so it still describes the row as it was read. With no type
// selected, the type becomes an empty text.
void TfrmPlano::LerDados()
{
    FPlano.SetTipoPlano_ID(FCbTipo->currentText());
    FPlano.SetCodigoPlano(FEdCodigo->text().trimmed());
    FPlano.SetNome(FEdNome->text().trimmed());
    FPlano.SetInativo(Marcado(FCkInativo));
    FPlano.SetHospitalar(Marcado(FCkHospitalar));
    FPlano.SetAmbulatorial(Marcado(FCkAmbulatorial));
    FPlano.SetOdontologico(Marcado(FCkOdontologico));
    FPlano.SetSemBeneficiario(Marcado(FCkSemBeneficiario));
}

void TfrmPlano::AoMudarTipo()
{
    const QString tipo = FCbTipo->currentText();
    // The code is cut only once the user can see the dialog.
    if (FMostrado)
        FEdCodigo->setText(TPlanoCadastro::AjustarCodigo(tipo, FEdCodigo->text()));
    // Set after the text was adjusted, since setMaxLength also cuts a text that is too long; this
    // way AjustarCodigo receives the whole code and decides what remains of it.
    FEdCodigo->setMaxLength(TPlanoCadastro::TamanhoMaximoCodigo(tipo));
}

bool TfrmPlano::Confirmar()
{
    LerDados();
    const QString operadora = TMVApplication::GetInstance().GetVarText(QStringLiteral("Operadora_ID"));
    TPlanoCadastro cadastro;
    // A refusal comes in two forms: a list of alerts or, when that list is empty, a single message
    // with its own title.
    if (!cadastro.Validar(FPlano, FNovo, operadora)) {
        if (cadastro.GetAlertList().Count() > 0)
            MVWindows::AlertBoxOperadora(&cadastro.GetAlertList());
        else
            MVWindows::MessageBox(this, cadastro.Mensagem().Texto, cadastro.Mensagem().Titulo, QMessageBox::Warning);
        return false;
    }
    // Salvar works on a copy, so whatever it changes there before throwing does not reach FPlano
    // or FLido, and OK can be pressed again from the same state.
    TPlanoModel gravado = FPlano;
    try {
        // The null pointer stands for a plan with no earlier row; otherwise FLido goes along as
        // the row to compare with.
        cadastro.Salvar(gravado, FNovo ? nullptr : &FLido, operadora);
    } catch (const EMVRegistroAlterado &e) {
        // The typed values stay on screen: the user may note them before
        // reopening the plan.
        MVWindows::Aviso(this, e.message());
        return false;
    } catch (const EMVException &e) {
        MVWindows::ErroSalvarDados(this, e.message());
        return false;
    }
    // All three change together, so another Confirmar on this dialog updates the plan just stored,
    // compared with its latest values, instead of adding it a second time.
    FPlano = gravado;
    FLido = gravado;
    FNovo = false;
    return true;
}

// The base class installs the form as a filter on the whole application, which is why the keys of
// FEdCodigo arrive here without a filter on the field itself. They come before the field handles
// them, so returning true drops the key.
bool TfrmPlano::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FEdCodigo && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString texto = key->text();
        const bool comando = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        // Shortcuts such as Ctrl+V and keys without a printable character, such as Backspace, go
        // through. With "RPS" chosen, "7" is let in and "A" is dropped.
        if (!comando && texto.size() == 1 && texto.at(0).isPrint()
            && !TPlanoCadastro::AceitaCaractere(FCbTipo->currentText(), texto.at(0)))
            return true; // a letter in an RPS number: ignored
    }
    // Renews the limit for the current type when the field is entered; the event itself is not
    // consumed.
    if (watched == FEdCodigo && event->type() == QEvent::FocusIn)
        FEdCodigo->setMaxLength(TPlanoCadastro::TamanhoMaximoCodigo(FCbTipo->currentText()));
    // What was not dropped must go on to the base filter, where Enter and the arrow keys move the
    // focus.
    return TMVfrmDialog::eventFilter(watched, event);
}

void TfrmPlano::showEvent(QShowEvent *event)
{
    TMVfrmDialog::showEvent(event);
    if (FMostrado)
        return;
    // From here on AoMudarTipo may cut the code. The early return above makes this happen once, so
    // showing the window again keeps the tab and field in use.
    FMostrado = true;
    FAbas->setCurrentIndex(0);
    FCbTipo->setFocus();
}
