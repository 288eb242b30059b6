/*
 * Asks for a text and a field and leaves the search itself to a callback handed in by the caller,
 * whose answer decides whether OK closes the dialog. The combo keeps the column key as item data
 * beside the caption, so the typing limits and the search both follow the same selection.
 */
#include "TfrmLocalizaMovimento.h"

#include "base/MVCampos.h"
#include "base/MVWindows.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TfrmLocalizaMovimento::TfrmLocalizaMovimento(TLocalizar localizar, QWidget *parent)
    : TMVfrmDialog(parent), FLocalizar(std::move(localizar))
{
    setWindowTitle(QStringLiteral("Localizar "));
    FEdLocalizar = new QLineEdit(this);
    FEdLocalizar->setObjectName(QStringLiteral("edLocalizar"));
    FCbCampo = new QComboBox(this);
    FCbCampo->setObjectName(QStringLiteral("cbCampo"));
    FCbCampo->addItem(QStringLiteral("CNPJ/CPF"), QStringLiteral("CNPJCPF"));
    FCbCampo->addItem(QStringLiteral("Nome"), QStringLiteral("RAZAOSOCIAL"));
    FCbCampo->addItem(QStringLiteral("CNES"), QStringLiteral("CNES"));

    auto *form = new QFormLayout;
    auto *lblLocalizar = new QLabel(QStringLiteral("&Localizar"), this);
    lblLocalizar->setBuddy(FEdLocalizar);
    auto *lblCampo = new QLabel(QStringLiteral("Ca&mpo"), this);
    lblCampo->setBuddy(FCbCampo);
    form->addRow(lblLocalizar, FEdLocalizar);
    form->addRow(lblCampo, FCbCampo);
    ClientLayout()->addLayout(form);
    FEdLocalizar->setMinimumWidth(FEdLocalizar->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 22);
    setTabOrder(FEdLocalizar, FCbCampo);
    setTabOrder(FCbCampo, BtnOK());

    // A direct link from OK to accept would close the dialog even when Confirmar returns false.
    disconnect(BtnOK(), &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnOK(), &QPushButton::clicked, this, [this] {
        if (Confirmar())
            accept();
    });
    connect(FCbCampo, &QComboBox::currentIndexChanged, this, &TfrmLocalizaMovimento::CampoAlterado);
    // The combo took its first item before the connection above existed, so the CNPJ/CPF limit
    // needs this direct call.
    CampoAlterado();
    FEdLocalizar->setFocus();
}

QString TfrmLocalizaMovimento::Coluna() const
{
    return FCbCampo->currentData().toString();
}

void TfrmLocalizaMovimento::CampoAlterado()
{
    // A validator does not remove text already typed, so a name would otherwise remain in a
    // digits-only field.
    FEdLocalizar->clear();
    const QString coluna = Coluna();
    if (coluna == QLatin1String("CNPJCPF")) {
        MVCampos::SomenteDigitos(FEdLocalizar, 14);
    } else if (coluna == QLatin1String("CNES")) {
        MVCampos::SomenteDigitos(FEdLocalizar, 10);
    } else {
        FEdLocalizar->setValidator(nullptr);
        // This is QLineEdit's own default; without it a name typed after choosing CNES would still
        // be cut at 10 characters.
        FEdLocalizar->setMaxLength(32767);
    }
}

bool TfrmLocalizaMovimento::Confirmar()
{
    const QString texto = FEdLocalizar->text();
    // With no callback set, OK simply closes the dialog.
    if (!FLocalizar || FLocalizar(Coluna(), texto))
        return true;
    MVWindows::Aviso(this, QStringLiteral("Nenhum movimento foi encontrado com ") + FCbCampo->currentText()
                               + QStringLiteral(" começando por \"") + texto + QStringLiteral("\"."));
    FEdLocalizar->setFocus();
    // With the failed text selected, the next key typed replaces it.
    FEdLocalizar->selectAll();
    return false;
}
