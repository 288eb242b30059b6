#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QObject;

// One command of the main window, as the table in TViewMainActions.cpp gives it.
struct TActionDef
{
    const char *Name;     // "alNovo"
    const char *Caption;  // "&Novo..."
    const char *Shortcut; // portable text, "" for none
    const char *Hint;     // "" for none
    const char *Category; // "Arquivo", "Dados", "Relatórios", "Ferramentas", "Ajuda"
    const char *Icon;     // MVIcons name
    bool Visible;
};

// The main window's commands: one QAction per entry of the table, named
// after it, with caption, shortcut, hint, category (property "category") and
// icon. Menus and the tool bar are built from the name lists below.
class TViewMainActions
{
public:
    explicit TViewMainActions(QObject *owner);

    static const QList<TActionDef> &Table();
    // Menus: caption and items; "|" is a separator, "Backup" holds a sub-menu.
    static QList<QPair<QString, QStringList>> MenuLayout();
    static QStringList BackupMenuLayout();
    static QStringList ToolBarLayout();

    QAction *Action(const QString &name) const;
    const QList<QAction *> &All() const { return FActions; }
    QList<QAction *> OfCategory(const QString &category) const;
    static QString Category(const QAction *action);

    // Puts the product's name into "<NomeAplicativo>" and "<Aplicativo>".
    void ApplyProductName(const QString &productName);

private:
    QList<QAction *> FActions;
    QHash<QString, QAction *> FByName;
};
