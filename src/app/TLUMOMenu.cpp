/*
 * Describes the navigation menu as a list of screen records and turns it into tree items. The
 * constructor fills the list once; each call of CarregarTreeView starts the builder afresh, gives
 * it the groups and the records that pass the filter, and lets it fill the widget. Bold marks,
 * expansion, pruning and selection follow, because they work on the finished items.
 */
#include "TLUMOMenu.h"

#include "TLumoScreens.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

TLUMOMenu::TLUMOMenu()
{
    // A record's parent name repeats the text of a group added in CarregarTreeView, so rename both
    // together.
    const QString cadastral = QStringLiteral("Cadastral");
    const QString movimento = QStringLiteral("Movimento");
    FRecords = {
        Screen(QStringLiteral("Operadora e Competência"), cadastral, QStringLiteral("no-operadora"),
               QStringLiteral("TfrmOperadoraView")),
        Screen(QStringLiteral("Prestadores"), cadastral, QStringLiteral("no-prestador"),
               QStringLiteral("TfrmPrestadorView")),
        Screen(QStringLiteral("Planos"), cadastral, QStringLiteral("no-plano"), QStringLiteral("TfrmPlanoView")),
        Screen(QStringLiteral("Inclusão"), movimento, QStringLiteral("no-inclusao"),
               QStringLiteral("TFrmMovimentoInclusaoView")),
        Screen(QStringLiteral("Alteração"), movimento, QStringLiteral("no-alteracao"),
               QStringLiteral("TfrmMovimentoAlteracaoView")),
        Screen(QStringLiteral("Exclusão"), movimento, QStringLiteral("no-exclusao"),
               QStringLiteral("TFrmMovimentoExclusaoView")),
        Screen(QStringLiteral("Vinculação"), movimento, QStringLiteral("no-vinculacao"),
               QStringLiteral("TFrmMovimentoVinculacaoView")),
        Screen(QStringLiteral("Histórico de Remessas"), movimento, QStringLiteral("gerar-xml"),
               QStringLiteral("TfrmRemessaView")),
        Screen(QStringLiteral("CNES"), QStringLiteral("DATASUS"), QStringLiteral("no-cnes"),
               QStringLiteral("TFrmCNESView")),
    };
}

TQBFWTreeNode TLUMOMenu::Group(const QString &text, const QString &icon)
{
    TQBFWTreeNode node;
    node.Text = text;
    node.ImageResource = icon;
    node.EnumID = -1;
    node.NodeType = TQBFWTreeNode::GroupNode;
    return node;
}

TQBFWTreeNode TLUMOMenu::Screen(const QString &text, const QString &parent, const QString &icon,
                                const QString &formClassName)
{
    TQBFWTreeNode node;
    node.Text = text;
    node.ParentName = parent;
    node.ImageResource = icon;
    node.EnumID = 0;
    node.FormClassName = formClassName;
    node.FormClass = TLumoScreens::Find(formClassName);
    return node;
}

void TLUMOMenu::CarregarTreeView(QTreeWidget *tree, bool DeletarNodeSemFilho, const QString &Filtro)
{
    tree->clear();
    FBuilder.Clear();
    FBuilder.AddParentToList(Group(HomeCaption(), QStringLiteral("no-inicio")));
    FBuilder.AddParentToList(Group(QStringLiteral("Cadastral"), QStringLiteral("no-cadastral")));
    FBuilder.AddParentToList(Group(QStringLiteral("Movimento"), QStringLiteral("no-movimento")));
    FBuilder.AddParentToList(Group(QStringLiteral("DATASUS"), QStringLiteral("no-datasus")));

    const QString filter = Filtro.toUpper();
    for (const TQBFWTreeNode &record : std::as_const(FRecords)) {
        if (!record.Visible)
            continue;
        // Only the screen's own text is searched: "clus" keeps Inclusão and Exclusão, while
        // "Movimento" keeps none of the constructor's records, as it is a group text. Accents
        // count, so "inclusao" does not find Inclusão.
        if (!filter.isEmpty() && !record.Text.toUpper().contains(filter))
            continue;
        // Works on a copy, so filling the tree leaves the stored record unchanged.
        TQBFWTreeNode child = record;
        child.CaptionForm = record.Text;
        FBuilder.AddChildToList(child);
    }

    FBuilder.FillTreeview(tree);
    MarkBold(tree);
    tree->expandAll();

    if (DeletarNodeSemFilho) {
        // Goes from last to first because taking an item out shifts the ones after it. The taken
        // item belongs to the caller, hence the delete. The home node gets no exemption.
        for (int i = tree->topLevelItemCount() - 1; i >= 0; --i) {
            if (tree->topLevelItem(i)->childCount() == 0)
                delete tree->takeTopLevelItem(i);
        }
    }
    // Pruning can leave the tree empty when the filter matches nothing.
    if (tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
}

void TLUMOMenu::MarkBold(QTreeWidget *tree)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QTreeWidgetItem *item = *it;
        // The home node is recognised by its caption, as it may have no children; the parent test
        // keeps a nested item with the same text from matching.
        const bool bold = item->childCount() > 0 || (item->parent() == nullptr && item->text(0) == HomeCaption());
        QFont font = item->font(0);
        font.setBold(bold);
        item->setFont(0, font);
    }
}
