/*
 * Shows the current operator in a list whose only action is editing, with sorting and totals
 * turned off. A stored edit first reloads the list and then runs a callback that is shared between
 * windows instead of belonging to one.
 */
#include "TfrmOperadoraView.h"

#include "TfrmOperadora.h"

#include <TMVApplication.h>
#include <base/MVWindows.h>
#include <operadora/TOperadoraLista.h>

#include <QTableView>

namespace {

// Being a local static, the callback is created on first use and can be set before a window
// exists.
std::function<void()> &AoAlterar()
{
    static std::function<void()> aoAlterar;
    return aoAlterar;
}

} // namespace

TfrmOperadoraView::TfrmOperadoraView(QWidget *parent)
    : TMVFrmLista(parent)
{
    setWindowTitle(QStringLiteral("Operadora"));
    Configurar(TOperadoraLista::Operadora(TMVApplication::GetInstance().GetVarText(QStringLiteral("Operadora_ID"))),
               TAcoes(acEditar), TAcoes(acEditar));
    SetOrdenavel(false);
    SetMostrarTotais(false);
}

void TfrmOperadoraView::SetAoAlterar(std::function<void()> aoAlterar)
{
    AoAlterar() = std::move(aoAlterar);
}

void TfrmOperadoraView::Editar()
{
    auto *editor = new TfrmOperadora(this);
    // The editor is deleted by hand below, so closing it must not free it too.
    editor->SetFreeOnExit(false);
    const bool salvo = MVWindows::ExecModal(editor) == MVWindows::mrOK;
    delete editor;
    if (salvo) {
        Recarregar();
        // Calling an empty std::function throws, hence the test for when no callback was set.
        if (AoAlterar())
            AoAlterar()();
    }
    Grade()->setFocus();
}
