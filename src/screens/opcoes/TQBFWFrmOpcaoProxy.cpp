/*
 * Carries the proxy settings between the shared options and the widgets. Mostrar fills the widgets
 * and Ler writes them back to the working copy; storing it is left to the owner of that copy. The
 * check box only enables or disables the fields, so Ler passes on their contents even when the
 * proxy is off.
 */
#include "TQBFWFrmOpcaoProxy.h"

#include <MVString.h>
#include <opcao/TOpcoesEdicao.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

TQBFWFrmOpcaoProxy::TQBFWFrmOpcaoProxy(TOpcoesEdicao &edicao, QWidget *parent)
    : QWidget(parent), FEdicao(edicao)
{
    auto *layout = new QVBoxLayout(this);
    FCkAtivar = new QCheckBox(QStringLiteral("A&tivar Proxy"), this);
    FCkAtivar->setObjectName(QStringLiteral("ckAtivarProxy"));
    layout->addWidget(FCkAtivar);
    auto *form = new QFormLayout;
    FEdServidor = new QLineEdit(this);
    FEdServidor->setObjectName(QStringLiteral("edProxyServidor"));
    FEdServidor->setMaxLength(255);
    FEdPorta = new QSpinBox(this);
    FEdPorta->setObjectName(QStringLiteral("edProxyPorta"));
    FEdPorta->setRange(0, 65535);
    // Shown in place of the minimum, so port 0 looks blank. It is a space because an empty text
    // would turn this feature off.
    FEdPorta->setSpecialValueText(QStringLiteral(" "));
    FEdUsuario = new QLineEdit(this);
    FEdUsuario->setObjectName(QStringLiteral("edProxyUsuario"));
    FEdUsuario->setMaxLength(50);
    FEdSenha = new QLineEdit(this);
    FEdSenha->setObjectName(QStringLiteral("edProxySenha"));
    FEdSenha->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Servidor"), FEdServidor);
    form->addRow(QStringLiteral("Porta"), FEdPorta);
    form->addRow(QStringLiteral("Usuário"), FEdUsuario);
    form->addRow(QStringLiteral("Senha"), FEdSenha);
    layout->addLayout(form);
    layout->addStretch(1);
    connect(FCkAtivar, &QCheckBox::toggled, this, &TQBFWFrmOpcaoProxy::Habilitar);
}

void TQBFWFrmOpcaoProxy::Habilitar()
{
    // The casts give the list a single element type; the line edits and the spin box would not
    // deduce one.
    for (QWidget *campo : {static_cast<QWidget *>(FEdServidor), static_cast<QWidget *>(FEdPorta),
                           static_cast<QWidget *>(FEdUsuario), static_cast<QWidget *>(FEdSenha)})
        campo->setEnabled(FCkAtivar->isChecked());
}

void TQBFWFrmOpcaoProxy::Mostrar()
{
    const TOpcao &opcao = FEdicao.Opcao();
    // Blanks and letter case are ignored: " s " ticks the box, while an empty value or "N" leaves
    // it unticked.
    FCkAtivar->setChecked(MVString::Trim(opcao.UtilizarProxy()).toUpper() == QLatin1String("S"));
    FEdServidor->setText(opcao.ProxyServidor());
    // The spin box clamps to its range, so 70000 would become 65535.
    FEdPorta->setValue(opcao.ProxyPorta());
    FEdUsuario->setText(opcao.ProxyUsuario());
    FEdSenha->setText(opcao.ProxySenha());
    // toggled fires only on a change; a box that was unticked and stays so would leave the fields
    // enabled.
    Habilitar();
}

void TQBFWFrmOpcaoProxy::Ler()
{
    TOpcao &opcao = FEdicao.Opcao();
    opcao.SetUtilizarProxy(FCkAtivar->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    opcao.SetProxyServidor(FEdServidor->text().trimmed());
    opcao.SetProxyPorta(FEdPorta->value());
    opcao.SetProxyUsuario(FEdUsuario->text().trimmed());
    // Not trimmed, unlike server and user, because blanks can belong to a password.
    opcao.SetProxySenha(FEdSenha->text());
}
