#pragma once

#include <QDate>
#include <QLineEdit>

// A date field typed as dd/mm/aaaa (digits only, the slashes are there);
// it may stay empty, which means "not informed".
class TMVEditData : public QLineEdit
{
    Q_OBJECT

public:
    explicit TMVEditData(QWidget *parent = nullptr);

    // Invalid when empty or not a date.
    QDate Data() const;
    void SetData(const QDate &data);
    bool Vazia() const;
    // Empty or a real date.
    bool Valida() const { return Vazia() || Data().isValid(); }
};
