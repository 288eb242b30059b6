/*
 * Asks for a plan type and code and looks the plan up within one operator. OK runs Confirmar,
 * which checks the input first and searches only when nothing is missing. The dialog is accepted
 * only on a key other than 0, which the caller then reads from PlanoEncontrado; a refusal shows a
 * message and leaves the input in place.
 */
#include "TfrmLocalizarPlano.h"

#include <base/MVWindows.h>
#include <plano/TPlanoLocalizacao.h>

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TfrmLocalizarPlano::TfrmLocalizarPlano(const QString &operadoraId, QWidget *parent)
    : TMVfrmDialog(parent), FOperadoraID(operadoraId)
{
    setWindowTitle(QStringLiteral("Localizar Plano"));
    auto *grupo = new QGroupBox(QStringLiteral("Tipo do Plano"), this);
    auto *tipos = new QHBoxLayout(grupo);
    FRbRPS = new QRadioButton(QStringLiteral("&RPS"), grupo);
    FRbSCPA = new QRadioButton(QStringLiteral("&SCPA"), grupo);
    tipos->addWidget(FRbRPS);
    tipos->addWidget(FRbSCPA);
    tipos->addStretch(1);
    // Neither is chosen at first: the user says which.
    auto *exclusivos = new QButtonGroup(this);
    exclusivos->addButton(FRbRPS);
    exclusivos->addButton(FRbSCPA);
    ClientLayout()->addWidget(grupo);

    auto *form = new QFormLayout;
    FEdCodigo = new QLineEdit(this);
    FEdCodigo->setObjectName(QStringLiteral("edCodigoPlano"));
    FEdCodigo->setMaxLength(20);
    form->addRow(QStringLiteral("&Código do Plano:"), FEdCodigo);
    ClientLayout()->addLayout(form);

    // The base class wires OK straight to accept. Left connected, it would close the dialog even
    // when Confirmar returns false.
    disconnect(BtnOK(), &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnOK(), &QPushButton::clicked, this, [this] {
        if (Confirmar())
            accept();
    });
    FRbRPS->setFocus();
}

QString TfrmLocalizarPlano::TipoEscolhido() const
{
    if (FRbRPS->isChecked())
        return QStringLiteral("RPS");
    if (FRbSCPA->isChecked())
        return QStringLiteral("SCPA");
    // With neither button ticked the type is empty, and Verificar receives it that way.
    return QString();
}

bool TfrmLocalizarPlano::Confirmar()
{
    const QString tipo = TipoEscolhido();
    // Outer blanks are dropped before both the check and the search: " 123 " is looked up as
    // "123", and a code of blanks alone counts as empty.
    const QString codigo = FEdCodigo->text().trimmed();
    const TPlanoMensagem falta = TPlanoLocalizacao::Verificar(tipo, codigo);
    if (!falta.Vazia()) {
        MVWindows::MessageBox(this, falta.Texto, falta.Titulo, QMessageBox::Warning);
        return false;
    }
    TPlanoLocalizacao localizacao;
    // Assigned whether or not a plan is found, so a search that fails after an earlier success
    // puts the key back to 0.
    FPlanoEncontrado = localizacao.Localizar(FOperadoraID, tipo, codigo);
    if (FPlanoEncontrado == 0) {
        MVWindows::MessageBox(this, localizacao.Mensagem().Texto, localizacao.Mensagem().Titulo,
                              QMessageBox::Warning);
        return false;
    }
    return true;
}
