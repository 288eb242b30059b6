#pragma once

#include <QComboBox>

// A choice list of a code table: each choice shows a text and stands for a
// code ("Próprio" = "P"). An empty or unknown code shows no choice; with an
// empty choice allowed (alterations send only what changes) the first entry
// is blank and stands for "".
class TMVComboCodigo : public QComboBox
{
    Q_OBJECT

public:
    explicit TMVComboCodigo(QWidget *parent = nullptr);

    void AdicionarOpcao(const QString &texto, const QString &codigo);
    void SetPermiteVazio(bool value);
    QString Codigo() const;
    void SetCodigo(const QString &codigo);
};
