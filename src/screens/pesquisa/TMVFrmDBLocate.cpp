/*
 * Offers the fields of a list model, asks it for a matching row and moves the view there. The
 * constructor fills the field box and reroutes OK through Confirmar, which decides whether the
 * dialog may close. Model and view are held as plain pointers and used on OK, so both must outlive
 * the dialog. The focus handling lets a word begun in the grid be continued in the text field.
 */
#include "TMVFrmDBLocate.h"

#include <base/MVWindows.h>
#include <lista/TMVListaModel.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QEvent>
#include <QTimer>

#include <algorithm>

TMVFrmDBLocate::TMVFrmDBLocate(TMVListaModel *model, QAbstractItemView *view, const QString &campoPadrao,
                               const QString &valorInicial, QWidget *parent)
    : TMVfrmDialog(parent), FModel(model), FView(view)
{
    setWindowTitle(QStringLiteral("Localizar"));
    auto *form = new QFormLayout;
    FCbCampo = new QComboBox(this);
    FCbCampo->setObjectName(QStringLiteral("cbCampo"));
    QList<TMVListaColuna> colunas;
    for (const TMVListaColuna &c : model->Consulta().Colunas)
        if (c.Visivel && c.Tipo != TMVListaColuna::TTipo::Marcador)
            colunas.append(c);
    // Sorts by the caption in the user's language; the order of the columns in the list itself is
    // not touched, as this is a local copy.
    std::sort(colunas.begin(), colunas.end(), [](const TMVListaColuna &a, const TMVListaColuna &b) {
        return QString::localeAwareCompare(a.Titulo, b.Titulo) < 0;
    });
    // The item shows the caption with each bar turned into a space, so "A|B" reads "A B", and
    // carries the field name as its data, which Confirmar passes to the search.
    for (const TMVListaColuna &c : colunas)
        FCbCampo->addItem(QString(c.Titulo).replace(QLatin1Char('|'), QLatin1Char(' ')), c.Campo);
    // The whole field name must match, but letter case does not count. Without a match findData
    // gives -1 and the first field is chosen.
    const int padrao = FCbCampo->findData(campoPadrao, Qt::UserRole, Qt::MatchFixedString);
    FCbCampo->setCurrentIndex(padrao >= 0 ? padrao : 0);
    form->addRow(QStringLiteral("&Campo:"), FCbCampo);

    FEdTexto = new QLineEdit(valorInicial, this);
    FEdTexto->setObjectName(QStringLiteral("edLocalizar"));
    FEdTexto->setMinimumWidth(260);
    form->addRow(QStringLiteral("&Localizar:"), FEdTexto);
    FCkCampoInteiro = new QCheckBox(QStringLiteral("Coincidir campo &inteiro"), this);
    FCkMaiusculas = new QCheckBox(QStringLiteral("&Diferenciar maiúsculas/Minúsculas"), this);
    form->addRow(QString(), FCkCampoInteiro);
    form->addRow(QString(), FCkMaiusculas);
    ClientLayout()->addLayout(form);

    // OK searches; the dialog stays open when nothing was found.
    disconnect(BtnOK(), &QPushButton::clicked, this, &QDialog::accept);
    // Accepting only after a successful search works because the direct link from OK to accept was
    // removed first; with it in place the dialog would close even when nothing was found.
    connect(BtnOK(), &QPushButton::clicked, this, [this] {
        if (Confirmar())
            accept();
    });
    FEdTexto->setFocus();
    FEdTexto->setCursorPosition(FEdTexto->text().size());
}

void TMVFrmDBLocate::showEvent(QShowEvent *event)
{
    TMVfrmDialog::showEvent(event);
    FEdTexto->setFocus();
}

bool TMVFrmDBLocate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FEdTexto && event->type() == QEvent::FocusIn && FPrimeiroFoco) {
        // The letter typed in the grid is the start of the word: what follows
        // is added after it, not typed over it (the field would select its
        // text when it takes the focus).
        FPrimeiroFoco = false;
        // The zero delay runs this after the current focus event has been handled, so it undoes a
        // selection made there. FPrimeiroFoco limits it to the first focus; later ones keep the
        // usual behaviour.
        QTimer::singleShot(0, FEdTexto, [this] {
            FEdTexto->deselect();
            FEdTexto->setCursorPosition(FEdTexto->text().size());
        });
    }
    return TMVfrmDialog::eventFilter(watched, event);
}

QString TMVFrmDBLocate::MensagemNaoLocalizado(const QString &titulo, const QString &texto)
{
    return QStringLiteral("Não foi possível localizar o campo: \r\n\r\n") + titulo + QStringLiteral(": ") + texto;
}

bool TMVFrmDBLocate::Confirmar()
{
    const QString campo = FCbCampo->currentData().toString();
    const int linha = FModel->Localizar(campo, FEdTexto->text(), FCkCampoInteiro->isChecked(),
                                        FCkMaiusculas->isChecked());
    // A negative row means no match: the list keeps its position and the user can correct the
    // text.
    if (linha < 0) {
        MVWindows::Aviso(this, MensagemNaoLocalizado(FCbCampo->currentText(), FEdTexto->text()));
        FEdTexto->setFocus();
        return false;
    }
    // Keeps the current column, so with column 3 current and row 12 found the view goes to row 12,
    // column 3. Column 0 serves when nothing is current.
    const int coluna = FView->currentIndex().isValid() ? FView->currentIndex().column() : 0;
    const QModelIndex indice = FModel->index(linha, coluna);
    FView->setCurrentIndex(indice);
    FView->scrollTo(indice, QAbstractItemView::PositionAtCenter);
    return true;
}
