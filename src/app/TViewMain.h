#pragma once

#include <QMainWindow>

class QLabel;
class QSplitter;
class QTreeWidget;
class QWidget;
class TLumoAreaVazia;
class TLumoInfoBar;
class TLumoStatusPanel;
class TViewMainActions;

// The main window: menus, tool bar, information bar, the navigation tree
// beside a header and the content panel, and the status bar. It only holds
// and lays out its parts; TViewMainController decides what they show.
class TViewMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TViewMain(QWidget *parent = nullptr);
    ~TViewMain() override;

    TViewMainActions &Actions() const { return *FActions; }
    QTreeWidget *Tree() const { return FTree; }
    QWidget *ContentPanel() const { return FContent; }
    QWidget *MainArea() const { return FMainArea; }
    // What the work area shows while no competence is selected.
    TLumoAreaVazia *AreaVazia() const { return FAreaVazia; }
    TLumoInfoBar *InfoBar() const { return FInfoBar; }
    TLumoStatusPanel *StatusUser() const { return FStatusUser; }
    TLumoStatusPanel *StatusDatabase() const { return FStatusDatabase; }
    QLabel *HeaderLabel() const { return FHeaderText; }

    void SetHeader(const QString &caption, const QIcon &icon);
    QString HeaderText() const;

    // Opens maximised, at the top left with the screen's width and height.
    void ShowMaximizedAtTopLeft();
    // Raises the window in front of the others, restoring it when minimised.
    void BringToFront();
    // F6: from the navigation tree to the screen beside it and back, so that
    // the keyboard alone reaches both.
    void AlternarFocoNavegacao();

signals:
    // Emitted once, when the window is first shown and again when the event
    // loop first runs with it on screen (the first activation).
    void Shown();
    void FirstActivation();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildMenus();
    void BuildToolBar();
    QWidget *BuildMainArea();
    void BuildStatusBar();

    TViewMainActions *FActions = nullptr;
    TLumoInfoBar *FInfoBar = nullptr;
    QWidget *FMainArea = nullptr;
    TLumoAreaVazia *FAreaVazia = nullptr;
    QTreeWidget *FTree = nullptr;
    QWidget *FContent = nullptr;
    QLabel *FHeaderIcon = nullptr;
    QLabel *FHeaderText = nullptr;
    TLumoStatusPanel *FStatusUser = nullptr;
    TLumoStatusPanel *FStatusDatabase = nullptr;
    bool FShown = false;
};
