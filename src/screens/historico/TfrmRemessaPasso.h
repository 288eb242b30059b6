#pragma once

#include <base/TMVfrmForm.h>

#include <QDate>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

// The small dialog of a filing's status step: "Marcar como Enviada" (date
// and protocol), "Marcar como Processada" (date and "all accepted") or
// "Recusar Movimento" (the regulator's reason). It only collects the values;
// the history checks and stores them.
class TfrmRemessaPasso : public TMVfrmForm
{
    Q_OBJECT

public:
    enum class TPasso { Envio, Processamento, Recusa };

    TfrmRemessaPasso(TPasso passo, const QString &descricao, QWidget *parent = nullptr);

    QDate Data() const;
    QString Protocolo() const;
    bool AceitarTodos() const;
    QString Motivo() const;

    QLineEdit *EdtProtocolo() const { return FProtocolo; }
    QPlainTextEdit *EdtMotivo() const { return FMotivo; }
    QCheckBox *ChkAceitarTodos() const { return FAceitarTodos; }

private:
    QDateEdit *FData = nullptr;
    QLineEdit *FProtocolo = nullptr;
    QCheckBox *FAceitarTodos = nullptr;
    QPlainTextEdit *FMotivo = nullptr;
};
