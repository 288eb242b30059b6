/*
 * Shows a modal waiting window while TMVSegundoPlano runs the work, and links the two by the
 * atomic FCancelar: reject sets it and the work reads it. Cancelling is only a request, so
 * FTerminado holds the window open until the work has ended. Corrente holds the window now on
 * screen for Atual to return.
 */
#include "TMVFrmAguarde.h"

#include "TMVSegundoPlano.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A QPointer turns null by itself if the window is destroyed, so Atual cannot return a dangling
// pointer.
QPointer<TMVFrmAguarde> &Corrente()
{
    static QPointer<TMVFrmAguarde> atual;
    return atual;
}
} // namespace

TMVFrmAguarde::TMVFrmAguarde(QWidget *parent, const QString &texto)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TMVFrmAguarde"));
    setWindowTitle(QStringLiteral("Aguarde"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *layout = new QVBoxLayout(this);
    FTexto = new QLabel(texto, this);
    FTexto->setWordWrap(true);
    layout->addWidget(FTexto);
    auto *barra = new QProgressBar(this);
    barra->setRange(0, 0); // no end known: a moving bar
    barra->setTextVisible(false);
    layout->addWidget(barra);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    FBtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    FBtnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(FBtnCancelar);
    layout->addLayout(botoes);
    connect(FBtnCancelar, &QPushButton::clicked, this, &TMVFrmAguarde::reject);
    setMinimumWidth(380);
}

// The button, Escape and closing the window all arrive here. Until FTerminado is set, the call
// does no more than raise the flag and update the window.
void TMVFrmAguarde::reject()
{
    // The window stays until the work has really stopped.
    FCancelar = true;
    FBtnCancelar->setEnabled(false);
    FTexto->setText(QStringLiteral("Cancelando..."));
    if (FTerminado)
        QDialog::reject();
}

TMVFrmAguarde *TMVFrmAguarde::Atual()
{
    return Corrente().data();
}

void TMVFrmAguarde::Executar(QWidget *parent, const QString &texto, const TTrabalho &trabalho)
{
    TMVFrmAguarde janela(parent, texto);
    // Set before show, since a change of modality has no effect on a window already visible.
    janela.setWindowModality(Qt::ApplicationModal);
    Corrente() = &janela;
    janela.show();
    // Declared after janela, so it is destroyed first and can still use the window. Being a
    // destructor, it also runs when the work throws.
    struct TFim
    {
        TMVFrmAguarde &Janela;
        ~TFim()
        {
            Janela.FTerminado = true;
            Corrente() = nullptr;
            Janela.hide();
        }
    } fim{janela};
    const std::atomic_bool &cancelar = janela.FCancelar;
    // The work holds references to trabalho and to the window's flag, so this call must not return
    // before the work has ended: janela is destroyed right after it.
    TMVSegundoPlano::Executar([&trabalho, &cancelar] { trabalho(cancelar); }, QStringList());
}
