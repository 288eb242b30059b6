/*
 * Holds a date as masked text and parses it only when asked, so a half-typed date can stay in the
 * field and reads as invalid.
 */
#include "TMVEditData.h"

#include <MVFormat.h>

TMVEditData::TMVEditData(QWidget *parent)
    : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
    setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
}

bool TMVEditData::Vazia() const
{
    QString digitos = text();
    // The mask's slashes are part of text() even in an untouched field, so empty means that
    // nothing remains without them.
    digitos.remove(QLatin1Char('/')).remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    return digitos.isEmpty();
}

QDate TMVEditData::Data() const
{
    if (Vazia())
        return QDate();
    // The whole text has to match and be a real day: "31/02/2024" gives an invalid date.
    return QDate::fromString(text(), QStringLiteral("dd/MM/yyyy"));
}

void TMVEditData::SetData(const QDate &data)
{
    // Dates before 1900 are the empty date of the old files.
    if (!data.isValid() || data.year() < 1900)
        clear();
    else
        setText(MVFormat::FormatDate(data));
}
