/*
 * Sorts the arguments in one pass into words, options with values and flags. A repeated option
 * keeps its last value.
 */
#include "TCliArguments.h"

TCliArguments::TCliArguments(const QStringList &arguments, const QStringList &valueOptions)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // A bare "--" and anything with a single dash count as words.
        if (!argument.startsWith(QLatin1String("--")) || argument.size() == 2) {
            FWords.append(argument);
            continue;
        }
        QString name = argument.mid(2);
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        if (equals >= 0) {
            // Splits at the first equals sign, so --db=a=b gives db the value a=b; valueOptions is
            // not consulted here.
            FOptions.insert(name.left(equals), name.mid(equals + 1));
            continue;
        }
        if (!valueOptions.contains(name)) {
            FOptions.insert(name, QString());
            continue;
        }
        if (i + 1 >= arguments.size()) {
            if (FMissingValue.isEmpty())
                FMissingValue = name;
            FOptions.insert(name, QString());
            continue;
        }
        // Takes the next argument even when it starts with "--"; the increment keeps it from being
        // read again.
        FOptions.insert(name, arguments.at(++i));
    }
}

QString TCliArguments::Value(const QString &option, const QString &fallback) const
{
    // The fallback applies to an absent option; a flag that was given yields an empty string.
    return FOptions.value(option, fallback);
}

QStringList TCliArguments::UnknownOptions(const QStringList &known) const
{
    QStringList unknown;
    for (auto it = FOptions.cbegin(); it != FOptions.cend(); ++it) {
        if (!known.contains(it.key()))
            unknown.append(it.key());
    }
    return unknown;
}
