#pragma once

#include "TQBFWTreeView.h"

#include <QList>

class QTreeWidget;

// The navigation tree of this product: the groups "Página Inicial",
// "Cadastral", "Movimento" and "DATASUS" and the eight screen nodes under them.
class TLUMOMenu
{
public:
    TLUMOMenu();

    // The menu description: the eight screen records, in tree order.
    QList<TQBFWTreeNode> &Records() { return FRecords; }
    const QList<TQBFWTreeNode> &Records() const { return FRecords; }

    // Empties the tree and fills it again. Nodes with children and the home
    // node are bold, every node is expanded and the first one selected.
    // Filtro keeps only the screen nodes whose text contains it (letter case
    // ignored); DeletarNodeSemFilho removes groups left without children.
    void CarregarTreeView(QTreeWidget *tree, bool DeletarNodeSemFilho = false, const QString &Filtro = QString());

    const TQBFWTreeView &Builder() const { return FBuilder; }

    static QString HomeCaption() { return QStringLiteral("Página Inicial"); }

private:
    static TQBFWTreeNode Group(const QString &text, const QString &icon);
    static TQBFWTreeNode Screen(const QString &text, const QString &parent, const QString &icon,
                                const QString &formClassName);
    static void MarkBold(QTreeWidget *tree);

    QList<TQBFWTreeNode> FRecords;
    TQBFWTreeView FBuilder;
};
