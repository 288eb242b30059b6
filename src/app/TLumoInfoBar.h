#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QToolButton;

// The information bar under the tool bar: the current operator's ANS
// registration, name and CNPJ, the competence and batch, a button for
// choosing another pair, and the maker's logo at the right.
class TLumoInfoBar : public QWidget
{
    Q_OBJECT

public:
    TLumoInfoBar(QAction *selecionarOperadora, QWidget *parent = nullptr);

    void SetValues(const QString &registroAns, const QString &nome, const QString &cnpj, const QString &competencia,
                   const QString &lote);
    void Clear();

    QString RegistroAns() const;
    QString Nome() const;
    QString Cnpj() const;
    QString Competencia() const;
    QString Lote() const;

signals:
    void LogoClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *AddField(const QString &label, const QString &sample, const QString &hint = QString());

    QLineEdit *FRegistro = nullptr;
    QLineEdit *FNome = nullptr;
    QLineEdit *FCnpj = nullptr;
    QLineEdit *FCompetencia = nullptr;
    QLineEdit *FLote = nullptr;
    QLabel *FLogo = nullptr;
};
