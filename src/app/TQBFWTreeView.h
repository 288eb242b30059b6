#pragma once

#include "TQBFWTreeNode.h"

#include <QList>
#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

// Turns lists of group and child records into the items of a tree widget.
// The builder owns the records; every item points at its record through
// the Qt::UserRole data (see NodeOf).
class TQBFWTreeView
{
public:
    void AddParentToList(const TQBFWTreeNode &node);
    void AddChildToList(const TQBFWTreeNode &node);
    void Clear();

    // Fills the tree: groups first in list order, then each child under the
    // first node, in tree order, whose text equals its ParentName exactly.
    // Throws EMVException when a ParentName matches no node.
    void FillTreeview(QTreeWidget *tree) const;

    static const TQBFWTreeNode *NodeOf(const QTreeWidgetItem *item);

    const std::vector<std::unique_ptr<TQBFWTreeNode>> &Parents() const { return FParents; }
    const std::vector<std::unique_ptr<TQBFWTreeNode>> &Children() const { return FChildren; }

private:
    static QTreeWidgetItem *FindNode(QTreeWidget *tree, const QString &text);
    static void SetNodeData(QTreeWidgetItem *item, const TQBFWTreeNode *node);

    std::vector<std::unique_ptr<TQBFWTreeNode>> FParents;
    std::vector<std::unique_ptr<TQBFWTreeNode>> FChildren;
};
