#pragma once

#include <base/TMVFrmLista.h>

// "Planos": the current operator's plans. "Novo" and "Editar" open the plan
// editor, "Excluir" deletes a plan no provider or movement uses, "Localizar"
// finds a plan by type and code. "Editar", "Excluir", "Localizar" and
// "Imprimir" need a plan in the list.
class TfrmPlanoView : public TMVFrmLista
{
    Q_OBJECT

public:
    explicit TfrmPlanoView(QWidget *parent = nullptr);

protected:
    void Novo() override;
    void Editar() override;
    void Excluir() override;
    void Localizar() override;
    void Importar() override;
    // The listing dialog; it prints the whole register, not the filtered grid.
    void Imprimir() override;

private:
    void AbrirEditor(int planoId);
    QString FOperadoraID;
};
