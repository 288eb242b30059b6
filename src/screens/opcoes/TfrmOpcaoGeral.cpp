/*
 * Edits two records of the shared TOpcoesEdicao: the municipality belongs to the operator's
 * options, the two folders to the general ones. Mostrar copies them into the fields and Ler copies
 * the fields back, so typed text stays in the page until Ler runs. The choosers change only the
 * field, never the options.
 */
#include "TfrmOpcaoGeral.h"

#include <base/MVIcons.h>
#include <base/MVWindows.h>
#include <base/TMVEditMunicipio.h>
#include <opcao/TOpcoesEdicao.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TfrmOpcaoGeral::TfrmOpcaoGeral(TOpcoesEdicao &edicao, QWidget *parent)
    : QWidget(parent), FEdicao(edicao)
{
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    FEdMunicipio = new TMVEditMunicipio(this);
    form->addRow(QStringLiteral("Município"), FEdMunicipio);

    // Builds one folder row. The field and button come in as references to the member pointers, so
    // the helper creates the widgets and sets the members in the same step.
    auto pasta = [this, form](const QString &rotulo, QLineEdit *&campo, QToolButton *&botao, const QString &nome,
                              const QString &titulo) {
        auto *linha = new QHBoxLayout;
        campo = new QLineEdit(this);
        campo->setObjectName(nome);
        campo->setMaxLength(255);
        botao = new QToolButton(this);
        botao->setIcon(MVIcons::Icon(QStringLiteral("abrir")));
        botao->setToolTip(titulo);
        // Keeps a click or Tab from giving the button the focus.
        botao->setFocusPolicy(Qt::NoFocus);
        linha->addWidget(campo, 1);
        linha->addWidget(botao);
        form->addRow(rotulo, linha);
        QLineEdit *alvo = campo;
        connect(botao, &QToolButton::clicked, this, [this, alvo, titulo] { EscolherPasta(alvo, titulo); });
    };
    pasta(QStringLiteral("Pasta armazenamento XML gerado"), FEdPastaXML, FBtnPastaXML, QStringLiteral("edPastaXML"),
          QStringLiteral("Pasta armazenamento XML"));
    pasta(QStringLiteral("Caminho do Aplicativo do PTA"), FEdPastaPTA, FBtnPastaPTA, QStringLiteral("edPastaPTA"),
          QStringLiteral("Pasta do Aplicativo do PTA"));
    layout->addLayout(form);
    layout->addStretch(1);
}

void TfrmOpcaoGeral::EscolherPasta(QLineEdit *campo, const QString &titulo)
{
    const QString escolhida = MVWindows::GetExistingDirectory(this, titulo, campo->text());
    // An empty result leaves the typed folder as it was; either way the field gets the focus back.
    if (!escolhida.isEmpty())
        campo->setText(escolhida);
    campo->setFocus();
}

void TfrmOpcaoGeral::Mostrar()
{
    FEdMunicipio->SetCodigo(FEdicao.OperadoraOpcao().Municipio_ID());
    FEdPastaXML->setText(FEdicao.Opcao().PastaXML());
    FEdPastaPTA->setText(FEdicao.Opcao().PastaPTA());
}

void TfrmOpcaoGeral::Ler()
{
    FEdicao.OperadoraOpcao().SetMunicipio_ID(FEdMunicipio->Codigo());
    // Spaces around a path are dropped here, not in the field itself.
    FEdicao.Opcao().SetPastaXML(FEdPastaXML->text().trimmed());
    FEdicao.Opcao().SetPastaPTA(FEdPastaPTA->text().trimmed());
}
