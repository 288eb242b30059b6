/*
 * Collects alerts in order of arrival and counts errors and warnings apart. Each way of adding
 * ends in AddAlert(const TMVAlert &), the one place that raises a count and appends, so the counts
 * match the list as long as new ways go through it too. Clear resets all three together.
 */
#include "TMVAlertList.h"

#include "MVFormat.h"

void TMVAlertList::AddAlert(const TMVAlert &alert)
{
    if (alert.isError())
        ++FErrorsCount;
    else
        ++FWarningsCount;
    FAlerts.append(alert);
}

void TMVAlertList::AddError(const QString &text)
{
    AddAlert(TMVAlert(TAlertType::atError, text));
}

void TMVAlertList::AddError(const QString &text, const QString &moviment)
{
    AddAlert(TMVAlert(TAlertType::atError, text, moviment));
}

void TMVAlertList::AddWarning(const QString &text)
{
    AddAlert(TMVAlert(TAlertType::atWarning, text));
}

void TMVAlertList::AddWarning(const QString &text, const QString &moviment)
{
    AddAlert(TMVAlert(TAlertType::atWarning, text, moviment));
}

void TMVAlertList::AddError(const QString &msgErro, const QString &competencia,
    const QStringList &descricaoCampo, const QList<double> &valorCampo)
{
    QString text = msgErro + QStringLiteral("\r\n") + QStringLiteral("Competência: ")
        + MVFormat::FormatPeriodo(competencia);
    if (!descricaoCampo.isEmpty()) {
        // An amount missing from valorCampo shows as "0,00" instead of reading past the end of the
        // list.
        const auto money = [&](int i) {
            return MVFormat::FormatFloat(QStringLiteral("###,###,###,###,##0.00"),
                i < valorCampo.size() ? valorCampo.at(i) : 0.0);
        };
        // Two pairs are written whatever the list sizes: further descriptions are ignored, and
        // value(1) gives an empty name when there is just one.
        text += QStringLiteral("     ") + descricaoCampo.value(0) + QStringLiteral(": ") + money(0)
            + QStringLiteral("   ") + descricaoCampo.value(1) + QStringLiteral(": ") + money(1);
    }
    AddError(text);
}

void TMVAlertList::AddAlertList(const TMVAlertList *other)
{
    if (!other)
        return;
    // A copy first: the other list may be this one.
    const QList<TMVAlert> alerts = other->FAlerts;
    // Adding one by one lets AddAlert count each alert again, so the other list's counts are not
    // needed.
    for (const TMVAlert &alert : alerts)
        AddAlert(alert);
}

void TMVAlertList::Clear()
{
    FAlerts.clear();
    FErrorsCount = 0;
    FWarningsCount = 0;
}

QString TMVAlertList::ToStringMessage() const
{
    QString result;
    for (const TMVAlert &alert : FAlerts)
        result += alert.Text + QStringLiteral("\r\n");
    return result;
}
