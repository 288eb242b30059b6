#pragma once

#include "TMVfrmForm.h"

#include <atomic>

class QPushButton;
class QWidget;
class QVBoxLayout;

// Base of the progress windows: a caption, a "&Cancelar" button at the
// bottom and the cancel flag the running engine reads. Escape does nothing
// and the window has no title-bar buttons: only "&Cancelar" stops a run.
class TMVFrmProgressBase : public TMVfrmForm
{
    Q_OBJECT

public:
    explicit TMVFrmProgressBase(QWidget *parent = nullptr);

    QString TitleText() const { return FTitleText; }
    void SetTitleText(const QString &value) { FTitleText = value; }
    QString SucessTextMsg() const { return FSucessTextMsg; }
    void SetSucessTextMsg(const QString &value) { FSucessTextMsg = value; }
    QString CancelTextMsg() const { return FCancelTextMsg; }
    void SetCancelTextMsg(const QString &value) { FCancelTextMsg = value; }
    bool CanCancel() const { return FCanCancel; }
    void SetCanCancel(bool value) { FCanCancel = value; }

    bool UserCanceled() const { return FUserCanceled.load(); }

    // Disables every other window of the application while the engine runs
    // with this window shown by itself; DisableModalMode() gives them back.
    void EnableModalMode();
    void DisableModalMode();

    QPushButton *BtnCancelar() const { return FBtnCancelar; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    QVBoxLayout *BodyLayout() const { return FBodyLayout; }
    QWidget *CancelPanel() const { return FCancelPanel; }
    // Called on show, after the caption and cancel panel were set.
    virtual void PrepareToShow() {}

private:
    void Cancelar();

    QString FTitleText;
    QString FSucessTextMsg;
    QString FCancelTextMsg;
    bool FCanCancel = true;
    std::atomic<bool> FUserCanceled{false};
    QVBoxLayout *FBodyLayout = nullptr;
    QWidget *FCancelPanel = nullptr;
    QPushButton *FBtnCancelar = nullptr;
    QList<QWidget *> FDisabledWindows;
};
