#pragma once

#include "TMVfrmForm.h"

#include <lista/TMVFiltro.h>
#include <lista/TMVListaConsulta.h>

#include <QFlags>
#include <QSqlDatabase>
#include <QVariant>

class QAction;
class QLabel;
class QProgressBar;
class QStatusBar;
class QTableView;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class TMVListaModel;

// Base of the register lists (providers, plans, movements, CNES, …): a tool
// bar with the list's commands, a grid over a TMVListaModel of the working
// file, the filter in use under the grid and a status bar with the counts.
//
// The commands are "Novo" (Insert), "Editar" (Enter, F2 or a double click),
// "Excluir" (Delete), "Localizar" (Ctrl+L), "Filtrar" (Ctrl+F), "Importar" and
// "Imprimir" (Ctrl+P), in the tool bar and in the grid's context menu; a
// subclass chooses which it has and implements them. Those that need a row
// ("Editar", "Excluir", "Localizar" unless told otherwise) are enabled only
// while the list shows a current row. Clicking a column header sorts by it
// (again: the other way round). The filter editor's conditions pass through
// MVWindows::ConfigurarFiltroGrid, so "contém silva" finds "SILVA LTDA" and
// "Da Silva"; the counts follow the filter.
class TMVFrmLista : public TMVfrmForm
{
    Q_OBJECT

public:
    enum TAcao {
        acNovo = 0x01,
        acEditar = 0x02,
        acExcluir = 0x04,
        acLocalizar = 0x08,
        acFiltrar = 0x10,
        acImportar = 0x20,
        acImprimir = 0x40,
    };
    Q_DECLARE_FLAGS(TAcoes, TAcao)

    explicit TMVFrmLista(QWidget *parent = nullptr);
    ~TMVFrmLista() override;

    TMVListaModel *Model() const { return FModel; }
    QTableView *Grade() const { return FGrade; }
    QToolBar *BarraFerramentas() const { return FBarra; }
    // nullptr for a command the list does not have.
    QAction *Acao(TAcao acao) const;
    QLabel *LblTotalRegistros() const { return FLblTotalRegistros; }
    QLabel *LblTotalFiltrados() const { return FLblTotalFiltrados; }
    QLabel *LblPosicao() const { return FLblPosicao; }
    QLabel *LblFiltro() const { return FLblFiltro; }
    QProgressBar *Progresso() const { return FProgresso; }

    // The current row (-1 when none) and its key and values.
    int LinhaAtual() const;
    QVariant ChaveAtual() const;
    QVariant ValorAtual(const QString &campo) const;
    void SelecionarLinha(int linha);

    // Reads the list again; the row of `chave` (else the current one) is
    // made current once the rows have arrived.
    void Recarregar(const QVariant &chave = QVariant());
    // Blocks until the reading in course has arrived (tests).
    void AguardarCarga();

    // "Filtrar": the filter editor, then the LIKE rewrite, then the list.
    void Filtrar();
    void AplicarFiltro(const TMVFiltro &filtro);
    void LimparFiltro();

    // Enables the commands after the state of the list.
    void AtualizarAcoes();

protected:
    // Sets what the list shows and which commands it has; the list is read
    // when the screen is first shown (unless SetAbrirAoMostrar(false)).
    // `db` invalid: the registry's default connection.
    void Configurar(const TMVListaConsulta &consulta, TAcoes acoes,
                    TAcoes requeremLinha = TAcoes(acEditar) | acExcluir | acLocalizar,
                    const QSqlDatabase &db = QSqlDatabase());

    // Enter or a double click on a row: "Editar" unless the list says otherwise.
    virtual void Escolher();
    virtual void Novo() {}
    virtual void Editar() {}
    virtual void Excluir() {}
    virtual void Localizar() {}
    // Until the import wizards and reports exist, these say so.
    virtual void Importar();
    virtual void Imprimir();

    // Places for notices above and below the grid.
    QVBoxLayout *AreaSuperior() const { return FAreaSuperior; }
    QVBoxLayout *AreaInferior() const { return FAreaInferior; }
    QStatusBar *BarraStatus() const { return FStatus; }

    void SetAbrirAoMostrar(bool value) { FAbrirAoMostrar = value; }
    // The text shown over the empty grid.
    void SetTextoVazio(const QString &texto);
    void SetOrdenavel(bool value);
    void SetSelecaoMultipla(bool value);
    void SetMostrarTotais(bool value);
    void SetMostrarPosicao(bool value);
    // Says that the command's window is not available in this version.
    void Indisponivel(TAcao acao);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void CriarAcoes();
    void AplicarLarguras();
    void AoConcluirCarga();
    void AtualizarStatus();
    void AtualizarFiltro();
    void AtualizarTextoVazio();
    void Executar(TAcao acao);

    TMVListaModel *FModel = nullptr;
    QToolBar *FBarra = nullptr;
    QTableView *FGrade = nullptr;
    QVBoxLayout *FAreaSuperior = nullptr;
    QVBoxLayout *FAreaInferior = nullptr;
    QWidget *FPainelFiltro = nullptr;
    QLabel *FLblFiltro = nullptr;
    QLabel *FLblVazio = nullptr;
    QStatusBar *FStatus = nullptr;
    QLabel *FLblTotalRegistros = nullptr;
    QLabel *FLblTotalFiltrados = nullptr;
    QLabel *FLblPosicao = nullptr;
    QProgressBar *FProgresso = nullptr;
    QList<QPair<TAcao, QAction *>> FAcoes;
    TAcoes FRequeremLinha;
    QVariant FChaveASelecionar;
    bool FAbrirAoMostrar = true;
    bool FAberta = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TMVFrmLista::TAcoes)
