#pragma once

#include "IViewMainWorkspace.h"
#include "TLUMOMenu.h"

#include <QObject>
#include <QStringList>
#include <functional>

class QAction;
class QDialog;
class TViewMain;

// The main window's behaviour: what the window shows when it is first shown
// and activated, which commands are available in each state, the
// navigation between screens and the commands themselves.
class TViewMainController : public QObject
{
    Q_OBJECT

public:
    TViewMainController(TViewMain *view, IViewMainWorkspace *workspace, QObject *parent = nullptr);

    // Caption, product name in the help captions, the user in the status bar.
    void FormShow();
    // Runs once: empties the context, builds the tree and opens the database.
    void PrimeiraAtivacao();

    // The state rules: the main area and information bar show only with a
    // competence selected; the commands follow the database and competence.
    void HabilitarInterface(bool AbriuBancoDados, bool SelecionouOperadora);
    void ExibirTelaSelecionada();
    void AplicarEstado(TViewMainState state);

    // Loads the current (or last) competence; true when one is selected.
    // When there is none to load the user is told why and the selection
    // screen opens.
    bool CarregarOperadoraCompetencia();
    // The selection screen; true when a competence was chosen there.
    bool AbrirSelecaoCompetencia();
    // The current operator and competence in the information bar.
    void MostrarCabecalho();
    // The database maintenance screen.
    void ManutencaoBancoDados();
    // "Excluir Movimento..." on the current competence.
    void ExcluirMovimento();
    // "Fazer Backup..." and the window "Backup Concluído".
    void GerarBackup();
    // "Restaurar Backup..."; the restored file is opened again. Given a
    // backup file, the wizard starts with it chosen.
    void RestaurarBackup(const QString &arquivo = QString());
    // A file handed over by a double click, at start-up or through a later
    // instance: a working file opens in the place of the open one (nothing
    // happens when it is the open one), a backup is offered to "Restaurar
    // Backup". While another window waits for the user nothing is opened
    // and the user is told so. A file that comes before the first activation
    // waits for it (which opens the remembered file first).
    void AbrirArquivoInformado(const QString &file);
    // The backup the program was started with: offered once the first
    // activation has opened the last working file.
    void SetBackupInicial(const QString &file) { FBackupInicial = file; }
    // An import wizard; when it ends with OK the screen in the panel is shown afresh.
    void Importar(QDialog *wizard);
    void Novo();
    void Abrir();
    void SalvarComo();
    void AbrirServidor();
    void Fechar();
    // The exit sequence; false when the user chose to stay.
    bool Sair();
    void Sobre();
    void Calculadora();
    void AbrirEnderecoWeb(int id);

    bool AbriuBancoDados() const { return FAbriuBancoDados; }
    bool SelecionouOperadora() const { return FSelecionouOperadora; }
    bool JaAtiva() const { return FJaAtiva; }
    const TLUMOMenu &Menu() const { return FMenu; }

    // The desktop calculators looked for, in order.
    static QStringList CalculatorPrograms();
    // The address of a web page of the maker's table (help 501, contact 2);
    // empty when not configured.
    void SetWebAddressProvider(std::function<QString(int)> provider) { FWebAddress = std::move(provider); }

private:
    void ConnectActions();
    void Run(const std::function<void()> &command);
    void MostrarPaginaInicial();
    void OferecerBackup(const QString &arquivo);
    void SetStatusBancoDados();

    TViewMain *FView;
    IViewMainWorkspace *FWorkspace;
    TLUMOMenu FMenu;
    QString FBackupInicial;
    QStringList FArquivosPendentes;
    bool FJaAtiva = false;
    bool FAbriuBancoDados = false;
    bool FSelecionouOperadora = false;
    std::function<QString(int)> FWebAddress;
};
