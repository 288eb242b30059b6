#pragma once

#include "TMVAttachment.h"
#include "TMVMailAddress.h"

#include <QList>
#include <QString>

enum class TMailPriority { mpyNormal, mpyHigh, mpyLow };

// A message to send: sender, recipients, subject, body (plain or HTML) and
// attachments, in the order they will travel.
struct TMVMailMessage
{
    TMVMailAddress From;
    QString ReplyTo;
    QList<TMVMailAddress> To;
    QList<TMVMailAddress> CC;
    QList<TMVMailAddress> BCC;
    TMailPriority Priority = TMailPriority::mpyHigh;
    bool IsBodyHtml = false;
    QString Subject;
    QString Body;
    QList<TMVAttachment> Attachments;

    // Adds every non-blank part of an address text split at ";".
    static QList<TMVMailAddress> SplitAddresses(const QString &text);
};
