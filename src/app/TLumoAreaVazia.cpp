/*
 * Builds the panel of title, text and command buttons, then switches it between two states. The
 * buttons do no work themselves: a click triggers the action passed in by the caller. All widgets
 * are created once, and Mostrar only changes texts, visibility and the default button.
 */
#include "TLumoAreaVazia.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TLumoAreaVazia::TLumoAreaVazia(QAction *abrir, QAction *novo, QAction *selecionar, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlAreaVazia"));
    FTitulo = new QLabel(this);
    FTitulo->setObjectName(QStringLiteral("lblAreaVaziaTitulo"));
    QFont fonte = FTitulo->font();
    fonte.setPointSizeF(fonte.pointSizeF() * 1.3);
    fonte.setBold(true);
    FTitulo->setFont(fonte);
    FTexto = new QLabel(this);
    FTexto->setObjectName(QStringLiteral("lblAreaVaziaTexto"));
    FTexto->setWordWrap(true);

    // The buttons carry no accelerator of their own: the menu bar's Alt
    // letters stay unique; the commands' shortcuts are in their captions.
    FBtnSelecionar = Botao(selecionar, QStringLiteral("Selecionar Operadora e Competência..."), "btnAreaSelecionar");
    // The shortcut in these captions is plain text and has to be changed by hand if the action's
    // shortcut changes.
    FBtnAbrir = Botao(abrir, QStringLiteral("Abrir um banco de dados... (Ctrl+A)"), "btnAreaAbrir");
    FBtnNovo = Botao(novo, QStringLiteral("Criar um banco de dados novo... (Ctrl+N)"), "btnAreaNovo");

    auto *botoes = new QHBoxLayout;
    botoes->setSpacing(8);
    botoes->addWidget(FBtnSelecionar);
    botoes->addWidget(FBtnAbrir);
    botoes->addWidget(FBtnNovo);
    botoes->addStretch(1);

    auto *caixa = new QVBoxLayout;
    caixa->setSpacing(10);
    caixa->addWidget(FTitulo);
    caixa->addWidget(FTexto);
    caixa->addSpacing(6);
    caixa->addLayout(botoes);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(48, 48, 48, 48);
    layout->addLayout(caixa);
    layout->addStretch(1);
    // Has to come last, since it uses both labels and the three buttons. It sets the state without
    // a database as the starting one.
    Mostrar(false);
}

// The action must not be null, as its icon is read here. The icon is copied once, so a later
// change of the action's icon does not reach the button. The panel owns the button but not the
// action.
QPushButton *TLumoAreaVazia::Botao(QAction *action, const QString &texto, const char *nome)
{
    auto *botao = new QPushButton(action->icon(), texto, this);
    botao->setObjectName(QString::fromLatin1(nome));
    connect(botao, &QPushButton::clicked, action, &QAction::trigger);
    return botao;
}

void TLumoAreaVazia::Mostrar(bool abriuBancoDados)
{
    if (abriuBancoDados) {
        FTitulo->setText(QStringLiteral("Nenhuma competência está selecionada."));
        FTexto->setText(QStringLiteral("Selecione a operadora e a competência com que deseja trabalhar (ou cadastre "
                                       "uma nova na mesma janela). Também é possível abrir outro banco de dados."));
    } else {
        FTitulo->setText(QStringLiteral("Nenhum banco de dados está aberto."));
        FTexto->setText(QStringLiteral("Abra um banco de dados existente ou crie um novo para começar."));
    }
    // The open button stays visible in both states; the other two take turns, so two buttons show
    // at a time.
    FBtnSelecionar->setVisible(abriuBancoDados);
    FBtnNovo->setVisible(!abriuBancoDados);
    (abriuBancoDados ? FBtnSelecionar : FBtnAbrir)->setDefault(true);
}

QString TLumoAreaVazia::Titulo() const
{
    return FTitulo->text();
}

QString TLumoAreaVazia::Texto() const
{
    return FTexto->text();
}
