/*
 * Shows the changes it is given as a tree and lets the user confirm or leave. It changes no data
 * itself: the answer is the dialog result, and applying the changes is up to the caller after OK.
 */
#include "TfrmRemessaPrevia.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmRemessaPrevia::TfrmRemessaPrevia(int remessaId, const QList<TRemessaAplicacao::TAlteracao> &alteracoes,
                                     QWidget *parent)
    : TMVfrmForm(parent)
{
    setWindowTitle(QStringLiteral("Aplicar ao Cadastro de Prestadores"));
    auto *layout = new QVBoxLayout(this);
    // Counts the entries that touch the register, not all of them: AlteraCadastro true, false,
    // true gives 2 in the text below.
    int alterados = 0;
    for (const auto &a : alteracoes)
        alterados += a.AlteraCadastro ? 1 : 0;
    auto *texto = new QLabel(QStringLiteral("Os movimentos aceitos da remessa %1 alteram %2 prestador(es) do "
                                            "cadastro. Confira as alterações abaixo antes de aplicá-las; os "
                                            "movimentos recusados não alteram nada.")
                                 .arg(remessaId)
                                 .arg(alterados),
                             this);
    texto->setWordWrap(true);
    layout->addWidget(texto);
    FArvore = new QTreeWidget(this);
    FArvore->setHeaderLabels({QStringLiteral("Movimento"), QStringLiteral("Prestador / Alteração")});
    FArvore->setRootIsDecorated(true);
    for (const auto &a : alteracoes) {
        // The tree owns this item and the item owns its change rows, so none of them is deleted by
        // hand.
        auto *item = new QTreeWidgetItem(FArvore, {TRemessaTextos::TipoMovimento(a.TipoMovimento_ID), a.Prestador});
        for (const QString &mudanca : a.Mudancas)
            new QTreeWidgetItem(item, {QString(), mudanca});
        // An entry that leaves the register alone stays in the list, with its second column in the
        // disabled text colour.
        if (!a.AlteraCadastro)
            item->setForeground(1, palette().brush(QPalette::Disabled, QPalette::Text));
    }
    // Comes after the loop because it opens only the items that already exist.
    FArvore->expandAll();
    FArvore->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    layout->addWidget(FArvore);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aplicar"));
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(botoes);
    resize(720, 480);
}
