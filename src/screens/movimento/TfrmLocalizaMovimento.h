#pragma once

#include "base/TMVfrmDialog.h"

#include <functional>

class QComboBox;
class QLineEdit;

// "Localizar ": finds a movement of the list by the beginning of its
// CNPJ/CPF, name or CNES (letter case counts). CNPJ/CPF and CNES take digits
// only (at most 14 and 10); choosing another field empties the text. OK asks
// the list to stand on the first row that matches and closes; when none does
// the user is told and the dialog stays for another try.
class TfrmLocalizaMovimento : public TMVfrmDialog
{
    Q_OBJECT

public:
    // The list's search: the column ("CNPJCPF", "RAZAOSOCIAL" or "CNES") and
    // the text; true when the list now stands on a matching row.
    using TLocalizar = std::function<bool(const QString &coluna, const QString &texto)>;

    explicit TfrmLocalizaMovimento(TLocalizar localizar, QWidget *parent = nullptr);

    QLineEdit *EdLocalizar() const { return FEdLocalizar; }
    QComboBox *CbCampo() const { return FCbCampo; }
    // The column of the field chosen.
    QString Coluna() const;

    bool Confirmar();

private:
    void CampoAlterado();

    TLocalizar FLocalizar;
    QLineEdit *FEdLocalizar = nullptr;
    QComboBox *FCbCampo = nullptr;
};
