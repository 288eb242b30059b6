#pragma once

#include "base/TMVfrmDialogWH.h"

#include <QStringList>

class QListWidget;
class QListWidgetItem;

// "Excluir Movimento": deletes the current competence's movements of the
// kinds ticked in the list. "(Todos)" ticks or clears every kind; it follows
// the kinds when none or all of them are ticked. After the question the
// window closes whatever the answer (OK only when the movements went).
class TFrmExcluiMovimento : public TMVfrmDialogWH
{
    Q_OBJECT

public:
    explicit TFrmExcluiMovimento(QWidget *parent = nullptr);

    QListWidget *LstTipos() const { return FLstTipos; }
    // The row of "(Todos)" and of the kind with that letter.
    QListWidgetItem *ItemTodos() const;
    QListWidgetItem *ItemTipo(const QString &TipoMovimento_ID) const;
    // The letters of the kinds ticked, in list order.
    QStringList TiposMarcados() const;

    // What "Excluir" does: true when the movements were deleted.
    bool Confirmar();

private:
    void ItemAlterado(QListWidgetItem *item);

    QListWidget *FLstTipos = nullptr;
    bool FAtualizando = false;
};
