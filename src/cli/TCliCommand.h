#pragma once

#include <QString>
#include <QStringList>

class TCliArguments;
class TCliContext;

// One command of lumo-cli ("competencia criar", "gerar", ...). Each command
// lives in its own file under commands/ and registers itself with a static
// TCliCommandRegistration, so adding a command touches no other file.
class TCliCommand
{
public:
    virtual ~TCliCommand() = default;
    // The words that name the command: {"competencia", "criar"}.
    virtual QStringList Path() const = 0;
    // One line for the help: arguments and options after the command words.
    virtual QString Usage() const = 0;
    // Options (without "--") that take a value, and flags; anything else is a usage error.
    virtual QStringList ValueOptions() const { return {}; }
    virtual QStringList Flags() const { return {}; }
    // words: what follows the command words. Returns a TCliExit code.
    virtual int Run(TCliContext &context, const TCliArguments &arguments, const QStringList &words) = 0;
};
