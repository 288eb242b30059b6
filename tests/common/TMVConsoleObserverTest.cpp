/*
 * Follows progress from an engine through an observer to a stream, and a cancel request back from
 * the observer to the engine. A small engine publishes chosen numbers, and the text written to a
 * temporary file is compared with the expected lines. The cancel test needs no output and sends a
 * real signal to its own process.
 */
#include "TMVConsoleObserver.h"
#include "QtPrinters.h"
#include "TSubject.h"

#include <QByteArray>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>

namespace
{

class ProgressEngine : public TSubject
{
public:
    // The fields are filled before NotifyObservers, since observers read them during that call.
    void Step(
        int position, int max, const QString &text, unsigned globalPosition = 0, int globalMax = 0)
    {
        FSubjectInfo.Position = position;
        FSubjectInfo.Max = max;
        FSubjectInfo.VarText = text;
        FSubjectInfo.GlobalPosition = globalPosition;
        FSubjectInfo.GlobalMax = globalMax;
        NotifyObservers();
    }
};

QByteArray ReadAll(FILE *file)
{
    // A stream that was just written must be flushed or repositioned before it is read. Each pass
    // appends only the n bytes received, as the last block is usually shorter than the buffer.
    std::fflush(file);
    std::rewind(file);
    QByteArray data;
    char buffer[256];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        data.append(buffer, static_cast<qsizetype>(n));
    return data;
}

TEST(TMVConsoleObserver, WritesNothingToANonTerminalUnlessForced)
{
    FILE *file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        // The inner block ends the observer's life before the file is read and closed.
        TMVConsoleObserver observer(file);
        EXPECT_FALSE(observer.Enabled());
        ProgressEngine engine;
        engine.AddObserver(&observer);
        engine.Step(1, 10, QStringLiteral("linha 1"));
    }
    EXPECT_TRUE(ReadAll(file).isEmpty());
    std::fclose(file);
}

TEST(TMVConsoleObserver, ForcedWritesOneLinePerUpdate)
{
    FILE *file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        TMVConsoleObserver observer(file, true);
        ProgressEngine engine;
        engine.AddObserver(&observer);
        engine.Step(0, 200, QStringLiteral("Importando"));
        engine.Step(100, 200, QStringLiteral("Linha 100 de São Paulo"));
        engine.Step(3, 4, QString(), 1, 2);
    }
    // 100 of 200 gives 50%. The third update has a global maximum, so the total comes first, and
    // its empty text adds nothing after 75%.
    EXPECT_EQ(QString::fromUtf8(ReadAll(file)),
        QStringLiteral("0/200 (0%)  Importando\n"
                       "100/200 (50%)  Linha 100 de São Paulo\n"
                       "Total 1/2 (50%)  3/4 (75%)\n"));
    std::fclose(file);
}

TEST(TMVConsoleObserver, ProgressLineLeavesOutWhatIsNotSet)
{
    // A maximum of zero drops the numbers, which also avoids dividing by it. For 12 of 10 the
    // percentage stops at 100 while the numbers stay as given.
    EXPECT_EQ(
        TMVConsoleObserver::ProgressLine(QStringLiteral("x"), 5, 0, 0, 0), QStringLiteral("x"));
    EXPECT_EQ(TMVConsoleObserver::ProgressLine(QString(), 0, 0, 0, 0), QString());
    EXPECT_EQ(
        TMVConsoleObserver::ProgressLine(QString(), 12, 10, 0, 0), QStringLiteral("12/10 (100%)"));
}

// A signal handler receives only the signal number, so it reaches the observer through this
// pointer, which must be set before the handler is installed.
TMVConsoleObserver *gInterrupted = nullptr;

void OnInterrupt(int)
{
    gInterrupted->RequestCancel();
}

TEST(TMVConsoleObserver, CancelFromASignalHandlerStopsTheEngine)
{
    TMVConsoleObserver observer(nullptr);
    gInterrupted = &observer;
    const auto previous = std::signal(SIGINT, OnInterrupt);
    ProgressEngine engine;
    engine.AddObserver(&observer);
    engine.Step(1, 3, QString());
    EXPECT_FALSE(engine.Canceled());
    // raise returns after the handler has run, so the previous handler can be restored right away.
    // The engine itself learns of the cancel only at the next Step.
    std::raise(SIGINT);
    std::signal(SIGINT, previous);
    EXPECT_TRUE(observer.UserCanceled());
    engine.Step(2, 3, QString());
    EXPECT_TRUE(engine.Canceled());
    EXPECT_TRUE(engine.SubjectInfo().UserCanceled);
    gInterrupted = nullptr;
}

} // namespace
