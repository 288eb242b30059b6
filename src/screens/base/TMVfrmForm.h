#pragma once

#include <QDialog>

// Base of every screen and dialog of the program. Enter (and Down) move the
// focus to the next field and Up to the previous one, Escape closes a window
// of its own, and closing frees the window. A screen is either a window of
// its own (usually modal) or hosted inside a panel of the main window.
class TMVfrmForm : public QDialog
{
    Q_OBJECT

public:
    explicit TMVfrmForm(QWidget *parent = nullptr);
    ~TMVfrmForm() override;

    bool KeyEnter() const { return FKeyEnter; }
    bool KeyEsc() const { return FKeyEsc; }
    bool KeyArrow() const { return FKeyArrow; }
    bool FreeOnExit() const { return FFreeOnExit; }
    void SetKeyEnter(bool value) { FKeyEnter = value; }
    void SetKeyEsc(bool value) { FKeyEsc = value; }
    void SetKeyArrow(bool value) { FKeyArrow = value; }
    void SetFreeOnExit(bool value);

    // Whether the form is hosted inside a panel rather than being a window.
    bool IsHosted() const { return !isWindow(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool HandleKey(QWidget *target, QKeyEvent *event);
    bool OwnsWidget(QWidget *widget) const;
    void CenterInWorkArea();

    bool FKeyEnter = true;
    bool FKeyEsc = true;
    bool FKeyArrow = true;
    bool FFreeOnExit = true;
    bool FCentered = false;
};
