/*
 * Lets the user pick, add or delete the operator and competence to work with. Recarregar reads all
 * rows into FLinhas and refills the filters; AplicarFiltro copies the matching ones into
 * FVisiveis, and MostrarLinhas draws them. Grid row i always stands for FVisiveis[i] once drawn,
 * which is how selecting and deleting find their record. Filling the controls raises the same
 * signals as the user's clicks, so FPreenchendo and signal blockers hold those back until the data
 * is complete.
 */
#include "TQBFWFrmSelOperadoraCompetencia.h"

#include "base/MVWindows.h"
#include "TfrmNovaCompetencia.h"

#include <MVNumeric.h>
#include <MVString.h>
#include <TMVApplication.h>
#include <competencia/TOperadoraCompetenciaDAL.h>
#include <TQBFWAppInfo.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <algorithm>

namespace {

// Caption of the entry that filters nothing. The filter does not compare this text: it looks at
// the entry's data, which is empty.
const QString Todos = QStringLiteral("Todos");

// Column indexes of the grid. Colunas and the values array in MostrarLinhas are filled by
// position, so all three must change together.
enum TColuna { colOperadora, colCompetencia, colLote, colNome, colCNPJ, colCount };

struct TColunaDef
{
    const char *Caption;
    int Chars; // width in characters
};

const TColunaDef Colunas[colCount] = {
    {"Operadora", 9}, {"Competência", 11}, {"Lote", 5}, {"Nome", 50}, {"CNPJ", 18},
};

QString RegistroFormatado(const QString &registro)
{
    return MVString::FormatMask(registro, TFormatMask::fmRegistroANS);
}

QString CompetenciaFormatada(const QString &competencia)
{
    return MVString::FormatMask(competencia, TFormatMask::fmTrimestre);
}

// Combo text of an operator: its masked number between angle brackets, then its name.
QString EntradaOperadora(const TCompetenciaAtual::TLinha &linha)
{
    return QLatin1Char('<') + RegistroFormatado(linha.Operadora_ID) + QStringLiteral("> ") + linha.Nome;
}

} // namespace

// A null novaCompetencia falls back to TfrmNovaCompetencia, so a caller passes a form class only
// to replace the one "Novo" opens.
TQBFWFrmSelOperadoraCompetencia::TQBFWFrmSelOperadoraCompetencia(QWidget *parent,
                                                                   const TMVFormClass &novaCompetencia)
    : TMVfrmDialogWH(parent),
      FNovaCompetencia(novaCompetencia.IsNull() ? TMVFormClass::Of<TfrmNovaCompetencia>() : novaCompetencia)
{
    setWindowTitle(ComPeriodo(QStringLiteral("Selecionar Operadora e %trimestre%")));
    SetTextHeader(ComPeriodo(QStringLiteral("Para adicionar um novo %trimestre%, clique em Novo.<br>")));
    SetTextHeader(ComPeriodo(QStringLiteral("Para excluir um %trimestre%, selecione-o e clique em Excluir.<br>")));
    SetTextHeader(ComPeriodo(QStringLiteral(
        "Para alternar para um %trimestre%, selecione-o e clique em Selecionar, ou dê um duplo clique sobre o mesmo")));
    SetHeaderHeight(60);
    SetImageHeader(QStringLiteral("no-operadora"));

    ClientLayout()->addWidget(BuildFiltro());
    BuildGrid();
    ClientLayout()->addWidget(FGrid, 1);

    // The button's caption agrees in gender with the configured word for the period: "trimestre"
    // gives "&Novo", any other word "&Nova".
    const bool trimestre = MVString::Equals(TQBFWAppInfo().CompetenciaTexto(), QStringLiteral("trimestre"));
    FBtnNova = new QPushButton(trimestre ? QStringLiteral("&Novo") : QStringLiteral("&Nova"), this);
    FBtnNova->setObjectName(QStringLiteral("btnNova"));
    // With autoDefault on, the button would become the dialog's default while focused and answer
    // the Enter key.
    FBtnNova->setAutoDefault(false);
    FBtnExcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    FBtnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    FBtnExcluir->setAutoDefault(false);
    ButtonLayout()->insertWidget(0, FBtnNova);
    ButtonLayout()->insertWidget(1, FBtnExcluir);
    BtnOK()->setText(QStringLiteral("&Selecionar"));
    BtnOK()->setObjectName(QStringLiteral("btnSelecionar"));
    // The base connection would close the dialog without recording the choice; Selecionar accepts
    // only after that has worked.
    disconnect(BtnOK(), &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnOK(), &QPushButton::clicked, this, &TQBFWFrmSelOperadoraCompetencia::Selecionar);
    connect(FBtnNova, &QPushButton::clicked, this, &TQBFWFrmSelOperadoraCompetencia::Nova);
    connect(FBtnExcluir, &QPushButton::clicked, this, &TQBFWFrmSelOperadoraCompetencia::Excluir);

    setTabOrder(FCbOperadora, FGrupoPeriodo->button(static_cast<int>(TPeriodo::Ultimos4)));
    setTabOrder(FGrupoPeriodo->button(static_cast<int>(TPeriodo::Especificar)), FCbTrimestre);
    setTabOrder(FCbTrimestre, FGrid);
    setTabOrder(FGrid, BtnOK());
    setTabOrder(BtnOK(), BtnCancelar());
    setTabOrder(BtnCancelar(), FBtnNova);
    setTabOrder(FBtnNova, FBtnExcluir);

    // Comes after all controls are built, because it ends in AtualizarBotoes, which uses the grid,
    // FBtnExcluir and the OK button.
    Recarregar();
    // Moves from the first row to the application's current competence, when the starting filter
    // shows it.
    FocarCompetencia(CompetenciaAtual());

    // The dialog starts as wide as its columns together, plus 60 pixels for what surrounds them.
    int width = 0;
    for (int c = 0; c < colCount; ++c)
        width += FGrid->columnWidth(c);
    resize(width + 60, 480);
}

