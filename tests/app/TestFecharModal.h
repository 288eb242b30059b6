#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

// Inside a WhenModal action: makes the dialog the active window (keys go to
// the focus of the active window only) and, when an assertion failed,
// closes it on leaving the action, so that the test fails instead of the
// modal loop waiting for ever. (A dialog still open after a passing action
// may have its button press pending: Alt+letter clicks a moment later.)
class TFecharModal
{
public:
    explicit TFecharModal(QDialog *dialog) : FDialog(dialog)
    {
        // The platform's answer may lag behind the window's: wait until the
        // application itself names the dialog as its active window (asking
        // again meanwhile), else keys typed next go to the window behind.
        FAtiva = QTest::qWaitFor([this] {
            if (QApplication::activeWindow() != FDialog)
                FDialog->activateWindow();
            return QApplication::activeWindow() == FDialog;
        });
    }
    ~TFecharModal()
    {
        if (::testing::Test::HasFailure() && FDialog->isVisible())
            FDialog->reject();
    }
    bool Ativa() const { return FAtiva; }

private:
    QDialog *FDialog;
    bool FAtiva = false;
};
