#pragma once

#include <base/TMVfrmDialog.h>

class QLineEdit;
class QRadioButton;

// "Localizar Plano": the type (RPS or SCPA) and the code of a plan of the
// operator. OK finds the plan with exactly that type and code; when the
// type or the code is missing, or no plan has them, it says so and stays.
class TfrmLocalizarPlano : public TMVfrmDialog
{
    Q_OBJECT

public:
    explicit TfrmLocalizarPlano(const QString &operadoraId, QWidget *parent = nullptr);

    QRadioButton *RbRPS() const { return FRbRPS; }
    QRadioButton *RbSCPA() const { return FRbSCPA; }
    QLineEdit *EdCodigo() const { return FEdCodigo; }
    // The key of the plan found by OK; 0 before.
    int PlanoEncontrado() const { return FPlanoEncontrado; }

    // What OK does: true when the plan was found.
    bool Confirmar();

private:
    QString TipoEscolhido() const;

    QString FOperadoraID;
    int FPlanoEncontrado = 0;
    QRadioButton *FRbRPS = nullptr;
    QRadioButton *FRbSCPA = nullptr;
    QLineEdit *FEdCodigo = nullptr;
};
