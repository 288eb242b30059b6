/*
 * Shows a TGerenciarVinculoBase model in a grid, with a master tick box above it. The tick state
 * lives in the model: a click on the master box or a press of Space writes there, and the model's
 * dataChanged and modelReset signals then bring the master box up to date. The grid has no edit
 * triggers, so no cell editor opens.
 */
#include "TFrameVinculoPlanos.h"

#include <prestador/TGerenciarVinculoBase.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

// The model must not be null, since its signals are connected and its rows counted right here. It
// is not reparented, so its owner has to keep it alive as long as the frame uses it.
TFrameVinculoPlanos::TFrameVinculoPlanos(TGerenciarVinculoBase *vinculos, QWidget *parent)
    : QWidget(parent), FVinculos(vinculos)
{
    auto *layout = new QVBoxLayout(this);
    FLblAviso = new QLabel(this);
    FLblAviso->setObjectName(QStringLiteral("lblAvisoVinculacao"));
    FLblAviso->setWordWrap(true);
    FLblAviso->setFrameShape(QFrame::StyledPanel);
    FLblAviso->setMargin(6);
    FLblAviso->hide();

    FGrade = new QTableView(this);
    FGrade->setObjectName(QStringLiteral("grdPlanos"));
    FGrade->setModel(vinculos);
    FGrade->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrade->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrade->setEditTriggers(QAbstractItemView::NoEditTriggers); // the tick box toggles by itself
    FGrade->verticalHeader()->hide();
    FGrade->verticalHeader()->setDefaultSectionSize(FGrade->fontMetrics().height() + 8);
    FGrade->setAlternatingRowColors(true);
    FGrade->setTabKeyNavigation(false);
    const int charWidth = FGrade->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Widths come in characters and become pixels: a width of 10 with digits 8 pixels wide gives
    // 10 * 8 + 12 = 92.
    for (int column = 0; column < TGerenciarVinculoBase::ColumnCount; ++column) {
        FGrade->setColumnHidden(column, !TGerenciarVinculoBase::ColumnVisible(column));
        FGrade->setColumnWidth(column, TGerenciarVinculoBase::ColumnWidth(column) * charWidth + 12);
    }
    // Has to follow the loop, which gave this column a width counted in characters.
    FGrade->setColumnWidth(TGerenciarVinculoBase::colMarcado, 32);
    FGrade->horizontalHeader()->setStretchLastSection(true);

    FCkTodos = new QCheckBox(QStringLiteral("(Todos)"), this);
    FCkTodos->setObjectName(QStringLiteral("ckTodos"));

    layout->addWidget(FLblAviso);
    layout->addWidget(FCkTodos);
    layout->addWidget(FGrade, 1);

    // Clicking "(Todos)" is the user's choice; the box then follows the
    // plans (ticked exactly when every plan is).
    connect(FCkTodos, &QCheckBox::clicked, this, [this](bool checked) {
        // The clicked signal comes from the user and not from setChecked, so AtualizarTodos can
        // change the box without ticking or clearing plans.
        if (checked)
            FVinculos->MarcarTodos();
        else
            FVinculos->DesmarcarTodos();
    });
    connect(vinculos, &QAbstractItemModel::dataChanged, this, &TFrameVinculoPlanos::AtualizarTodos);
    // A reset leaves the view without a current cell. The first row is made current again so that
    // Space has a plan to act on.
    connect(vinculos, &QAbstractItemModel::modelReset, this, [this] {
        AtualizarTodos();
        if (FVinculos->rowCount() > 0)
            FGrade->setCurrentIndex(FVinculos->index(0, TGerenciarVinculoBase::colMarcado));
    });
    // The model may have been filled before the frame existed, in which case no signal arrives for
    // the rows already there.
    AtualizarTodos();
    if (vinculos->rowCount() > 0)
        FGrade->setCurrentIndex(vinculos->index(0, TGerenciarVinculoBase::colMarcado));
    FGrade->installEventFilter(this);
}

bool TFrameVinculoPlanos::eventFilter(QObject *watched, QEvent *event)
{
    // Space ticks the current plan whichever of its cells is current.
    if (watched == FGrade && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QModelIndex atual = FGrade->currentIndex();
        // Space with a modifier, or with no current row as in an empty grid, goes on to the view's
        // own handling.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && atual.isValid()) {
            const QModelIndex marcado = FVinculos->index(atual.row(), TGerenciarVinculoBase::colMarcado);
            const bool estava = FVinculos->data(marcado, Qt::CheckStateRole).toInt() == Qt::Checked;
            FVinculos->setData(marcado, estava ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            // Consuming the key matters on the tick cell itself: the view would hand Space to its
            // delegate, which would toggle the plan a second time.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// An empty text hides the notice, which then takes no room in the layout.
void TFrameVinculoPlanos::SetAviso(const QString &texto)
{
    FLblAviso->setText(texto);
    FLblAviso->setVisible(!texto.isEmpty());
}

void TFrameVinculoPlanos::AtualizarTodos()
{
    const int total = FVinculos->rowCount();
    // Without the total > 0 test an empty list would compare 0 == 0 and show the box ticked. With
    // 12 plans, 12 marked tick it and 11 clear it.
    FCkTodos->setChecked(total > 0 && FVinculos->QuantidadeDeMarcados() == total);
}
