/*
 * Builds a progress window from stacked panels and feeds it from an engine's notifications. The
 * constructor creates the panels once; the show flags only store values, and
 * SetProgressInformation(), reached through PrepareToShow() when the window is shown, turns them
 * into visible panels and a height. During a run Update() copies the subject's values and
 * ApplyInfo() writes them to the bars on the window's thread.
 */
#include "TMVFrmProgress.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

namespace {
// Heights of the panels; all shown they make the full window of 277 pixels.
constexpr int FullHeight = 277;
constexpr int HeaderHeight = 44;
constexpr int AnimateHeight = 48;
constexpr int PanelHeight = 64;
// What the other panels leave of the full height: 277 - 44 - 48 - 2 * 64 = 57 pixels.
constexpr int CancelHeight = FullHeight - HeaderHeight - AnimateHeight - 2 * PanelHeight;
} // namespace

TMVFrmProgress::TMVFrmProgress(QWidget *parent)
    : TMVFrmProgressBase(parent)
{
    setMinimumWidth(460);

    FHeaderPanel = new QWidget(this);
    FHeaderPanel->setObjectName(QStringLiteral("pnlHeader"));
    FHeaderPanel->setFixedHeight(HeaderHeight);
    auto *header = new QHBoxLayout(FHeaderPanel);
    header->setContentsMargins(16, 8, 16, 0);
    FHeaderLabel = new QLabel(QStringLiteral("Aguarde o término do processamento."), FHeaderPanel);
    QFont bold = FHeaderLabel->font();
    bold.setBold(true);
    FHeaderLabel->setFont(bold);
    header->addWidget(FHeaderLabel);

    FAnimatePanel = new QWidget(this);
    FAnimatePanel->setObjectName(QStringLiteral("pnlAnimacao"));
    FAnimatePanel->setFixedHeight(AnimateHeight);
    auto *animate = new QVBoxLayout(FAnimatePanel);
    animate->setContentsMargins(16, 8, 16, 8);
    auto *busy = new QProgressBar(FAnimatePanel);
    busy->setRange(0, 0); // endless
    busy->setFormat(QStringLiteral("Aguarde"));
    busy->setTextVisible(true);
    busy->setAlignment(Qt::AlignCenter);
    animate->addWidget(busy);

    FProgressPanel = MakeProgressPanel(QStringLiteral("pnlProgresso"), FTextLabel, FVarLabel, FBar);
    FGlobalPanel = MakeProgressPanel(QStringLiteral("pnlProgressoGlobal"), FGlobalTextLabel, FVarGlobalLabel, FGlobalBar);

    BodyLayout()->addWidget(FHeaderPanel);
    BodyLayout()->addWidget(FAnimatePanel);
    BodyLayout()->addWidget(FProgressPanel);
    BodyLayout()->addWidget(FGlobalPanel);
    BodyLayout()->addStretch(1);
    CancelPanel()->setFixedHeight(CancelHeight);
}

// The label and bar parameters are references to the caller's member pointers, so one routine
// fills both the current and the overall set. The labels start hidden and take no room until a
// text is set.
QWidget *TMVFrmProgress::MakeProgressPanel(const QString &name, QLabel *&fixedLabel, QLabel *&varLabel,
                                           QProgressBar *&bar)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(name);
    panel->setFixedHeight(PanelHeight);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(16, 6, 16, 6);
    auto *labels = new QHBoxLayout;
    labels->setSpacing(5);
    fixedLabel = new QLabel(panel);
    varLabel = new QLabel(panel);
    varLabel->setObjectName(name + QStringLiteral("Var"));
    fixedLabel->hide();
    varLabel->hide();
    labels->addWidget(fixedLabel);
    labels->addWidget(varLabel, 1);
    layout->addLayout(labels);
    bar = new QProgressBar(panel);
    bar->setRange(0, 100);
    bar->setValue(0);
    layout->addWidget(bar);
    return panel;
}

void TMVFrmProgress::SetText(const QString &text)
{
    FTextLabel->setText(text);
    FTextLabel->show();
}

void TMVFrmProgress::SetGlobalText(const QString &text)
{
    FGlobalTextLabel->setText(text);
    FGlobalTextLabel->show();
}

void TMVFrmProgress::SetVarText(const QString &text)
{
    FVarLabel->setText(text);
    FVarLabel->show();
    // repaint() draws at once instead of waiting for the event loop, so the text changes even
    // while the engine keeps this thread busy.
    FVarLabel->repaint();
}

void TMVFrmProgress::SetVarGlobalText(const QString &text)
{
    FVarGlobalLabel->setText(text);
    FVarGlobalLabel->show();
}

void TMVFrmProgress::SetCaption(const QString &text)
{
    // The base class sets the window title from the stored one at each show, so a change to the
    // window title alone would be lost then.
    SetTitleText(text);
    setWindowTitle(text);
}

void TMVFrmProgress::SetHeaderText(const QString &text)
{
    FHeaderLabel->setText(text);
}

void TMVFrmProgress::PrepareToShow()
{
    SetProgressInformation();
}

void TMVFrmProgress::SetProgressInformation()
{
    // Starts from the full height and takes off each hidden panel. With the default flags the
    // animation and the overall progress are hidden: 277 - 48 - 64 = 165 pixels, or 108 without
    // the cancel panel.
    int height = FullHeight;
    FAnimatePanel->setVisible(FShowAnimateImage);
    FProgressPanel->setVisible(FShowProgress);
    FGlobalPanel->setVisible(FShowProgressGlobal);
    // The animation takes the header's place.
    FHeaderPanel->setVisible(!FShowAnimateImage);
    if (!FShowAnimateImage)
        height -= AnimateHeight;
    else
        height -= HeaderHeight;
    if (!FShowProgress)
        height -= PanelHeight;
    if (!FShowProgressGlobal)
        height -= PanelHeight;
    if (!CanCancel())
        height -= CancelHeight;
    // Embedded in a page, the layout there decides the height.
    if (isWindow())
        setFixedHeight(height);
}

void TMVFrmProgress::ApplyInfo(const TSubjectInfo &info)
{
    if (FShowProgress) {
        // The maximum goes first: QProgressBar ignores a value outside its range, so a position
        // above the old maximum would not show.
        if (FBar->maximum() != info.Max)
            FBar->setMaximum(info.Max);
        FBar->setValue(info.Position);
        if (FShowVarText)
            SetVarText(info.VarText);
    }
    if (FShowProgressGlobal) {
        if (FGlobalBar->maximum() != info.GlobalMax)
            FGlobalBar->setMaximum(info.GlobalMax);
        FGlobalBar->setValue(static_cast<int>(info.GlobalPosition));
    }
}

void TMVFrmProgress::Update(const TSubject &subject)
{
    const TSubjectInfo info = subject.SubjectInfo();
    // Widgets may be touched only on their own thread. The queued call carries its own copy of the
    // values, because the subject may have moved on by the time it runs.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, info] { ApplyInfo(info); }, Qt::QueuedConnection);
        return;
    }
    ApplyInfo(info);
    // This is where a press of "&Cancelar" is handled while the engine runs here.
    QCoreApplication::processEvents();
}
