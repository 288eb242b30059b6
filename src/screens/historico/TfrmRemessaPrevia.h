#pragma once

#include <base/TMVfrmForm.h>

#include <remessa/TRemessaAplicacao.h>

class QTreeWidget;

// "Aplicar ao Cadastro de Prestadores": every change the filing brings to
// the register, one provider per row with its changes below, before the
// user confirms with "Aplicar" (OK) or leaves with "Cancelar".
class TfrmRemessaPrevia : public TMVfrmForm
{
    Q_OBJECT

public:
    TfrmRemessaPrevia(int remessaId, const QList<TRemessaAplicacao::TAlteracao> &alteracoes,
                      QWidget *parent = nullptr);
    QTreeWidget *Arvore() const { return FArvore; }

private:
    QTreeWidget *FArvore = nullptr;
};
