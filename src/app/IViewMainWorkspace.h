#pragma once

#include <competencia/TCompetenciaAtual.h>

#include <QString>

class QWidget;

// What the main window reached after opening a database.
enum class TViewMainState
{
    NothingOpen,        // no database open
    DatabaseOpen,       // a database open, no competence selected
    CompetenceSelected, // a competence loaded
};

// The current operator and competence as the information bar shows them,
// values as stored (digits only).
struct TViewMainCabecalho
{
    bool Encontrado = false;
    QString Operadora_ID;
    QString Nome;
    QString CNPJ;
    QString Competencia;
    int Lote = 0;
};

// The database side of the main window: the working file, its opening at the
// first activation and the backup reminder on exit. The main window asks it
// and then applies its own state rules; it never reaches the data layer
// directly.
class IViewMainWorkspace
{
public:
    virtual ~IViewMainWorkspace() = default;

    virtual bool IsConnected() const = 0;
    // The open database file; empty when none is open.
    virtual QString DatabasePath() const = 0;
    virtual void FecharBancoDados() = 0;
    // Opens the open file again (after a restore wrote over it), upgrading
    // its schema; tells the user about a failure and returns false.
    virtual bool ReabrirBancoDados(QWidget *parent) = 0;
    // Reads the settings, makes the default database on a first run, opens
    // the remembered (or given) file and loads the last competence, telling
    // the user about every problem on the way.
    virtual TViewMainState AbrirNaPrimeiraAtivacao(QWidget *parent) = 0;
    // The automatic-backup reminder asked before leaving with a database
    // open; false keeps the program running.
    virtual bool ConfirmarSaida(QWidget *parent) = 0;

    // The file commands. Each asks for the file, does the operation and
    // tells the user about a failure. True when a (new) file is now open;
    // false when the user gave up or it failed, the previous state kept.
    virtual bool Novo(QWidget *parent) = 0;
    virtual bool Abrir(QWidget *parent) = 0;
    virtual bool SalvarComo(QWidget *parent) = 0;
    // "Abrir do Servidor": a database typed as its server and path there.
    // Workspaces without one (the tests' stand-ins) open nothing.
    virtual bool AbrirServidor(QWidget *parent)
    {
        (void)parent;
        return false;
    }
    // "Abrir" without the dialog: the file a later instance was started with.
    virtual bool AbrirArquivo(QWidget *parent, const QString &path) = 0;

    // The current competence: loads the one of "OperadoraCompetencia_ID"
    // (0: the one remembered in the file) into the application variables;
    // once loaded, the operator has its backup settings.
    virtual TCompetenciaAtual::TCarga CarregarCompetencia() = 0;
    // The operator and competence of "OperadoraCompetencia_ID".
    virtual TViewMainCabecalho Cabecalho() = 0;
    // The selection screen, modal; its result (MVWindows::mrOK when a
    // competence was chosen) and whether the current one was deleted there.
    virtual int SelecionarCompetencia(QWidget *parent, bool &excluiuAtual) = 0;
};
