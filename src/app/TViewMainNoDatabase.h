#pragma once

#include "IViewMainWorkspace.h"

// The workspace of a main window without a database layer behind it: nothing
// is ever open, and leaving needs no reminder. Used until the database file
// operations are wired in, and by the window tests.
class TViewMainNoDatabase : public IViewMainWorkspace
{
public:
    bool IsConnected() const override { return false; }
    QString DatabasePath() const override { return QString(); }
    void FecharBancoDados() override {}
    bool ReabrirBancoDados(QWidget *) override { return false; }
    TViewMainState AbrirNaPrimeiraAtivacao(QWidget *) override { return TViewMainState::NothingOpen; }
    bool ConfirmarSaida(QWidget *) override { return true; }
    bool Novo(QWidget *) override { return false; }
    bool Abrir(QWidget *) override { return false; }
    bool SalvarComo(QWidget *) override { return false; }
    TCompetenciaAtual::TCarga CarregarCompetencia() override { return TCompetenciaAtual::TCarga::NenhumaCadastrada; }
    TViewMainCabecalho Cabecalho() override { return TViewMainCabecalho(); }
    int SelecionarCompetencia(QWidget *, bool &excluiuAtual) override
    {
        excluiuAtual = false;
        return 0;
    }
};
