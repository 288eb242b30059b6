#pragma once

#include "TCliCommand.h"

#include <QList>
#include <memory>

// Every command lumo-cli knows, found by the longest run of leading words.
class TCliCommandRegistry
{
public:
    static TCliCommandRegistry &Instance();
    void Add(std::unique_ptr<TCliCommand> command);
    // The command whose path matches most leading words, or nullptr.
    TCliCommand *Find(const QStringList &words) const;
    QList<TCliCommand *> Commands() const;

private:
    std::vector<std::unique_ptr<TCliCommand>> FCommands;
};

// Static registration: `static TCliCommandRegistration<TMyCommand> registration;`
template <typename T>
struct TCliCommandRegistration
{
    TCliCommandRegistration() { TCliCommandRegistry::Instance().Add(std::make_unique<T>()); }
};
