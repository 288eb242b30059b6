#pragma once

#include <base/MVWindows.h>
#include <TViewMain.h>
#include <TViewMainActions.h>
#include <TViewMainController.h>
#include <TViewMainWorkspace.h>

#include <QAction>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// The main window on the real workspace of the application folder, for the
// tests that drive a screen from its menu command.
struct MainWindow
{
    TViewMainWorkspace Workspace{QStringList()};
    TViewMain Window;
    TViewMainController Controller{&Window, &Workspace};

    void Activate()
    {
        QSignalSpy activated(&Window, &TViewMain::FirstActivation);
        Window.show();
        ASSERT_TRUE(activated.wait(20000));
        QCoreApplication::processEvents();
    }
    QAction *Action(const char *name) { return Window.Actions().Action(QString::fromLatin1(name)); }
};

// The text of the message box shown with that title since the test began;
// empty when none was shown.
inline QString ShownText(const QString &title)
{
    for (const TMVShownMessage &m : MVWindows::ShownMessages()) {
        if (m.Title == title)
            return m.Text;
    }
    return QString();
}