QString TQBFWFrmSelOperadoraCompetencia::ComPeriodo(const QString &text)
{
    // replace() changes the string in place, so it works on a copy of the caller's text. All
    // occurrences of the marker are replaced.
    QString result = text;
    return result.replace(QStringLiteral("%trimestre%"), TQBFWAppInfo().CompetenciaTexto());
}

// Gives 0 when the application has no current competence; FocarCompetencia then finds no match and
// takes the first row.
int TQBFWFrmSelOperadoraCompetencia::CompetenciaAtual()
{
    const TMVApplication &app = TMVApplication::GetInstance();
    if (!app.HasVar(QStringLiteral("OperadoraCompetencia_ID")))
        return 0;
    return MVString::ToInteger(app.GetVarText(QStringLiteral("OperadoraCompetencia_ID")));
}

QWidget *TQBFWFrmSelOperadoraCompetencia::BuildFiltro()
{
    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("gbFiltro"));
    auto *layout = new QGridLayout(group);
    layout->setHorizontalSpacing(8);

    auto *lblOperadora = new QLabel(QStringLiteral("&Operadora:"), group);
    FCbOperadora = new QComboBox(group);
    FCbOperadora->setObjectName(QStringLiteral("cbOperadora"));
    FCbOperadora->setMinimumContentsLength(40);
    FCbOperadora->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lblOperadora->setBuddy(FCbOperadora);
    layout->addWidget(lblOperadora, 0, 0);
    layout->addWidget(FCbOperadora, 0, 1, 1, 5);

    FGrupoPeriodo = new QButtonGroup(this);
    const struct { TPeriodo Periodo; const char *Caption; } periodos[] = {
        {TPeriodo::Ultimos4, "Últimos 4"}, {TPeriodo::Ultimos8, "Últimos 8"},
        {TPeriodo::Todos, "Todos"}, {TPeriodo::Especificar, "Especificar"},
    };
    int column = 1;
    for (const auto &p : periodos) {
        auto *radio = new QRadioButton(QString::fromUtf8(p.Caption), group);
        // The button id is the TPeriodo value itself, which lets Periodo() and SetPeriodo convert
        // by a plain cast.
        FGrupoPeriodo->addButton(radio, static_cast<int>(p.Periodo));
        layout->addWidget(radio, 1, column++);
    }
    // Checked before idToggled is connected below; otherwise PeriodoAlterado would run now, while
    // FCbTrimestre does not exist yet.
    FGrupoPeriodo->button(static_cast<int>(TPeriodo::Ultimos4))->setChecked(true);

    auto *lblTrimestre = new QLabel(QStringLiteral("&Trimestre:"), group);
    FCbTrimestre = new QComboBox(group);
    FCbTrimestre->setObjectName(QStringLiteral("cbTrimestre"));
    FCbTrimestre->setMinimumContentsLength(9);
    FCbTrimestre->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lblTrimestre->setBuddy(FCbTrimestre);
    // Matches the period checked above: the combo is enabled only for "Especificar", by
    // PeriodoAlterado.
    FCbTrimestre->setEnabled(false);
    layout->addWidget(lblTrimestre, 2, 0);
    layout->addWidget(FCbTrimestre, 2, 1, 1, 2);
    layout->setColumnStretch(5, 1);

    connect(FCbOperadora, &QComboBox::currentIndexChanged, this, &TQBFWFrmSelOperadoraCompetencia::AplicarFiltro);
    connect(FCbTrimestre, &QComboBox::currentIndexChanged, this, &TQBFWFrmSelOperadoraCompetencia::AplicarFiltro);
    // A change of period raises this signal twice, for the button switched off and for the one
    // switched on. Only the second is acted on, so the filter runs once.
    connect(FGrupoPeriodo, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            PeriodoAlterado();
    });
    return group;
}

