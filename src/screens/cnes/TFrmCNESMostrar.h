#pragma once

#include <base/TMVfrmDialog.h>

#include <cnes/TCNES.h>

class QCheckBox;
class QLineEdit;
class TMVEditData;
class TMVEditDigitos;
class TMVEditMunicipio;

// "CNES": one entry of the CNES register, new (typed by hand) or existing.
// The code is typed only for a new entry. OK lists every check that fails
// in one message and stays; otherwise the entry is stored with the state of
// its municipality.
class TFrmCNESMostrar : public TMVfrmDialog
{
    Q_OBJECT

public:
    // cnes empty: a new entry.
    explicit TFrmCNESMostrar(const QString &cnes, QWidget *parent = nullptr);

    const TCNES &CNES() const { return FCNES; }
    bool Novo() const { return FNovo; }
    TMVEditDigitos *EdCNES() const { return FEdCNES; }
    QLineEdit *EdRazaoSocial() const { return FEdRazaoSocial; }
    QLineEdit *EdNomeFantasia() const { return FEdNomeFantasia; }
    TMVEditDigitos *EdCNPJ() const { return FEdCNPJ; }
    TMVEditMunicipio *EdMunicipio() const { return FEdMunicipio; }
    TMVEditData *EdDtInclusao() const { return FEdDtInclusao; }
    QCheckBox *CkUrgencia() const { return FCkUrgencia; }

    // What OK does: true when stored.
    bool Confirmar();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void LerDados();

    TCNES FCNES;
    bool FNovo = true;
    bool FMostrado = false;
    TMVEditDigitos *FEdCNES = nullptr;
    QLineEdit *FEdRazaoSocial = nullptr;
    QLineEdit *FEdNomeFantasia = nullptr;
    TMVEditDigitos *FEdCNPJ = nullptr;
    TMVEditMunicipio *FEdMunicipio = nullptr;
    TMVEditData *FEdDtInclusao = nullptr;
    QCheckBox *FCkUrgencia = nullptr;
};
