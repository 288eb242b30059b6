/*
 * Assembles the main window from the actions and keeps pointers to the parts that others fill. The
 * constructor creates the actions first, since the menus, tool bar, information bar and empty area
 * all take theirs from it by name. The navigation tree and content panel share a splitter, and F6
 * moves the focus between them. The first show event emits Shown at once and leaves
 * FirstActivation to the event loop, so slow start-up work tied to the latter runs after the show
 * call has been handled.
 */
#include "TViewMain.h"

#include "TLumoAreaVazia.h"
#include "TLumoInfoBar.h"
#include "TLumoStatusPanel.h"
#include "TViewMainActions.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

TViewMain::TViewMain(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ViewMain"));
    // The window is passed as owner, so it becomes the parent of each QAction and deletes them
    // with itself.
    FActions = new TViewMainActions(this);
    for (QAction *action : FActions->All())
        addAction(action); // shortcuts work wherever the focus is in the window
    BuildMenus();
    BuildToolBar();

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FInfoBar = new TLumoInfoBar(FActions->Action(QStringLiteral("alSelecionarOperadora")), central);
    layout->addWidget(FInfoBar);
    auto *line = new QFrame(central);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    FMainArea = BuildMainArea();
    layout->addWidget(FMainArea, 1);
    FAreaVazia = new TLumoAreaVazia(FActions->Action(QStringLiteral("alAbrir")), FActions->Action(QStringLiteral("alNovo")),
                                    FActions->Action(QStringLiteral("alSelecionarOperadora")), central);
    // This area and the main area have the same stretch. A hidden widget takes no space in a box
    // layout, so showing one and hiding the other gives the visible one the whole height.
    layout->addWidget(FAreaVazia, 1);
    layout->addStretch(0);
    setCentralWidget(central);
    BuildStatusBar();
    // The window context lets F6 work from any child widget that has the focus, the tree and the
    // content included.
    auto *navegacao = new QShortcut(QKeySequence(Qt::Key_F6), this);
    navegacao->setContext(Qt::WindowShortcut);
    connect(navegacao, &QShortcut::activated, this, &TViewMain::AlternarFocoNavegacao);
}

TViewMain::~TViewMain() = default;

void TViewMain::BuildMenus()
{
    // Keeps the menu bar inside the window on platforms that would otherwise move it to a global
    // one.
    menuBar()->setNativeMenuBar(false);
    for (const auto &[caption, items] : TViewMainActions::MenuLayout()) {
        QMenu *menu = menuBar()->addMenu(caption);
        for (const QString &name : items) {
            if (name == QLatin1String("|")) {
                menu->addSeparator();
            } else if (name == QLatin1String("alBackup")) {
                // The sub-menu has a menu action of its own, with icon and text copied here once.
                // A later change to the text of alBackup does not reach it; only the enabled state
                // is carried over below.
                QMenu *backup = menu->addMenu(FActions->Action(name)->icon(), FActions->Action(name)->text());
                backup->menuAction()->setObjectName(QStringLiteral("mnuBackup"));
                // The sub-menu follows the enabled state of its action.
                QAction *backupAction = FActions->Action(name);
                // QAction::changed fires for any property change, so the handler just copies the
                // current state. With the sub-menu as context object, the connection ends when the
                // sub-menu is destroyed.
                connect(backupAction, &QAction::changed, backup,
                        [backup, backupAction] { backup->setEnabled(backupAction->isEnabled()); });
                for (const QString &sub : TViewMainActions::BackupMenuLayout()) {
                    if (sub == QLatin1String("|"))
                        backup->addSeparator();
                    else
                        backup->addAction(FActions->Action(sub));
                }
            } else {
                // Action gives null for a name that is not in the table, so each name in a layout
                // list needs an entry there.
                menu->addAction(FActions->Action(name));
            }
        }
    }
}

