#pragma once

#include <base/TMVFormClass.h>

#include <QString>

// One node of the navigation tree: a group (top level) or a screen node
// under a group. The tree keeps a pointer to its record as the item's data.
struct TQBFWTreeNode
{
    static constexpr int GroupNode = 0;
    static constexpr int ChildNode = 1;

    QString Text;
    QString ParentName;    // the group's caption; empty for a group
    QString ImageResource; // icon name (see MVIcons)
    bool Visible = true;
    int EnumID = 0;        // -1 for groups
    bool Report = true;
    QString FormClassName; // the screen the node opens, by class name
    TMVFormClass FormClass; // resolved screen; none opens the start page
    QString CaptionForm;   // header caption; Text unless given
    int NodeType = ChildNode;

    QString Caption() const { return CaptionForm.isEmpty() ? Text : CaptionForm; }
};
