#pragma once

#include <base/TMVFrmLista.h>

// "Prestadores Serviço": the current operator's providers, with the counts
// of the register and of the rows the filter leaves, and the notice that the
// register mirrors the regulator's. "Novo" and "Editar" open the provider
// editor; "Excluir" deletes a provider without movements; "Localizar" finds
// a provider by a field of the list.
class TfrmPrestadorView : public TMVFrmLista
{
    Q_OBJECT

public:
    explicit TfrmPrestadorView(QWidget *parent = nullptr);

protected:
    void Novo() override;
    void Editar() override;
    void Excluir() override;
    void Localizar() override;
    void Importar() override;
    // The listing dialog; it prints the whole register, not the filtered grid.
    void Imprimir() override;

private:
    void AbrirEditor(int prestadorId);
};
