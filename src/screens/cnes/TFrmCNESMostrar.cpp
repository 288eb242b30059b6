/*
 * Edits one CNES entry in a dialog that works on its own copy, FCNES. The constructor fills FCNES
 * from a blank entry or from the register and copies it into the fields; OK runs Confirmar, which
 * brings the fields back through LerDados, has TCNESCadastro check the result and stores it. The
 * dialog closes only when that succeeds, and the caller can then read the stored entry from
 * CNES().
 */
#include "TFrmCNESMostrar.h"

#include <EMVException.h>
#include <MVString.h>
#include <base/MVWindows.h>
#include <base/TMVEditData.h>
#include <base/TMVEditDigitos.h>
#include <base/TMVEditMunicipio.h>
#include <cnes/TCNESCadastro.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TFrmCNESMostrar::TFrmCNESMostrar(const QString &cnes, QWidget *parent)
    : TMVfrmDialog(parent)
{
    setWindowTitle(QStringLiteral("CNES"));
    // An empty code is what marks a new entry; the flag then decides whether the code can be typed
    // and how the entry is checked and saved.
    FNovo = cnes.isEmpty();
    if (FNovo) {
        FCNES = TCNESCadastro::Novo();
    } else if (const auto encontrado = TCNESCadastro().Carregar(cnes)) {
        FCNES = *encontrado;
    }

    auto *form = new QFormLayout;
    FEdCNES = new TMVEditDigitos(7, this);
    FEdCNES->setObjectName(QStringLiteral("edCNES"));
    FEdCNES->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 16);
    FEdCNES->setReadOnly(!FNovo);
    // The code identifies the stored entry, so for an existing one it is read-only and is also
    // skipped by the Tab key.
    if (!FNovo)
        FEdCNES->setFocusPolicy(Qt::NoFocus);
    FEdRazaoSocial = new QLineEdit(this);
    FEdRazaoSocial->setObjectName(QStringLiteral("edRazaoSocial"));
    FEdRazaoSocial->setMaxLength(60);
    FEdRazaoSocial->setMinimumWidth(380);
    FEdNomeFantasia = new QLineEdit(this);
    FEdNomeFantasia->setObjectName(QStringLiteral("edNomeFantasia"));
    FEdNomeFantasia->setMaxLength(60);
    FEdCNPJ = new TMVEditDigitos(14, this);
    FEdCNPJ->setObjectName(QStringLiteral("edCNPJ"));
    FEdCNPJ->SetMascara(QStringLiteral("##.###.###/####-##"));
    FEdCNPJ->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.000.000/0000-000")) + 16);
    FEdMunicipio = new TMVEditMunicipio(this);
    FEdDtInclusao = new TMVEditData(this);
    FEdDtInclusao->setObjectName(QStringLiteral("edDtInclusao"));
    FCkUrgencia = new QCheckBox(QStringLiteral("Urgência/Emergência"), this);
    FCkUrgencia->setObjectName(QStringLiteral("ckUrgencia"));
    form->addRow(QStringLiteral("CNES:"), FEdCNES);
    form->addRow(QStringLiteral("Razão Social:"), FEdRazaoSocial);
    form->addRow(QStringLiteral("Nome Fantasia:"), FEdNomeFantasia);
    form->addRow(QStringLiteral("CNPJ:"), FEdCNPJ);
    form->addRow(QStringLiteral("Município:"), FEdMunicipio);
    form->addRow(QStringLiteral("Data Inclusão:"), FEdDtInclusao);
    form->addRow(QString(), FCkUrgencia);
    ClientLayout()->addLayout(form);

    FEdCNES->SetValor(FCNES.CNES());
    FEdRazaoSocial->setText(FCNES.RazaoSocial());
    FEdNomeFantasia->setText(FCNES.NomeFantasia());
    FEdCNPJ->SetValor(FCNES.CNPJ());
    FEdMunicipio->SetCodigo(FCNES.Municipio_ID());
    FEdDtInclusao->SetData(FCNES.DtInclusao());
    FCkUrgencia->setChecked(MVString::ToBoolean(FCNES.Urgencia24H()));

    // Without this the base connection would close the dialog on OK even when Confirmar returned
    // false.
    disconnect(BtnOK(), &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnOK(), &QPushButton::clicked, this, [this] {
        if (Confirmar())
            accept();
    });
}

void TFrmCNESMostrar::LerDados()
{
    // An existing entry keeps the code it was loaded with; the field is not read back.
    if (FNovo)
        FCNES.SetCNES(FEdCNES->Valor());
    FCNES.SetRazaoSocial(FEdRazaoSocial->text().trimmed());
    FCNES.SetNomeFantasia(FEdNomeFantasia->text().trimmed());
    FCNES.SetCNPJ(FEdCNPJ->Valor());
    FCNES.SetMunicipio_ID(FEdMunicipio->Codigo());
    FCNES.SetDtInclusao(FEdDtInclusao->Data());
    FCNES.SetUrgencia24H(FCkUrgencia->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
}

bool TFrmCNESMostrar::Confirmar()
{
    // Checked before LerDados, so a date that cannot be read never reaches FCNES.
    if (!FEdDtInclusao->Valida()) {
        MVWindows::Aviso(this, QStringLiteral("A data informada é inválida: ") + FEdDtInclusao->text());
        FEdDtInclusao->setFocus();
        return false;
    }
    LerDados();
    TCNESCadastro cadastro;
    // Each OK starts from an empty list of messages.
    const QStringList mensagens = cadastro.Verificar(FCNES, FNovo);
    if (!mensagens.isEmpty()) {
        MVWindows::Aviso(this, mensagens.join(QStringLiteral("\r\n")));
        return false;
    }
    try {
        cadastro.Salvar(FCNES, FNovo);
    } catch (const EMVException &e) {
        // The dialog stays open with the typed values, and FNovo is unchanged, so another OK
        // repeats the same kind of save.
        MVWindows::ErroSalvarDados(this, e.message());
        return false;
    }
    // The entry now exists, so a further Confirmar on this dialog saves it as an existing one.
    FNovo = false;
    return true;
}

void TFrmCNESMostrar::showEvent(QShowEvent *event)
{
    TMVfrmDialog::showEvent(event);
    // The initial focus is set on the first show only; a later show leaves it where the user had
    // it.
    if (FMostrado)
        return;
    FMostrado = true;
    if (FNovo)
        FEdCNES->setFocus();
    else
        FEdRazaoSocial->setFocus();
}
