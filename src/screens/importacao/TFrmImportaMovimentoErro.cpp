/*
 * Shows the errors of an XML movement import in a grid, with the full text of the current row in a
 * read-only box below, and can print the list. Mostrar builds the window and runs it modally.
 * After the constructor has wired it up, each change of row reaches MostrarLinhaAtual through the
 * grid's selection model. Grid, text box and report all draw on the one FModel.
 */
#include "TFrmImportaMovimentoErro.h"

#include "TMovimentoXMLErroModel.h"
#include "base/MVIcons.h"
#include "base/MVWindows.h"
#include "relatorio/TLUMOReportPreview.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmImportaMovimentoErro::TFrmImportaMovimentoErro(const TMovimentoXMLErros &erros, QWidget *parent)
    : TMVfrmForm(parent)
{
    setObjectName(QStringLiteral("FrmImportaMovimentoErro"));
    setWindowTitle(QStringLiteral("Importar Movimento Erro"));
    SetKeyEnter(false);

    auto *root = new QVBoxLayout(this);
    // The dialog is the model's parent, so the model stays alive for the grid and for the print
    // lambda that dereferences it.
    FModel = new TMovimentoXMLErroModel(erros, this);
    FGrid = new QTableView(this);
    FGrid->setObjectName(QStringLiteral("grdErros"));
    FGrid->setModel(FModel);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With no wrapping and a fixed row height, a long error does not fit in the grid; the box
    // below is where it can be read whole.
    FGrid->setWordWrap(false);
    FGrid->verticalHeader()->hide();
    FGrid->verticalHeader()->setDefaultSectionSize(20);
    FGrid->horizontalHeader()->setStretchLastSection(true);
    // Wide enough for the longest value each column can hold.
    const QFontMetrics medida(FGrid->font());
    // Slack in pixels added to each measured text: a sample 60 pixels wide gives a column of 76.
    const int margem = 16;
    FGrid->setColumnWidth(TMovimentoXMLErroModel::ColIcone, 28);
    FGrid->setColumnWidth(TMovimentoXMLErroModel::ColMovimento,
                          medida.horizontalAdvance(QStringLiteral("Vinculação")) + margem);
    FGrid->setColumnWidth(TMovimentoXMLErroModel::ColCNPJCPF,
                          medida.horizontalAdvance(QStringLiteral("00.000.000/0000-00")) + margem);
    FGrid->setColumnWidth(TMovimentoXMLErroModel::ColCNES, medida.horizontalAdvance(QStringLiteral("0000000")) + margem);
    root->addWidget(FGrid, 1);

    FMemoErro = new QPlainTextEdit(this);
    FMemoErro->setObjectName(QStringLiteral("memErro"));
    FMemoErro->setReadOnly(true);
    FMemoErro->setMaximumHeight(110);
    auto *rotulo = new QLabel(QStringLiteral("Erro:"), this);
    rotulo->setBuddy(FMemoErro);
    root->addWidget(rotulo);
    root->addWidget(FMemoErro);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    FBtnImprimir = new QPushButton(MVIcons::Icon(QStringLiteral("imprimir")), QStringLiteral("&Imprimir"), this);
    FBtnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    FBtnFechar = new QPushButton(MVIcons::Icon(QStringLiteral("fechar")), QStringLiteral("&Fechar"), this);
    FBtnFechar->setObjectName(QStringLiteral("btnFechar"));
    FBtnFechar->setDefault(true);
    botoes->addWidget(FBtnImprimir);
    botoes->addWidget(FBtnFechar);
    root->addLayout(botoes);

    connect(FBtnImprimir, &QPushButton::clicked, this, [this] {
        // Built at each click from the model, not the grid, so the selected row and the column
        // widths on screen do not affect the report.
        const TMVRelatorio relatorio =
            TLUMOReportPreview::RelatorioDoModelo(*FModel, TituloRelatorio(), {0.7, 1.3, 2.0, 1.2, 6.0});
        TLUMOReportPreview::ReportPreview(relatorio, QStringLiteral("Erro_Import_XML"), this);
    });
    connect(FBtnFechar, &QPushButton::clicked, this, &QDialog::accept);
    // Must come after setModel, which gives the grid a new selection model, and before
    // selectRow(0), whose signal fills the box with the first error. With an empty list no row is
    // selected and the box stays empty.
    connect(FGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrmImportaMovimentoErro::MostrarLinhaAtual);
    if (FModel->rowCount() > 0)
        FGrid->selectRow(0);
    resize(820, 520);
}

// The new window is handed straight to ExecModal; no pointer to it is kept here.
void TFrmImportaMovimentoErro::Mostrar(QWidget *parent, const TMovimentoXMLErros &erros)
{
    MVWindows::ExecModal(new TFrmImportaMovimentoErro(erros, parent));
}

void TFrmImportaMovimentoErro::MostrarLinhaAtual()
{
    // The index is invalid when no row is current, and the box is then cleared. Otherwise Windows
    // line ends are reduced, so "A\r\nB" is shown from "A\nB".
    const QModelIndex atual = FGrid->currentIndex();
    FMemoErro->setPlainText(atual.isValid()
                                ? FModel->Erro(atual.row()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                : QString());
}
