/*
 * Lays out a title, a description and a picture in one painted band, which a wizard creates once
 * and refills through Mostrar as its pages change. InserirNoTopo puts the band and its separator
 * above whatever the layout already holds.
 */
#include "TMVCabecalhoAssistente.h"

#include "MVIcons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TMVCabecalhoAssistente::TMVCabecalhoAssistente(const QString &icone, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlCabecalho"));
    // A plain child widget does not fill its own background, and when it does it uses the Window
    // role. So the Base colour is copied into that role below.
    setAutoFillBackground(true);
    QPalette cores = palette();
    cores.setColor(QPalette::Window, cores.color(QPalette::Base));
    setPalette(cores);

    FTitulo = new QLabel(this);
    FTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont negrito = FTitulo->font();
    negrito.setBold(true);
    FTitulo->setFont(negrito);
    FDescricao = new QLabel(this);
    FDescricao->setObjectName(QStringLiteral("lblDescricao"));
    FDescricao->setIndent(12);
    FDescricao->setWordWrap(true);
    auto *textos = new QVBoxLayout;
    textos->addWidget(FTitulo);
    textos->addWidget(FDescricao);

    auto *imagem = new QLabel(this);
    imagem->setPixmap(MVIcons::Pixmap(icone, 32));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 8, 10, 8);
    // The texts take all the spare width; the picture keeps its own.
    layout->addLayout(textos, 1);
    layout->addWidget(imagem, 0, Qt::AlignTop);
}

void TMVCabecalhoAssistente::Mostrar(const QString &titulo, const QString &descricao)
{
    FTitulo->setText(titulo);
    FDescricao->setText(descricao);
}

void TMVCabecalhoAssistente::InserirNoTopo(QVBoxLayout *layout)
{
    // The line is a sibling of the band, owned by the same parent, so it lies outside the coloured
    // area.
    auto *linha = new QFrame(parentWidget());
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    layout->insertWidget(0, this);
    layout->insertWidget(1, linha);
}
