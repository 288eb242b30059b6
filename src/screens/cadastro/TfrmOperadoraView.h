#pragma once

#include <base/TMVFrmLista.h>

#include <functional>

// "Operadora": the current operator alone. "Editar" (or a double click)
// opens "Editar Operadora"; once it stored the operator, the main window's
// information bar is shown again (SetAoAlterar).
class TfrmOperadoraView : public TMVFrmLista
{
    Q_OBJECT

public:
    explicit TfrmOperadoraView(QWidget *parent = nullptr);

    // Called after the operator was stored (the main window refreshes its header).
    static void SetAoAlterar(std::function<void()> aoAlterar);

protected:
    void Editar() override;
};
