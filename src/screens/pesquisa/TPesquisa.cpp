/*
 * Runs a search window modally for a given request and returns the chosen key; the named look-ups
 * differ only in the request they pass.
 */
#include "TPesquisa.h"

#include "TfrmPesquisa.h"

#include <Tdmdb2Pesquisa.h>
#include <base/MVWindows.h>

QString TPesquisa::ExecutarPesquisa(QWidget *parent, const TPesquisaRequisicao &requisicao)
{
    auto *janela = new TfrmPesquisa(requisicao, parent);
    // The window must survive its closing, since the chosen key is read from it afterwards; it is
    // deleted here instead.
    janela->SetFreeOnExit(false);
    QString chave;
    if (MVWindows::ExecModal(janela) == MVWindows::mrOK)
        chave = janela->ChaveEscolhida();
    delete janela;
    return chave;
}

QString TPesquisa::Pesquisa_Operadora(QWidget *parent)
{
    return ExecutarPesquisa(parent, Tdmdb2Pesquisa::Operadora());
}

QString TPesquisa::Pesquisa_Municipio(QWidget *parent)
{
    return ExecutarPesquisa(parent, Tdmdb2Pesquisa::Municipio());
}

QString TPesquisa::Pesquisa_Prestador(QWidget *parent)
{
    return ExecutarPesquisa(parent, Tdmdb2Pesquisa::Prestador());
}
