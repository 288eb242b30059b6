/*
 * Checks how TLUMOMenu turns its menu records into the nodes of a QTreeWidget. CarregarTreeView is
 * run on a fresh menu, sometimes with altered records, a filter or the removal of empty groups,
 * and the resulting items are compared with ProductTree, the one expected layout. Two helpers
 * flatten the widget, one into all items in display order and one into the top-level captions. The
 * last test skips the menu and drives TQBFWTreeView directly, adding parents, then a child, and
 * filling the tree last.
 */
#include <EMVException.h>
#include <TLUMOMenu.h>
#include <TQBFWTreeView.h>

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

namespace {

// Parent is matched by caption, and an empty one also marks the node as a group: the product test
// derives the node type, the EnumID and the absence of a form class from it.
struct ExpectedNode
{
    const char *Text;
    const char *Parent; // "" for a top-level node
    bool Bold;
    const char *Icon;
};

// Tree order, as the user sees it top to bottom.
const ExpectedNode ProductTree[] = {
    {"Página Inicial", "", true, "no-inicio"},
    {"Cadastral", "", true, "no-cadastral"},
    {"Operadora e Competência", "Cadastral", false, "no-operadora"},
    {"Prestadores", "Cadastral", false, "no-prestador"},
    {"Planos", "Cadastral", false, "no-plano"},
    {"Movimento", "", true, "no-movimento"},
    {"Inclusão", "Movimento", false, "no-inclusao"},
    {"Alteração", "Movimento", false, "no-alteracao"},
    {"Exclusão", "Movimento", false, "no-exclusao"},
    {"Vinculação", "Movimento", false, "no-vinculacao"},
    {"Histórico de Remessas", "Movimento", false, "gerar-xml"},
    {"DATASUS", "", true, "no-datasus"},
    {"CNES", "DATASUS", false, "no-cnes"},
};

QList<QTreeWidgetItem *> TreeOrder(QTreeWidget &tree)
{
    QList<QTreeWidgetItem *> items;
    // The iterator visits a parent before its children, which is the order ProductTree is written
    // in; it yields null after the last item.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        items << *it;
    return items;
}

QStringList TopLevelTexts(QTreeWidget &tree)
{
    QStringList texts;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        texts << tree.topLevelItem(i)->text(0);
    return texts;
}

} // namespace

TEST(NavigationTree, ProductTreeInOrderWithBoldGroupsIconsAndRecords)
{
    TLUMOMenu menu;
    QTreeWidget tree;
    menu.CarregarTreeView(&tree);

    const QList<QTreeWidgetItem *> items = TreeOrder(tree);
    // Must be fatal, since the loop indexes ProductTree with the position of the item.
    ASSERT_EQ(items.size(), std::size(ProductTree));
    for (int i = 0; i < items.size(); ++i) {
        const ExpectedNode &expected = ProductTree[i];
        QTreeWidgetItem *item = items.at(i);
        SCOPED_TRACE(expected.Text);
        EXPECT_EQ(item->text(0), QString::fromUtf8(expected.Text));
        EXPECT_EQ(item->parent() ? item->parent()->text(0) : QString(), QString::fromUtf8(expected.Parent));
        EXPECT_EQ(item->font(0).bold(), expected.Bold);
        EXPECT_FALSE(item->icon(0).isNull());
        // Groups with children start open. A leaf such as "Página Inicial" has nothing to expand,
        // so its state is not checked.
        EXPECT_TRUE(item->isExpanded() || item->childCount() == 0);

        const TQBFWTreeNode *node = TQBFWTreeView::NodeOf(item);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->ImageResource, QString::fromLatin1(expected.Icon));
        const bool group = *expected.Parent == '\0';
        EXPECT_EQ(node->NodeType, group ? TQBFWTreeNode::GroupNode : TQBFWTreeNode::ChildNode);
        EXPECT_EQ(node->EnumID, group ? -1 : 0);
        EXPECT_EQ(node->Caption(), node->Text);
        EXPECT_EQ(group, node->FormClassName.isEmpty());
    }
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0));
}

TEST(NavigationTree, LoadingAgainReplacesTheNodes)
{
    TLUMOMenu menu;
    QTreeWidget tree;
    menu.CarregarTreeView(&tree);
    menu.CarregarTreeView(&tree);
    EXPECT_EQ(TreeOrder(tree).size(), std::size(ProductTree));
}

TEST(NavigationTree, FilterKeepsMatchingScreensAndDeletingEmptyGroupsDropsTheRest)
{
    struct Case
    {
        const char *Filter;
        bool DeleteEmpty;
        QStringList TopLevel;
        int Nodes;
    };
    // The full tree has 13 nodes. Filtering by "inclu" leaves one screen, so the four groups make
    // 5, or 2 once the empty groups go. An empty filter still drops "Página Inicial", a group
    // without children, giving 12. "PLANOS" finds "Planos", so the filter ignores letter case.
    const Case cases[] = {
        {"inclu", false, {"Página Inicial", "Cadastral", "Movimento", "DATASUS"}, 5},
        {"inclu", true, {"Movimento"}, 2},
        {"PLANOS", true, {"Cadastral"}, 2},
        {"", true, {"Cadastral", "Movimento", "DATASUS"}, 12},
        {"nada", true, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Filter);
        TLUMOMenu menu;
        QTreeWidget tree;
        menu.CarregarTreeView(&tree, c.DeleteEmpty, QString::fromUtf8(c.Filter));
        EXPECT_EQ(TopLevelTexts(tree), c.TopLevel);
        EXPECT_EQ(TreeOrder(tree).size(), c.Nodes);
        // With no nodes left, as for "nada", the current item must be null.
        EXPECT_EQ(tree.currentItem(), tree.topLevelItemCount() ? tree.topLevelItem(0) : nullptr);
    }
}

TEST(NavigationTree, InvisibleRecordsAreLeftOut)
{
    TLUMOMenu menu;
    menu.Records()[1].Visible = false; // "Prestadores"
    QTreeWidget tree;
    menu.CarregarTreeView(&tree);
    EXPECT_EQ(TreeOrder(tree).size(), std::size(ProductTree) - 1);
    // "Planos" moves up from the third to the second place under "Cadastral", so the hidden record
    // leaves no gap.
    EXPECT_EQ(tree.topLevelItem(1)->child(1)->text(0), QStringLiteral("Planos"));
}

TEST(NavigationTree, ParentNameMustMatchAGroupCaptionExactly)
{
    TLUMOMenu menu;
    menu.Records()[0].ParentName = QStringLiteral("cadastral");
    QTreeWidget tree;
    // The exception is caught here so that its text, which quotes the name that was not found, can
    // be compared as well.
    try {
        menu.CarregarTreeView(&tree);
        FAIL() << "a parent name differing in letter case must not be found";
    } catch (const EMVException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O node informado não foi encontrado. Informado: cadastral"));
    }
}

TEST(NavigationTree, ChildGoesUnderTheFirstNodeWithThatText)
{
    TQBFWTreeView builder;
    TQBFWTreeNode group;
    group.Text = QStringLiteral("A");
    // Parents go in before the child, which names its parent by text alone; the duplicate caption
    // makes that name ambiguous.
    builder.AddParentToList(group);
    builder.AddParentToList(group); // a second "A"
    TQBFWTreeNode child;
    child.Text = QStringLiteral("filho");
    child.ParentName = QStringLiteral("A");
    builder.AddChildToList(child);
    QTreeWidget tree;
    builder.FillTreeview(&tree);
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(tree.topLevelItem(1)->childCount(), 0);
}
