/*
 * Shows a subject's progress on a stream. Update builds one line through ProgressLine and Bar,
 * then redraws it in place on a terminal or, when forced elsewhere, writes a new line each time.
 * Finish ends an open terminal line and also runs in the destructor, so the stream must outlive
 * the observer.
 */
#include "TMVConsoleObserver.h"

#include "TSubject.h"

#include <algorithm>
#include <unistd.h>

namespace
{

QString Bar(qint64 position, qint64 max)
{
    QString text = QString::number(position) + QLatin1Char('/') + QString::number(max);
    if (max > 0) {
        // Division rounds down, so 199 of 200 is 99%; a position past max stays at 100%.
        const qint64 percent = std::clamp<qint64>(position * 100 / max, 0, 100);
        text += QStringLiteral(" (") + QString::number(percent) + QStringLiteral("%)");
    }
    return text;
}

} // namespace

TMVConsoleObserver::TMVConsoleObserver(FILE *output, bool force)
    : FOutput(output)
{
    // The null test comes first because fileno needs a real stream; a null output disables the
    // observer even with force.
    FTerminal = output && isatty(fileno(output));
    FEnabled = output && (FTerminal || force);
}

TMVConsoleObserver::~TMVConsoleObserver()
{
    Finish();
}

QString TMVConsoleObserver::ProgressLine(
    const QString &varText, qint64 position, qint64 max, qint64 globalPosition, qint64 globalMax)
{
    QStringList parts;
    if (globalMax > 0)
        parts << QStringLiteral("Total ") + Bar(globalPosition, globalMax);
    if (max > 0)
        parts << Bar(position, max);
    if (!varText.isEmpty())
        parts << varText;
    return parts.join(QStringLiteral("  "));
}

void TMVConsoleObserver::Update(const TSubject &subject)
{
    if (!FEnabled)
        return;
    const TSubjectInfo &info = subject.SubjectInfo();
    const QString line
        = ProgressLine(info.VarText, info.Position, info.Max, info.GlobalPosition, info.GlobalMax);
    if (FTerminal) {
        // Carriage return and "erase to end of line" redraw the same line.
        std::fputs("\r\033[K", FOutput);
        std::fputs(line.toLocal8Bit().constData(), FOutput);
        FLineOpen = true;
    } else {
        std::fputs(line.toUtf8().constData(), FOutput);
        std::fputc('\n', FOutput);
    }
    // A terminal line has no line break yet, so without the flush it could wait in the buffer.
    std::fflush(FOutput);
}

void TMVConsoleObserver::Finish()
{
    if (FLineOpen && FOutput) {
        std::fputc('\n', FOutput);
        std::fflush(FOutput);
    }
    // Makes a second Finish, such as the destructor's, write nothing.
    FLineOpen = false;
}
