#pragma once

#include <base/TMVfrmDialog.h>

class QAbstractItemView;
class QCheckBox;
class QComboBox;
class QLineEdit;
class TMVListaModel;

// "Localizar": moves a list to the first row, in its order, whose chosen
// field begins with the text typed (or equals it, with "Coincidir campo
// inteiro"), letter case ignored unless "Diferenciar maiúsculas/Minúsculas"
// is ticked. When no row matches it says so and stays open.
class TMVFrmDBLocate : public TMVfrmDialog
{
    Q_OBJECT

public:
    // The fields offered are the visible columns of the list, by caption in
    // alphabetical order; `campoPadrao` is chosen first when it is one of
    // them. The text starts as `valorInicial` with the caret after it.
    TMVFrmDBLocate(TMVListaModel *model, QAbstractItemView *view, const QString &campoPadrao,
                   const QString &valorInicial = QString(), QWidget *parent = nullptr);

    QComboBox *CbCampo() const { return FCbCampo; }
    QLineEdit *EdTexto() const { return FEdTexto; }
    QCheckBox *CkCampoInteiro() const { return FCkCampoInteiro; }
    QCheckBox *CkMaiusculas() const { return FCkMaiusculas; }

    // What OK does: true (and the list on the row) when a row was found.
    bool Confirmar();

    static QString MensagemNaoLocalizado(const QString &titulo, const QString &texto);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TMVListaModel *FModel;
    QAbstractItemView *FView;
    QComboBox *FCbCampo = nullptr;
    QLineEdit *FEdTexto = nullptr;
    QCheckBox *FCkCampoInteiro = nullptr;
    QCheckBox *FCkMaiusculas = nullptr;
    bool FPrimeiroFoco = true;
};
