#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The command line split into words and options. Options are "--name value"
// or "--name=value"; a flag is an option without value. Which names take a
// value is given by the caller, because "--continuar FILE" and "--db FILE"
// look alike on the command line.
class TCliArguments
{
public:
    // valueOptions: option names (without "--") that take a value.
    TCliArguments(const QStringList &arguments, const QStringList &valueOptions);

    const QStringList &Words() const { return FWords; }
    bool Has(const QString &option) const { return FOptions.contains(option); }
    QString Value(const QString &option, const QString &fallback = QString()) const;
    // Options given that are not in the list, for usage errors.
    QStringList UnknownOptions(const QStringList &known) const;
    // The first option that wanted a value and got none, empty when all did.
    QString MissingValue() const { return FMissingValue; }

private:
    QStringList FWords;
    QMap<QString, QString> FOptions;
    QString FMissingValue;
};
