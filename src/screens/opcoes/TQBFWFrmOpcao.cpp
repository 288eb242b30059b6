/*
 * Pairs a list of names with a stack of pages. Each page's item carries its stack index, since
 * separators take up list rows but have no page. Page changes go through the list's selection,
 * which keeps the highlighted name and the visible page together.
 */
#include "TQBFWFrmOpcao.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QStackedWidget>

namespace {
constexpr int PaginaRole = Qt::UserRole + 1;
}

TQBFWFrmOpcao::TQBFWFrmOpcao(QWidget *parent)
    : TMVfrmDialog(parent)
{
    auto *corpo = new QHBoxLayout;
    FNavegacao = new QListWidget(this);
    FNavegacao->setObjectName(QStringLiteral("navegacao"));
    FNavegacao->setFixedWidth(170);
    FNavegacao->setSpacing(1);
    FPaginas = new QStackedWidget(this);
    corpo->addWidget(FNavegacao);
    corpo->addWidget(FPaginas, 1);
    ClientLayout()->addLayout(corpo, 1);
    connect(FNavegacao, &QListWidget::currentRowChanged, this, [this](int linha) {
        // The row is -1 when nothing is current; item then returns null and the page stays.
        QListWidgetItem *item = FNavegacao->item(linha);
        if (item && item->data(PaginaRole).isValid())
            FPaginas->setCurrentIndex(item->data(PaginaRole).toInt());
    });
}

void TQBFWFrmOpcao::AdicionarPagina(const QString &nome, QWidget *pagina)
{
    pagina->setObjectName(QStringLiteral("pagina") + nome);
    auto *item = new QListWidgetItem(nome, FNavegacao);
    // After three pages and a separator, a fourth page sits at list row 4 but stack index 3.
    item->setData(PaginaRole, FPaginas->addWidget(pagina));
}

void TQBFWFrmOpcao::AdicionarSeparador()
{
    auto *separador = new QListWidgetItem(FNavegacao);
    // Without flags the item cannot be selected or clicked.
    separador->setFlags(Qt::NoItemFlags);
    separador->setSizeHint(QSize(10, 6));
}

QWidget *TQBFWFrmOpcao::Pagina(const QString &nome) const
{
    for (int i = 0; i < FNavegacao->count(); ++i) {
        QListWidgetItem *item = FNavegacao->item(i);
        // The role check stops an empty name from matching a separator, whose text is empty too.
        if (item->text().compare(nome.trimmed(), Qt::CaseInsensitive) == 0 && item->data(PaginaRole).isValid())
            return FPaginas->widget(item->data(PaginaRole).toInt());
    }
    return nullptr;
}

bool TQBFWFrmOpcao::MostrarPagina(const QString &nome)
{
    for (int i = 0; i < FNavegacao->count(); ++i) {
        QListWidgetItem *item = FNavegacao->item(i);
        if (item->text().compare(nome.trimmed(), Qt::CaseInsensitive) == 0 && item->data(PaginaRole).isValid()) {
            // The page itself is switched by the currentRowChanged handler.
            FNavegacao->setCurrentRow(i);
            return true;
        }
    }
    return false;
}

QString TQBFWFrmOpcao::PaginaAtual() const
{
    QListWidgetItem *item = FNavegacao->currentItem();
    return item ? item->text() : QString();
}
