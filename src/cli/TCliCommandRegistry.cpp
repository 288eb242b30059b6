/*
 * Holds the registered commands and picks one from the typed words. The registry owns them, so
 * callers must not delete the pointers it hands out.
 */
#include "TCliCommandRegistry.h"

#include <algorithm>

TCliCommandRegistry &TCliCommandRegistry::Instance()
{
    // Created on first use, so static registrations in other source files can run in any order.
    static TCliCommandRegistry registry;
    return registry;
}

void TCliCommandRegistry::Add(std::unique_ptr<TCliCommand> command)
{
    FCommands.push_back(std::move(command));
}

TCliCommand *TCliCommandRegistry::Find(const QStringList &words) const
{
    TCliCommand *best = nullptr;
    qsizetype bestLength = 0;
    for (const auto &command : FCommands) {
        const QStringList path = command->Path();
        // The size test keeps std::equal within words. Of equally long matches the first
        // registered wins, and an empty path is passed over.
        if (path.size() > words.size() || path.size() <= bestLength)
            continue;
        if (std::equal(path.cbegin(), path.cend(), words.cbegin())) {
            best = command.get();
            bestLength = path.size();
        }
    }
    return best;
}

QList<TCliCommand *> TCliCommandRegistry::Commands() const
{
    QList<TCliCommand *> result;
    for (const auto &command : FCommands)
        result.append(command.get());
    // Sorted by path, since the registration order across source files is not fixed.
    std::sort(result.begin(), result.end(), [](TCliCommand *a, TCliCommand *b) {
        return a->Path().join(QLatin1Char(' ')) < b->Path().join(QLatin1Char(' '));
    });
    return result;
}