void TQBFWFrmSelOperadoraCompetencia::BuildGrid()
{
    FGrid = new QTableWidget(0, colCount, this);
    FGrid->setObjectName(QStringLiteral("grdCompetencias"));
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sorting in the grid would break the match between its rows and FVisiveis, and the wrong
    // record could be selected or deleted.
    FGrid->setSortingEnabled(false);
    FGrid->setAlternatingRowColors(true);
    FGrid->setWordWrap(false);
    FGrid->verticalHeader()->setVisible(false);
    FGrid->verticalHeader()->setDefaultSectionSize(FGrid->fontMetrics().height() + 8);
    FGrid->horizontalHeader()->setSectionsClickable(false);
    FGrid->horizontalHeader()->setStretchLastSection(true);
    const int charWidth = FGrid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int c = 0; c < colCount; ++c) {
        FGrid->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(Colunas[c].Caption)));
        // The width comes from the number of characters in the grid's own font: with a "0" of 7
        // pixels, the 9 characters of "Operadora" give 9 * 7 + 16 = 79 pixels.
        FGrid->setColumnWidth(c, Colunas[c].Chars * charWidth + 16);
    }
    connect(FGrid, &QTableWidget::cellDoubleClicked, this, &TQBFWFrmSelOperadoraCompetencia::Selecionar);
    // Keeps the buttons in step with the current row when the user moves through the grid.
    connect(FGrid, &QTableWidget::currentCellChanged, this, &TQBFWFrmSelOperadoraCompetencia::AtualizarBotoes);
}

void TQBFWFrmSelOperadoraCompetencia::Recarregar()
{
    FLinhas = TCompetenciaAtual().Listar();
    // By operator, and within one operator the newest competence first.
    std::stable_sort(FLinhas.begin(), FLinhas.end(),
                     [](const TCompetenciaAtual::TLinha &a, const TCompetenciaAtual::TLinha &b) {
                         // Only the operator is compared, so the order within one operator is the
                         // one Listar gave, kept by the stable sort. For example B2, A2, B1, A1
                         // becomes A2, A1, B2, B1. A plain sort could mix the competences.
                         return a.Operadora_ID < b.Operadora_ID;
                     });
    // The filters are filled first because AplicarFiltro reads the choices they end up with; the
    // calls their signals make meanwhile are ignored.
    PreencherFiltros();
    AplicarFiltro();
}

void TQBFWFrmSelOperadoraCompetencia::PreencherFiltros()
{
    // Clearing, adding and selecting entries each raise currentIndexChanged. While this is set
    // AplicarFiltro returns at once, so the grid is not redrawn from half-filled combos.
    FPreenchendo = true;
    const QString operadora = FCbOperadora->count() > 0
                                  ? FCbOperadora->currentData().toString()
                                  : (TMVApplication::GetInstance().HasVar(QStringLiteral("Operadora_ID"))
                                         ? TMVApplication::GetInstance().GetVarText(QStringLiteral("Operadora_ID"))
                                         : QString());
    const QString trimestre = FCbTrimestre->currentData().toString();

    FCbOperadora->clear();
    FCbOperadora->addItem(Todos, QString());
    FCbTrimestre->clear();
    FCbTrimestre->addItem(Todos, QString());
    QStringList operadoras;
    QStringList trimestres;
    for (const TCompetenciaAtual::TLinha &linha : FLinhas) {
        // An operator is added once, with the name from its first row. As FLinhas is sorted by
        // operator, the combo comes out in that order too.
        if (!operadoras.contains(linha.Operadora_ID)) {
            operadoras << linha.Operadora_ID;
            FCbOperadora->addItem(EntradaOperadora(linha), linha.Operadora_ID);
        }
        // Competences are listed in the order they first appear in FLinhas, going through one
        // operator after the other.
        if (!trimestres.contains(linha.Competencia)) {
            trimestres << linha.Competencia;
            FCbTrimestre->addItem(CompetenciaFormatada(linha.Competencia), linha.Competencia);
        }
    }
    FCbOperadora->setCurrentIndex(std::max(0, FCbOperadora->findData(operadora)));
    FCbTrimestre->setCurrentIndex(std::max(0, FCbTrimestre->findData(trimestre)));
    FPreenchendo = false;
}

