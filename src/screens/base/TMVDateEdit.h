#pragma once

#include <QDate>
#include <QWidget>

class QLineEdit;
class QToolButton;

// A date field that may stay empty: typed as "dd/mm/aaaa" with the digits
// only, or picked from a calendar (the button, or F4 / Alt+Down in the field).
class TMVDateEdit : public QWidget
{
    Q_OBJECT

public:
    explicit TMVDateEdit(QWidget *parent = nullptr);

    // The date typed; invalid when empty or when what was typed is no date.
    QDate Data() const;
    void SetData(const QDate &date);
    // Nothing typed at all.
    bool Vazia() const;
    // Empty or a real date.
    bool Valida() const;
    QString Texto() const;
    void Limpar() { SetData(QDate()); }

    QLineEdit *Edit() const { return FEdit; }
    QToolButton *BotaoCalendario() const { return FBotao; }
    void SetReadOnly(bool readOnly);

    // Opens the calendar on the date typed (today when none).
    void AbrirCalendario();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *FEdit = nullptr;
    QToolButton *FBotao = nullptr;
};
