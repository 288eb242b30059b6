#pragma once

#include "TMVFrmProgressBase.h"

#include <IObserver.h>
#include <TSubject.h>

class QLabel;
class QProgressBar;

// The standard observer of the long engines: a header, an endless "Aguarde"
// bar, the current and the overall progress (each a fixed label, a variable
// label and a bar) and "&Cancelar". Shown by itself or hosted in a wizard page.
//
// Update() may be called from the engine's own thread: the values are then
// handed to the window's thread and the cancel answer is read from an atomic
// flag. Called on the window's thread it also processes pending events,
// which keeps the window alive while the engine runs there.
class TMVFrmProgress : public TMVFrmProgressBase, public IObserver
{
    Q_OBJECT

public:
    explicit TMVFrmProgress(QWidget *parent = nullptr);

    void Update(const TSubject &subject) override;
    bool UserCanceled() const override { return TMVFrmProgressBase::UserCanceled(); }

    bool ShowAnimateImage() const { return FShowAnimateImage; }
    bool ShowProgress() const { return FShowProgress; }
    bool ShowProgressGlobal() const { return FShowProgressGlobal; }
    bool ShowVarText() const { return FShowVarText; }
    void SetShowAnimateImage(bool value) { FShowAnimateImage = value; }
    void SetShowProgress(bool value) { FShowProgress = value; }
    void SetShowProgressGlobal(bool value) { FShowProgressGlobal = value; }
    void SetShowVarText(bool value) { FShowVarText = value; }

    void SetText(const QString &text);
    void SetGlobalText(const QString &text);
    void SetVarText(const QString &text);
    void SetVarGlobalText(const QString &text);
    void SetCaption(const QString &text);
    void SetHeaderText(const QString &text);
    // Recomputes which panels show and the window height after the flags changed.
    void SetProgressInformation();

    QProgressBar *ProgressBar() const { return FBar; }
    QProgressBar *GlobalProgressBar() const { return FGlobalBar; }
    QLabel *VarTextLabel() const { return FVarLabel; }
    QLabel *VarGlobalTextLabel() const { return FVarGlobalLabel; }

protected:
    void PrepareToShow() override;

private:
    void ApplyInfo(const TSubjectInfo &info);
    QWidget *MakeProgressPanel(const QString &name, QLabel *&fixedLabel, QLabel *&varLabel, QProgressBar *&bar);

    bool FShowAnimateImage = false;
    bool FShowProgress = true;
    bool FShowProgressGlobal = false;
    bool FShowVarText = false;
    QWidget *FHeaderPanel = nullptr;
    QLabel *FHeaderLabel = nullptr;
    QWidget *FAnimatePanel = nullptr;
    QWidget *FProgressPanel = nullptr;
    QWidget *FGlobalPanel = nullptr;
    QLabel *FTextLabel = nullptr;
    QLabel *FVarLabel = nullptr;
    QProgressBar *FBar = nullptr;
    QLabel *FGlobalTextLabel = nullptr;
    QLabel *FVarGlobalLabel = nullptr;
    QProgressBar *FGlobalBar = nullptr;
};
