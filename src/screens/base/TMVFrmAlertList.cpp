/*
 * Lists errors and warnings and lets the user go on only when none of them is an error. The
 * constructor gathers the alerts into FAlertList, and the counts, the buttons, the grid and both
 * reports read from there. ReportHtml and Imprimir build their output separately: one returns an
 * HTML page, the other fills a TMVRelatorio for the preview window.
 */
#include "TMVFrmAlertList.h"

#include "MVIcons.h"
#include "relatorio/TLUMOReportPreview.h"

#include <MVFormat.h>

#include <TMVApplication.h>

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
constexpr int RowHeight = 36;
// Positions in the grid. They hold even when the code column is not shown, because that column is
// hidden and not left out.
constexpr int ColIcon = 0;
constexpr int ColCodigo = 1;
constexpr int ColDescricao = 2;
} // namespace

TMVFrmAlertList::TMVFrmAlertList(const TMVAlertList *alertList, bool showErrorCode, const QString &headerText,
                                 const QString &caption, const QString &reportTitle, QWidget *parent)
    : TMVfrmForm(parent), FReportTitle(reportTitle)
{
    // A null list is accepted and leaves the form without rows.
    if (alertList)
        FAlertList.AddAlertList(alertList);
    setWindowTitle(caption);
    setWindowIcon(MVIcons::Icon(QStringLiteral("erro")));

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(12, 12, 12, 8);

    auto *top = new QHBoxLayout;
    auto *stop = new QLabel(this);
    stop->setPixmap(MVIcons::Pixmap(QStringLiteral("parar"), 32));
    stop->setFixedSize(32, 32);
    auto *header = new QLabel(headerText, this);
    header->setObjectName(QStringLiteral("lblHeader"));
    header->setWordWrap(true);
    top->addWidget(stop, 0, Qt::AlignTop);
    top->addWidget(header, 1);
    root->addLayout(top);

    // Has to come after the alerts are gathered, because the grid takes its row count from them,
    // and before FGrid is put in the layout, because it is created there.
    BuildGrid(showErrorCode);
    root->addWidget(FGrid, 1);

    auto *bottom = new QHBoxLayout;
    const QString countPattern = QStringLiteral("###,###0");
    FLblErros = new QLabel(QStringLiteral("Erros: ")
                               + MVFormat::FormatFloat(countPattern, FAlertList.GetErrorsCount()), this);
    FLblErros->setObjectName(QStringLiteral("lblErros"));
    FLblAvisos = new QLabel(QStringLiteral("Avisos: ")
                                + MVFormat::FormatFloat(countPattern, FAlertList.GetWarningsCount()), this);
    FLblAvisos->setObjectName(QStringLiteral("lblAvisos"));
    FBtnImprimir = new QPushButton(MVIcons::Icon(QStringLiteral("imprimir")), QStringLiteral("Imprimir"), this);
    FBtnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    FBtnOK = new QPushButton(QStringLiteral("OK"), this);
    FBtnOK->setObjectName(QStringLiteral("btnOK"));
    FBtnOK->setToolTip(QStringLiteral("Continuar"));
    FBtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    FBtnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    bottom->addWidget(FLblErros);
    bottom->addSpacing(16);
    bottom->addWidget(FLblAvisos);
    bottom->addStretch(1);
    bottom->addWidget(FBtnImprimir);
    bottom->addWidget(FBtnOK);
    bottom->addWidget(FBtnCancelar);
    root->addLayout(bottom);

    // With no alerts there is nothing to print.
    FBtnImprimir->setEnabled(FAlertList.Count() > 0);
    // One error is enough to block OK; warnings alone do not.
    FBtnOK->setEnabled(!FAlertList.HasError());
    // Enter goes to whichever button fits the list: with three warnings and no error it accepts,
    // with one error it cancels.
    FBtnOK->setDefault(FBtnOK->isEnabled());
    FBtnCancelar->setDefault(!FBtnOK->isEnabled());

    // The caller learns the answer from the dialog's result: accepted to continue, rejected to
    // stop.
    connect(FBtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(FBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(FBtnImprimir, &QPushButton::clicked, this, &TMVFrmAlertList::Imprimir);

    setFixedSize(720, 460);
}

void TMVFrmAlertList::BuildGrid(bool showErrorCode)
{
    // Created with its final number of rows, which the loop below then fills one by one.
    FGrid = new QTableWidget(FAlertList.Count(), 3, this);
    FGrid->setObjectName(QStringLiteral("grdAlertas"));
    FGrid->setHorizontalHeaderLabels({QString(), QStringLiteral("Código Erro"), QStringLiteral("Descrição")});
    FGrid->verticalHeader()->hide();
    // All rows get the same height and do not grow with the text, so a long description may not
    // fit. Its tooltip carries the whole of it.
    FGrid->verticalHeader()->setDefaultSectionSize(RowHeight);
    FGrid->horizontalHeader()->setVisible(showErrorCode);
    // The description takes what is left. Of the 720 pixels of the form, 24 are margins, 28 go to
    // the icon and 90 to the code, which leaves about 578, or 668 with the code hidden.
    FGrid->horizontalHeader()->setStretchLastSection(true);
    // Imprimir reads this hidden state later to decide whether the code is printed, so it must
    // keep reflecting showErrorCode.
    FGrid->setColumnHidden(ColCodigo, !showErrorCode);
    FGrid->setColumnWidth(ColIcon, 28);
    FGrid->setColumnWidth(ColCodigo, 90);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FGrid->setShowGrid(false);
    FGrid->setWordWrap(true);
    // Stands in for the grid turned off above: a line under each row and none between columns.
    // Taking the colour from the palette makes it follow the theme.
    FGrid->setStyleSheet(QStringLiteral("QTableWidget::item { border-bottom: 1px solid palette(midlight); }"));
    FGrid->setIconSize(QSize(16, 16));

    // Loaded once and shared by all the rows.
    const QIcon errorIcon = MVIcons::Icon(QStringLiteral("erro"));
    const QIcon warningIcon = MVIcons::Icon(QStringLiteral("aviso"));
    for (int row = 0; row < FAlertList.Count(); ++row) {
        const TMVAlert &alert = FAlertList.at(row);
        auto *icon = new QTableWidgetItem(alert.isError() ? errorIcon : warningIcon, QString());
        // The icon cell has no text, so the tooltip is what names the kind of alert.
        icon->setToolTip(alert.isError() ? QStringLiteral("Erro") : QStringLiteral("Aviso"));
        // setItem hands the cell over to the table, which deletes it.
        FGrid->setItem(row, ColIcon, icon);
        // Filled even when the column is hidden, which keeps the loop the same in both cases.
        FGrid->setItem(row, ColCodigo, new QTableWidgetItem(alert.AlertID));
        auto *text = new QTableWidgetItem(alert.Text);
        text->setToolTip(alert.Text);
        FGrid->setItem(row, ColDescricao, text);
    }
}

// Builds the page from top to bottom: heading, one table row for each alert, totals. Product name,
// version, title and alert texts are escaped, so a "<" in them shows as a character and does not
// start a tag.
QString TMVFrmAlertList::ReportHtml() const
{
    const QString countPattern = QStringLiteral("###,###,###,##0");
    QString html = QStringLiteral("<html><body>");
    // The cell opened here stays open, so that the optional report title can follow as one more
    // line; the piece with the date closes it.
    html += QStringLiteral("<table width='100%'><tr><td><b>%1</b><br>Erros e Avisos<br>Versão Aplicativo: %2")
                .arg(TMVApplication::GetInstance().ProductName().toHtmlEscaped(),
                     QApplication::applicationVersion().toHtmlEscaped());
    if (!FReportTitle.isEmpty())
        html += QStringLiteral("<br>") + FReportTitle.toHtmlEscaped();
    // Read once, so that the date and the time belong to the same moment even around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    html += QStringLiteral("</td><td align='right'>%1 %2</td></tr></table><hr>")
                .arg(MVFormat::FormatDate(now.date()), MVFormat::FormatTime(now.time()));
    html += QStringLiteral("<table width='100%' cellspacing='0' cellpadding='3'>"
                           "<tr><th align='left' width='60'>Tipo</th><th align='left'>Descrição do Erro</th></tr>");
    for (const TMVAlert &alert : FAlertList.GetAlertList()) {
        // The text is escaped before the breaks go in, or the "<br>" tags would be escaped too.
        // "\r\n" goes before "\n", or a stray "\r" would stay behind: "a<b\r\nc" becomes
        // "a&lt;b<br>c". Passing both values to one arg call keeps a "%2" inside an alert from
        // being taken for a placeholder.
        html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                    .arg(alert.isError() ? QStringLiteral("Erro") : QStringLiteral("Aviso"),
                         alert.Text.toHtmlEscaped().replace(QStringLiteral("\r\n"), QStringLiteral("<br>"))
                             .replace(QLatin1Char('\n'), QStringLiteral("<br>")));
    }
    html += QStringLiteral("</table><hr>");
    html += QStringLiteral("<p>Total Erro(s): %1<br>Total Aviso(s): %2</p>")
                .arg(MVFormat::FormatFloat(countPattern, FAlertList.GetErrorsCount()),
                     MVFormat::FormatFloat(countPattern, FAlertList.GetWarningsCount()));
    html += QStringLiteral("</body></html>");
    return html;
}

void TMVFrmAlertList::Imprimir()
{
    // Filled straight from FAlertList and not from the grid's cells, so a selection in the grid
    // does not limit what is printed.
    TMVRelatorio relatorio;
    // With a report title of "Notas" this gives "Erros e Avisos - Notas"; without one, the first
    // part stands alone.
    relatorio.Titulo = FReportTitle.isEmpty() ? QStringLiteral("Erros e Avisos")
                                              : QStringLiteral("Erros e Avisos - ") + FReportTitle;
    relatorio.NomeRelatorio = QStringLiteral("Visualizar Relatório");
    relatorio.Cabecalho = TLUMOReportPreview::CabecalhoAtual();
    relatorio.AdicionarColuna(QStringLiteral("Tipo"), 1.0);
    // The constructor's showErrorCode is not kept, so the grid is asked instead.
    const bool comCodigo = !FGrid->isColumnHidden(ColCodigo);
    if (comCodigo)
        relatorio.AdicionarColuna(QStringLiteral("Código Erro"), 1.2);
    relatorio.AdicionarColuna(QStringLiteral("Descrição do Erro"), 8.0);
    for (const TMVAlert &alert : FAlertList.GetAlertList()) {
        // The values go in the order in which the columns were added: type, code if shown,
        // description. Both places test comCodigo, so a row has three values for three columns or
        // two for two.
        QStringList valores{alert.isError() ? QStringLiteral("Erro") : QStringLiteral("Aviso")};
        if (comCodigo)
            valores << alert.AlertID;
        // simplified turns line breaks and runs of spaces into one space, so "a\r\n  b" prints as
        // "a b". ReportHtml keeps the breaks instead.
        valores << alert.Text.simplified();
        relatorio.AdicionarLinha(valores);
    }
    TLUMOReportPreview::ReportPreview(relatorio, QString(), this);
}
