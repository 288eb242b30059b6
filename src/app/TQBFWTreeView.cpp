/*
 * Copies group and child records onto the heap, then makes tree items that carry only the address
 * of their record. Groups become items before children, because a child finds its parent by text
 * among the items already in the tree. The records must outlive those items: after Clear, what
 * NodeOf returns for them points to freed memory.
 */
#include "TQBFWTreeView.h"

#include <EMVException.h>
#include <base/MVIcons.h>

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

void TQBFWTreeView::AddParentToList(const TQBFWTreeNode &node)
{
    auto record = std::make_unique<TQBFWTreeNode>(node);
    record->NodeType = TQBFWTreeNode::GroupNode;
    FParents.push_back(std::move(record));
}

void TQBFWTreeView::AddChildToList(const TQBFWTreeNode &node)
{
    auto record = std::make_unique<TQBFWTreeNode>(node);
    record->NodeType = TQBFWTreeNode::ChildNode;
    FChildren.push_back(std::move(record));
}

void TQBFWTreeView::Clear()
{
    FParents.clear();
    FChildren.clear();
}

const TQBFWTreeNode *TQBFWTreeView::NodeOf(const QTreeWidgetItem *item)
{
    if (!item)
        return nullptr;
    // An item without this data reads as 0, which comes back as a null pointer.
    return reinterpret_cast<const TQBFWTreeNode *>(item->data(0, Qt::UserRole).value<quintptr>());
}

void TQBFWTreeView::SetNodeData(QTreeWidgetItem *item, const TQBFWTreeNode *node)
{
    item->setText(0, node->Text);
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
    if (!node->ImageResource.isEmpty())
        item->setIcon(0, MVIcons::Icon(node->ImageResource)); // the same icon selected or not
}

QTreeWidgetItem *TQBFWTreeView::FindNode(QTreeWidget *tree, const QString &text)
{
    // The walk goes depth first, so a child added earlier under the first group is met before the
    // second group.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->text(0) == text)
            return *it;
    }
    return nullptr;
}

void TQBFWTreeView::FillTreeview(QTreeWidget *tree) const
{
    tree->setUpdatesEnabled(false);
    // The destructor turns repainting back on even when the exception below leaves the function.
    struct Restore {
        QTreeWidget *Tree;
        ~Restore() { Tree->setUpdatesEnabled(true); }
    } restore{tree};

    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setFrameShape(QFrame::NoFrame);
    tree->setHeaderHidden(true);

    for (const auto &parent : FParents) {
        auto *item = new QTreeWidgetItem(tree);
        SetNodeData(item, parent.get());
    }
    for (const auto &child : FChildren) {
        QTreeWidgetItem *parentItem = FindNode(tree, child->ParentName);
        // Items added before the throw stay in the tree.
        if (!parentItem)
            throw EMVException(QStringLiteral("O node informado não foi encontrado. Informado: ") + child->ParentName);
        auto *item = new QTreeWidgetItem(parentItem);
        SetNodeData(item, child.get());
    }
}
