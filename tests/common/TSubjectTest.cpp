/*
 * Tests how a subject notifies its observers and how their answers stop its work. The counting
 * engine publishes its position at intervals and looks at Canceled only after such a notification,
 * and the recording observers write each update to a log owned by the test. Comparing the log and
 * the number of items done shows who was told, in which order, and when a cancel took effect.
 */
#include "TSubject.h"
#include "QtPrinters.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace
{

// Records what it saw and answers a fixed cancel request.
class RecordingObserver : public IObserver
{
public:
    // The log is not owned and must outlive the observer. Several observers can share one log,
    // which makes their order visible.
    explicit RecordingObserver(QStringList *log, const QString &name, bool cancel = false)
        : FLog(log)
        , FName(name)
        , FCancel(cancel)
    {
    }

    // Position 1 of 2 seen by observer "a" is logged as "a:1/2".
    void Update(const TSubject &subject) override
    {
        FLog->append(FName + QLatin1Char(':') + QString::number(subject.SubjectInfo().Position)
            + QLatin1Char('/') + QString::number(subject.SubjectInfo().Max));
    }
    bool UserCanceled() const override { return FCancel; }
    void SetCancel(bool cancel) { FCancel = cancel; }

private:
    QStringList *FLog;
    QString FName;
    bool FCancel;
};

// A small engine that counts to a limit, notifying every few items and
// stopping at its next check point once cancelled.
class CountingEngine : public TSubject
{
public:
    // Returns the number of items done, counting the one at which it stopped. The interval must
    // not be zero, as it is used as a divisor. The default cancelPosition of -1 never matches,
    // since i starts at 1.
    int Run(int items, int interval, RecordingObserver *cancelAt = nullptr, int cancelPosition = -1)
    {
        FSubjectInfo.Max = items;
        FSubjectInfo.Position = 0;
        NotifyObservers();
        int done = 0;
        for (int i = 1; i <= items; ++i) {
            FSubjectInfo.Position = i;
            ++done;
            if (cancelAt && i == cancelPosition)
                cancelAt->SetCancel(true);
            // Items after the last full interval are not notified: 250 items at interval 100
            // notify at 0, 100 and 200.
            if (i % interval == 0) {
                NotifyObservers();
                if (Canceled())
                    break;
            }
        }
        return done;
    }
};

TEST(TSubject, WithoutObserversRunsToTheEndAndIsNeverCancelled)
{
    CountingEngine engine;
    EXPECT_EQ(engine.Run(250, 100), 250);
    EXPECT_FALSE(engine.SubjectInfo().UserCanceled);
    EXPECT_FALSE(engine.Canceled());
}

TEST(TSubject, AddingTheSameObserverTwiceKeepsOneEntry)
{
    QStringList log;
    RecordingObserver observer(&log, QStringLiteral("a"));
    CountingEngine engine;
    engine.AddObserver(&observer);
    engine.AddObserver(&observer);
    engine.AddObserver(nullptr);
    EXPECT_EQ(engine.ObserverCount(), 1);
    // Three updates give three log lines; a second entry for the same observer would double them.
    // The null observer is not counted either.
    engine.Run(2, 1);
    EXPECT_EQ(log,
        (QStringList {
            QStringLiteral("a:0/2"), QStringLiteral("a:1/2"), QStringLiteral("a:2/2") }));
}

TEST(TSubject, RemovingTheLastObserverAndAddingAgainWorks)
{
    QStringList log;
    RecordingObserver observer(&log, QStringLiteral("a"));
    CountingEngine engine;
    engine.AddObserver(&observer);
    engine.DeleteObserver(&observer);
    EXPECT_EQ(engine.ObserverCount(), 0);
    engine.Run(1, 1);
    EXPECT_TRUE(log.isEmpty());
    engine.DeleteObserver(&observer); // removing what is not there does nothing
    engine.AddObserver(&observer);
    EXPECT_EQ(engine.ObserverCount(), 1);
    engine.Run(1, 1);
    // One item at interval 1 notifies twice, at position 0 and at position 1.
    EXPECT_EQ(log.size(), 2);
}

TEST(TSubject, ObserversAreUpdatedInOrderAndTheLastAnswerCounts)
{
    QStringList log;
    RecordingObserver first(&log, QStringLiteral("a"), true);
    RecordingObserver second(&log, QStringLiteral("b"), false);
    CountingEngine engine;
    engine.AddObserver(&first);
    engine.AddObserver(&second);
    // The first observer asks to cancel, but the second answers after it and its "no" replaces the
    // request, so the run goes to the end.
    EXPECT_EQ(engine.Run(3, 1), 3);
    EXPECT_FALSE(engine.SubjectInfo().UserCanceled);
    EXPECT_EQ(log.mid(0, 2), (QStringList { QStringLiteral("a:0/3"), QStringLiteral("b:0/3") }));

    CountingEngine reversed;
    reversed.AddObserver(&second);
    reversed.AddObserver(&first);
    // With the order reversed the request stands. It is already given at position 0, but the
    // engine checks only inside the loop, so one item is done.
    EXPECT_EQ(reversed.Run(3, 1), 1);
    EXPECT_TRUE(reversed.SubjectInfo().UserCanceled);
}

TEST(TSubject, CancelIsSeenAtTheNextNotification)
{
    QStringList log;
    RecordingObserver observer(&log, QStringLiteral("a"));
    CountingEngine engine;
    engine.AddObserver(&observer);
    // Cancelled at item 150, the engine notices at item 200 (interval 100).
    EXPECT_EQ(engine.Run(1000, 100, &observer, 150), 200);
    EXPECT_TRUE(engine.SubjectInfo().UserCanceled);
}

TEST(TSubject, RequestCancelStopsEvenWithoutObservers)
{
    CountingEngine engine;
    engine.RequestCancel();
    // The request is made before Run and survives its start. The first check comes at item 100.
    EXPECT_EQ(engine.Run(500, 100), 100);
    EXPECT_TRUE(engine.Canceled());
}

} // namespace