void TViewMain::BuildToolBar()
{
    QToolBar *toolbar = addToolBar(QStringLiteral("Ferramentas"));
    toolbar->setObjectName(QStringLiteral("tbPrincipal"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    // With its toggle action disabled, the user cannot hide the tool bar through it; turning off
    // the context menus here and on the window removes the other ways to reach that choice.
    toolbar->toggleViewAction()->setEnabled(false);
    toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    toolbar->setIconSize(QSize(24, 24));
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const QString &name : TViewMainActions::ToolBarLayout()) {
        if (name == QLatin1String("|"))
            toolbar->addSeparator();
        else
            toolbar->addAction(FActions->Action(name));
    }
    setContextMenuPolicy(Qt::NoContextMenu);
}

QWidget *TViewMain::BuildMainArea()
{
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("pnlPrincipal"));
    splitter->setChildrenCollapsible(false);

    FTree = new QTreeWidget(splitter);
    FTree->setObjectName(QStringLiteral("tvMenu"));
    FTree->setHeaderHidden(true);
    FTree->setIconSize(QSize(16, 16));
    FTree->setIndentation(16);
    FTree->setUniformRowHeights(true);
    FTree->setStyleSheet(QStringLiteral("QTreeView::item { height: 22px; }"));
    FTree->setMinimumWidth(200);

    auto *right = new QWidget(splitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    auto *header = new QWidget(right);
    header->setObjectName(QStringLiteral("pnlCabecalho"));
    header->setAutoFillBackground(true);
    QPalette pal = header->palette();
    // The header is tinted with the palette's alternate row colour, so it follows the system
    // theme. It shows only because the widget fills its own background.
    pal.setColor(QPalette::Window, pal.color(QPalette::AlternateBase));
    header->setPalette(pal);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(8, 5, 8, 5);
    headerLayout->setSpacing(4);
    FHeaderIcon = new QLabel(header);
    FHeaderIcon->setFixedSize(16, 16);
    FHeaderText = new QLabel(header);
    FHeaderText->setObjectName(QStringLiteral("lblCabecalho"));
    QFont bold = FHeaderText->font();
    bold.setBold(true);
    FHeaderText->setFont(bold);
    headerLayout->addWidget(FHeaderIcon);
    headerLayout->addWidget(FHeaderText, 1);
    rightLayout->addWidget(header);
    auto *line = new QFrame(right);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    rightLayout->addWidget(line);

    FContent = new QWidget(right);
    FContent->setObjectName(QStringLiteral("pnlConteudo"));
    auto *contentLayout = new QVBoxLayout(FContent);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(FContent, 1);

    splitter->addWidget(FTree);
    splitter->addWidget(right);
    // Index 0 is the tree and 1 the header with the content: when the window grows, the extra
    // width goes to the right side. The sizes are starting proportions, so about 1130 pixels gives
    // the tree 230.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({230, 900});
    return splitter;
}

void TViewMain::ShowMaximizedAtTopLeft()
{
    // Without a window manager (or before it answers) "maximised" alone
    // leaves the window at its own size: give it the screen's work area.
    if (QScreen *target = screen() ? screen() : QGuiApplication::primaryScreen())
        setGeometry(target->availableGeometry());
    showMaximized();
}

void TViewMain::BuildStatusBar()
{
    FStatusUser = new TLumoStatusPanel(QStringLiteral("usuario"), this);
    FStatusUser->setObjectName(QStringLiteral("stpUsuario"));
    FStatusDatabase = new TLumoStatusPanel(QStringLiteral("banco-dados"), this);
    FStatusDatabase->setObjectName(QStringLiteral("stpBancoDados"));
    // Widgets added this way sit on the left and are covered while a temporary message shows, such
    // as the status tip of an action under the mouse.
    statusBar()->addWidget(FStatusUser);
    statusBar()->addWidget(FStatusDatabase);
    statusBar()->setSizeGripEnabled(true);
}

void TViewMain::SetHeader(const QString &caption, const QIcon &icon)
{
    FHeaderText->setText(caption);
    FHeaderIcon->setPixmap(icon.pixmap(16, 16));
}

QString TViewMain::HeaderText() const
{
    return FHeaderText->text();
}

void TViewMain::AlternarFocoNavegacao()
{
    // While the main area is hidden there is nothing to switch between, and the focus stays where
    // it is.
    if (!FMainArea->isVisible())
        return;
    if (FTree->hasFocus()) {
        // The first control of the screen in the panel that takes the focus.
        for (QWidget *w : FContent->findChildren<QWidget *>()) {
            // isVisible also checks the ancestors, so controls on a hidden page are passed over.
            // The policy test is on the Tab bit: StrongFocus passes, ClickFocus does not.
            // Candidates come in child order, which may differ from the tab order.
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::ShortcutFocusReason);
                return;
            }
        }
        // With no suitable control in the panel, the tree keeps the focus.
        return;
    }
    // Focus anywhere outside the tree, not just in the content panel, comes back to it.
    FTree->setFocus(Qt::ShortcutFocusReason);
}

void TViewMain::BringToFront()
{
    if (isMinimized())
        showNormal();
    // Needed for a hidden window, which raise alone would not bring on screen.
    show();
    raise();
    activateWindow();
}

void TViewMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Show events come again each time the window is hidden and shown, and the flag limits both
    // signals to the first. It is set before emitting, so a handler that shows the window again
    // does not repeat them.
    if (FShown)
        return;
    FShown = true;
    emit Shown();
    // The first activation runs once the window is on screen.
    QTimer::singleShot(0, this, &TViewMain::FirstActivation);
}
