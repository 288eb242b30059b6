#pragma once

#include <QString>

enum class TAlertType { atError, atWarning };

// One problem found by a business rule, an importer or a validator.
struct TMVAlert {
    QString AlertID = QStringLiteral("0");
    TAlertType AlertType = TAlertType::atError;
    QString Text;
    QString Field;
    QString Solution;
    QString Content;
    QString Moviment; // the movement the alert concerns, when there is one

    TMVAlert() = default;
    explicit TMVAlert(const QString &text)
        : Text(text)
    {
    }
    TMVAlert(TAlertType type, const QString &text)
        : AlertType(type)
        , Text(text)
    {
    }
    TMVAlert(TAlertType type, const QString &text, const QString &moviment)
        : AlertType(type)
        , Text(text)
        , Moviment(moviment)
    {
    }

    bool isError() const { return AlertType == TAlertType::atError; }
};
