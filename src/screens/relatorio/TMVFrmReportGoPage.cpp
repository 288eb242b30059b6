/*
 * Asks for a page number in a small dialog whose field starts with the current page selected, so
 * typing replaces it. OK runs accept(), which passes the typed number through Recusa() and closes
 * the dialog only when that returns an empty text.
 */
#include "TMVFrmReportGoPage.h"

#include "base/MVWindows.h"

#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TMVFrmReportGoPage::TMVFrmReportGoPage(int quantidadePaginas, int paginaAtual, QWidget *parent)
    : TMVfrmDialog(parent), FQuantidadePaginas(quantidadePaginas)
{
    setObjectName(QStringLiteral("TMVFrmReportGoPage"));
    setWindowTitle(QStringLiteral("Selecionar uma página de 1 a ") + QString::number(quantidadePaginas));
    FLblPagina = new QLabel(QStringLiteral("Entre com o número da página"), this);
    FEdtPagina = new QLineEdit(QString::number(paginaAtual), this);
    FEdtPagina->setObjectName(QStringLiteral("edtPagina"));
    // Zero and numbers past the last page can be typed on purpose of the check in accept(), which
    // answers them with Recusa()'s explanation.
    FEdtPagina->setValidator(new QIntValidator(0, 999999999, FEdtPagina));
    FLblPagina->setBuddy(FEdtPagina);
    ClientLayout()->addWidget(FLblPagina);
    ClientLayout()->addWidget(FEdtPagina);
    FEdtPagina->selectAll();
    FEdtPagina->setFocus();
    setMinimumWidth(300);
}

int TMVFrmReportGoPage::Pagina() const
{
    // An empty field converts to 0, which Recusa() turns down as below 1.
    return FEdtPagina->text().toInt();
}

QString TMVFrmReportGoPage::Recusa(int pagina, int quantidadePaginas)
{
    if (pagina > quantidadePaginas)
        return QStringLiteral("O número da página deve ser menor ou igual a %1.").arg(quantidadePaginas);
    if (pagina < 1)
        return QStringLiteral("O número da página deve ser maior ou igual a 1.");
    return QString();
}

void TMVFrmReportGoPage::accept()
{
    const QString recusa = Recusa(Pagina(), FQuantidadePaginas);
    if (!recusa.isEmpty()) {
        MVWindows::MessageBox(this, recusa, QStringLiteral("Atenção!"), QMessageBox::Warning);
        FEdtPagina->setFocus();
        FEdtPagina->selectAll();
        return;
    }
    TMVfrmDialog::accept();
}
