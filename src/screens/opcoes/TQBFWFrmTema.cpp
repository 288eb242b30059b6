/*
 * Fills a list of display names and turns each change of its current row into an applied look and
 * an edited option. Escolher relies on that same signal, while Mostrar blocks it because it only
 * reflects the look already in effect.
 */
#include "TQBFWFrmTema.h"

#include <base/TMVTemaVisual.h>
#include <opcao/TMVTema.h>
#include <opcao/TOpcoesEdicao.h>

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TQBFWFrmTema::TQBFWFrmTema(TOpcoesEdicao &edicao, QWidget *parent)
    : QWidget(parent), FEdicao(edicao)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Escolha o tema visual do aplicativo:"), this));
    FLista = new QListWidget(this);
    FLista->setObjectName(QStringLiteral("listaTemas"));
    for (const auto &[exibido, interno] : TMVTema::Lista())
        FLista->addItem(exibido);
    FLista->setMaximumWidth(260);
    layout->addWidget(FLista, 1);
    connect(FLista, &QListWidget::currentTextChanged, this, [this](const QString &nome) {
        const QString interno = TMVTema::NomeInterno(nome);
        if (interno.isEmpty())
            return;
        TMVTemaVisual::Aplicar(interno);
        FEdicao.Opcao().SetTema(interno);
    });
}

void TQBFWFrmTema::Mostrar()
{
    // The look in effect; a stored name not in the list chooses nothing.
    const QString atual = TMVTema::NomeExibido(TMVTemaVisual::Atual());
    const QList<QListWidgetItem *> itens = FLista->findItems(atual, Qt::MatchFixedString);
    // Signals stay blocked until the method returns; otherwise selecting the row would apply the
    // look again and write it to the options.
    const QSignalBlocker bloqueio(FLista);
    FLista->setCurrentItem(itens.isEmpty() ? nullptr : itens.first());
}

bool TQBFWFrmTema::Escolher(const QString &nomeExibido)
{
    const QList<QListWidgetItem *> itens = FLista->findItems(nomeExibido.trimmed(), Qt::MatchFixedString);
    if (itens.isEmpty())
        return false;
    // The connected handler does the applying. Choosing the row that is already current emits no
    // signal, yet the result is still true.
    FLista->setCurrentItem(itens.first());
    return true;
}