void TQBFWFrmSelOperadoraCompetencia::PeriodoAlterado()
{
    const bool especificar = Periodo() == TPeriodo::Especificar;
    FCbTrimestre->setEnabled(especificar);
    if (especificar) {
        const QSignalBlocker block(FCbTrimestre);
        FCbTrimestre->setCurrentIndex(0);
    }
    AplicarFiltro();
}

void TQBFWFrmSelOperadoraCompetencia::SetPeriodo(TPeriodo periodo)
{
    // Checking the button raises idToggled, and PeriodoAlterado applies the filter from there.
    // Setting the period already checked changes nothing.
    FGrupoPeriodo->button(static_cast<int>(periodo))->setChecked(true);
}

TQBFWFrmSelOperadoraCompetencia::TPeriodo TQBFWFrmSelOperadoraCompetencia::Periodo() const
{
    return static_cast<TPeriodo>(FGrupoPeriodo->checkedId());
}

void TQBFWFrmSelOperadoraCompetencia::AplicarFiltro()
{
    // Covers the calls made by the combos' signals while PreencherFiltros is at work.
    if (FPreenchendo)
        return;
    const QString operadora = FCbOperadora->currentData().toString();
    // The combo keeps its last value while disabled, so it is read only under "Especificar"; an
    // empty text means no restriction.
    const QString trimestre = Periodo() == TPeriodo::Especificar ? FCbTrimestre->currentData().toString() : QString();
    qsizetype limite = -1;
    if (Periodo() == TPeriodo::Ultimos4)
        limite = 4;
    else if (Periodo() == TPeriodo::Ultimos8)
        limite = 8;

    FVisiveis.clear();
    for (const TCompetenciaAtual::TLinha &linha : FLinhas) {
        // The limit counts rows already accepted, not rows looked at. With an operator chosen that
        // has 6 rows, "Últimos 4" skips the other operators' rows, takes its first 4 and stops.
        if (limite >= 0 && FVisiveis.size() >= limite)
            break;
        if (!operadora.isEmpty() && linha.Operadora_ID != operadora)
            continue;
        if (!trimestre.isEmpty() && linha.Competencia != trimestre)
            continue;
        FVisiveis.append(linha);
    }
    MostrarLinhas();
}

void TQBFWFrmSelOperadoraCompetencia::MostrarLinhas()
{
    // The focused competence stays focused when the filter keeps it;
    // otherwise the first row is.
    const int row = FGrid->currentRow();
    // The id must be read before clearContents destroys the items. It is 0 when there is no
    // current row.
    const int anterior = row >= 0 && FGrid->item(row, 0) ? FGrid->item(row, 0)->data(Qt::UserRole).toInt() : 0;
    // Holds back currentCellChanged while the rows are replaced, until the method ends. The
    // buttons are still updated, because SetLinhaAtual calls AtualizarBotoes itself.
    const QSignalBlocker block(FGrid);
    FGrid->clearContents();
    FGrid->setRowCount(static_cast<int>(FVisiveis.size()));
    for (int row = 0; row < FVisiveis.size(); ++row) {
        const TCompetenciaAtual::TLinha &linha = FVisiveis.at(row);
        // The texts follow the order of TColuna, as the loop below uses the position as the
        // column.
        const QString values[colCount] = {
            RegistroFormatado(linha.Operadora_ID), CompetenciaFormatada(linha.Competencia),
            MVNumeric::StrZero(linha.Lote, 2), linha.Nome, MVString::FormatMask(linha.CNPJ, TFormatMask::fmCNPJ),
        };
        for (int c = 0; c < colCount; ++c) {
            auto *item = new QTableWidgetItem(values[c]);
            // The record's id travels with the cells, so the focused record can be found again
            // after the next filter, when its row number may differ.
            item->setData(Qt::UserRole, linha.OperadoraCompetencia_ID);
            FGrid->setItem(row, c, item);
        }
    }
    FocarCompetencia(anterior);
}

void TQBFWFrmSelOperadoraCompetencia::FocarCompetencia(int operadoraCompetenciaId)
{
    // Starting value for an id that is not listed: the first row, or -1 when there are no rows.
    int row = FVisiveis.isEmpty() ? -1 : 0;
    for (int i = 0; i < FVisiveis.size(); ++i) {
        if (FVisiveis.at(i).OperadoraCompetencia_ID == operadoraCompetenciaId) {
            row = i;
            break;
        }
    }
    SetLinhaAtual(row);
}

