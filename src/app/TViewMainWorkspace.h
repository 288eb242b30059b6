#pragma once

#include "IViewMainWorkspace.h"

#include <TQBFWMain.h>

#include <QStringList>

struct TQBFWOutcome;

// The main window's workspace on the real database files: the settings file
// and the start-up choice, "Novo", "Abrir", "Fechar" and "Salvar Como", with
// the file dialogs and messages that go with them. The operations are the
// data layer's (TQBFWMain); this class only asks and tells.
class TViewMainWorkspace : public IViewMainWorkspace
{
public:
    // parameters: the command line without the program path.
    explicit TViewMainWorkspace(const QStringList &parameters);

    bool IsConnected() const override;
    QString DatabasePath() const override;
    void FecharBancoDados() override;
    bool ReabrirBancoDados(QWidget *parent) override;
    TViewMainState AbrirNaPrimeiraAtivacao(QWidget *parent) override;
    bool ConfirmarSaida(QWidget *parent) override;
    bool Novo(QWidget *parent) override;
    bool Abrir(QWidget *parent) override;
    bool SalvarComo(QWidget *parent) override;
    bool AbrirServidor(QWidget *parent) override;
    bool AbrirArquivo(QWidget *parent, const QString &path) override;
    TCompetenciaAtual::TCarga CarregarCompetencia() override;
    TViewMainCabecalho Cabecalho() override;
    int SelecionarCompetencia(QWidget *parent, bool &excluiuAtual) override;

    TQBFWMain &Main() { return FMain; }

    // The automatic-backup reminder of the current operator: MVWindows::mrOK
    // when none is due, otherwise the reminder's result. A failure to read
    // the schedule is an exception.
    static int VerificarAtualizacaoAutomatica(QWidget *parent);

private:
    static void Mostrar(QWidget *parent, const TQBFWOutcome &outcome);
    // The look the open file keeps in OPCAO.TEMA.
    void AplicarTema();
    static QString ProductName();
    static int CompetenciaAtual();

    TQBFWMain FMain;
    QStringList FParameters;
};
