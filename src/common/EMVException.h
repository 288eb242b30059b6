#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// Base of every error the system raises. It carries the Portuguese message the
// user sees; front ends show message() as it stands.
class EMVException : public std::exception
{
public:
    explicit EMVException(const QString &message)
        : FMessage(message)
        , FUtf8(message.toUtf8())
    {
    }

    const QString &message() const noexcept { return FMessage; }
    const char *what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// A problem with the database file or the connection (open, upgrade, utilities).
class EMVDatabaseError : public EMVException
{
public:
    using EMVException::EMVException;
};

// A problem with a file the user gave (missing, unreadable, wrong format).
class EMVFileError : public EMVException
{
public:
    using EMVException::EMVException;
};

// The user asked a long operation to stop.
class EMVCanceled : public EMVException
{
public:
    using EMVException::EMVException;
};