int TQBFWFrmSelOperadoraCompetencia::LinhaAtual() const
{
    const int row = FGrid->currentRow();
    // Also checked against FVisiveis, which AplicarFiltro replaces before the grid is redrawn, so
    // the grid's row may briefly lie past its end. -1 means no usable row.
    return row >= 0 && row < FVisiveis.size() ? row : -1;
}

// Row numbers outside FVisiveis, such as the -1 passed for an empty list, clear both the current
// cell and the selection.
void TQBFWFrmSelOperadoraCompetencia::SetLinhaAtual(int row)
{
    if (row >= 0 && row < FVisiveis.size()) {
        FGrid->setCurrentCell(row, 0);
        FGrid->selectRow(row);
        FGrid->scrollToItem(FGrid->item(row, 0));
    } else {
        FGrid->setCurrentCell(-1, -1);
        FGrid->clearSelection();
    }
    // Called directly because the grid's signals may be blocked, or the current cell may not have
    // changed although the data did.
    AtualizarBotoes();
}

void TQBFWFrmSelOperadoraCompetencia::AtualizarBotoes()
{
    // Deleting and selecting both need a current row, so the two buttons are enabled and disabled
    // together.
    const bool temLinha = LinhaAtual() >= 0;
    FBtnExcluir->setEnabled(temLinha);
    BtnOK()->setEnabled(temLinha);
}

// Records the current row's competence as the chosen one and returns whether that worked. It does
// not close the dialog; Selecionar does so on true.
bool TQBFWFrmSelOperadoraCompetencia::RegistrarEscolha()
{
    const int row = LinhaAtual();
    if (row < 0) {
        MVWindows::Aviso(this, QStringLiteral("Selecione a Operadora e a competência. com os quais deseja Trabalhar !"));
        return false;
    }
    return TCompetenciaAtual().Selecionar(FVisiveis.at(row).OperadoraCompetencia_ID);
}

void TQBFWFrmSelOperadoraCompetencia::Selecionar()
{
    if (RegistrarEscolha())
        accept();
}

void TQBFWFrmSelOperadoraCompetencia::Excluir()
{
    const int row = LinhaAtual();
    if (row < 0) {
        MVWindows::Aviso(this, QStringLiteral("Não existe nenhum Trimestre/Operadora para Excluir."));
        return;
    }
    // A copy, so the record asked about is the one deleted and compared below, whatever happens to
    // FVisiveis meanwhile.
    const TCompetenciaAtual::TLinha linha = FVisiveis.at(row);
    const QString pergunta = QStringLiteral("Deseja excluir a Operadora / Competência. ? \r\n\r\nNome: ") + linha.Nome
                             + QStringLiteral("\r\nTrimestre: ") + CompetenciaFormatada(linha.Competencia);
    // Deleting takes the competence's movements with it: "Não" is the default.
    if (!MVWindows::Pergunta(this, pergunta, QStringLiteral("Excluir"), QMessageBox::No))
        return;
    TOperadoraCompetenciaDAL().Delete(linha.OperadoraCompetencia_ID);
    // Notes that the competence the application was working with is gone. Deleting another one
    // afterwards does not reset the flag.
    if (linha.OperadoraCompetencia_ID == CompetenciaAtual())
        FExcluiuAtual = true;
    // The deleted id is no longer found, so the focus falls on the first remaining row, or on
    // none.
    Recarregar();
}

void TQBFWFrmSelOperadoraCompetencia::Nova()
{
    // Cancelling the form leaves the list and the focus untouched.
    if (MVWindows::ExecModal(FNovaCompetencia.Create(this)) != MVWindows::mrOK)
        return;
    // Drops the current row so that the reload does not return to the previously focused
    // competence; the first row is focused afterwards.
    FGrid->setCurrentCell(-1, -1);
    Recarregar();
    SetLinhaAtual(FVisiveis.isEmpty() ? -1 : 0);
}

bool TQBFWFrmSelOperadoraCompetencia::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FGrid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            RegistrarEscolha();
            // The key is consumed here, so it does not go on to the dialog's default button: the
            // choice is recorded and the dialog stays open.
            return true;
        }
    }
    return TMVfrmDialogWH::eventFilter(watched, event);
}

void TQBFWFrmSelOperadoraCompetencia::showEvent(QShowEvent *event)
{
    TMVfrmDialogWH::showEvent(event);
    // The grid gets the focus on the first show only; later shows leave it where it was.
    if (FFocouAoMostrar)
        return;
    FFocouAoMostrar = true;
    FGrid->setFocus();
}
