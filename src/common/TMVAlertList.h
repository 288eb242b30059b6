#pragma once

#include "TMVAlert.h"

#include <QList>
#include <QString>

// Ordered errors and warnings. Rules never stop at the first problem: they add
// every one here and the caller shows the whole list or joins it into a message.
class TMVAlertList
{
public:
    void AddAlert(const TMVAlert &alert);
    void AddAlert(const QString &text) { AddError(text); }
    void AddAlert(const QString &text, const QString &moviment) { AddError(text, moviment); }
    void AddError(const QString &text);
    void AddError(const QString &text, const QString &moviment);
    void AddWarning(const QString &text);
    void AddWarning(const QString &text, const QString &moviment);
    // msgErro, a line break, "Competência: 2013/07" and, when descriptions
    // are given, "     desc1: 1.234,50   desc2: 0,00".
    void AddError(const QString &msgErro, const QString &competencia,
        const QStringList &descricaoCampo, const QList<double> &valorCampo);
    // Appends a copy of every alert of other (a null list is ignored).
    void AddAlertList(const TMVAlertList *other);
    void Clear();

    int Count() const { return static_cast<int>(FAlerts.size()); }
    int GetErrorsCount() const { return FErrorsCount; }
    int GetWarningsCount() const { return FWarningsCount; }
    bool HasError() const { return FErrorsCount > 0; }
    const QList<TMVAlert> &GetAlertList() const { return FAlerts; }
    const TMVAlert &at(int index) const { return FAlerts.at(index); }

    // Every alert's text followed by a line break.
    QString ToStringMessage() const;

private:
    QList<TMVAlert> FAlerts;
    int FErrorsCount = 0;
    int FWarningsCount = 0;
};
