#pragma once

#include "base/MVWindows.h"
#include "base/TMVfrmDialog.h"

#include <EMVException.h>
#include <lib/TTipoMovimento.h>
#include <movimento/TGerenciarVinculoMovimento.h>
#include <movimento/TMovimentoCadastro.h>
#include <movimento/Tmovimento.h>
#include <prestador/TPrestador.h>

#include <functional>
#include <optional>

class QTabWidget;
class TFrameVinculoPlanos;
class TMVAlertList;

// What both movement editors share: the movement being edited (a new one
// with its defaults, or the stored row), its plan links on the page
// "Vinculação Planos", and the end of OK: the rule alerts in the alert box
// titled with the operator's name, and the storage of the row with its links
// in one transaction ("Erro salvar os Dados+" and the editor stays open when
// the database refuses). Cancel and closing leave the file untouched.
class TFrmMovimentoEditor : public TMVfrmDialog
{
    Q_OBJECT

public:
    // The registered-provider and municipality lookup windows: the chosen
    // key as text, or "" when closed without a choice. The program's search
    // windows unless another is installed (tests).
    using TPesquisa = std::function<QString(QWidget *parent)>;

    ~TFrmMovimentoEditor() override;
    static void SetPesquisaPrestador(TPesquisa pesquisa);
    static void SetPesquisaMunicipio(TPesquisa pesquisa);
    static TPesquisa PesquisaPrestador();
    static TPesquisa PesquisaMunicipio();

    TTipoMovimento Tipo() const { return FTipo; }
    bool Novo() const { return FNovo; }
    const Tmovimento &Movimento() const { return FMovimento; }
    TGerenciarVinculoMovimento &Vinculos() { return FVinculos; }
    QTabWidget *Paginas() const { return FPaginas; }
    TFrameVinculoPlanos *PaginaVinculos() const { return FPaginaVinculos; }

    // What OK does: true when the movement was stored.
    bool Confirmar();


protected:
    // Makes an editor of the kind and shows it modally; a movement that
    // cannot be read is told to the user instead (mrCancel).
    template <class TEditor>
    static int ExecutarEditor(TTipoMovimento tipo, bool novo, int Movimento_ID, QWidget *parent)
    {
        TEditor *editor = nullptr;
        try {
            editor = new TEditor(tipo, novo, Movimento_ID, parent);
        } catch (const EMVException &e) {
            MVWindows::Aviso(parent, e.message());
            return MVWindows::mrCancel;
        }
        return MVWindows::ExecModal(editor);
    }

    // Reads the movement (raises EMVException when it no longer exists) and
    // its links; the subclass builds its fields and calls Iniciar().
    TFrmMovimentoEditor(TTipoMovimento tipo, bool novo, int Movimento_ID, QWidget *parent);

    void Iniciar();
    // Movement -> fields.
    virtual void MostrarDados() = 0;
    // Fields -> movement; false (after telling the user) when a field holds
    // something that is no value (a date that does not exist).
    virtual bool LerDados() = 0;
    // The editor's checks between reading the fields and storing; false
    // keeps the editor open.
    virtual bool Verificar() = 0;
    // The field that gets the focus when the editor opens.
    virtual QWidget *PrimeiroCampo() const = 0;

    // The rules of the movement; their alerts in the alert box. False when
    // they failed.
    bool VerificarRegras();
    // Tells the user that a date field holds no date and puts the focus there.
    bool DataValida(class TMVDateEdit *campo, const QString &rotulo);
    void ShowAlertas(const TMVAlertList &alertas);
    // Runs the provider lookup; the chosen provider, nothing when none was
    // chosen or it is gone meanwhile.
    std::optional<TPrestador> EscolherPrestador();

    void showEvent(QShowEvent *event) override;

    Tmovimento FMovimento;
    // The row as read when the window opened (or last saved): the save is
    // refused when another user changed it since.
    Tmovimento FLido;
    TMovimentoCadastro FCadastro;
    TGerenciarVinculoMovimento FVinculos;

private:
    bool Gravar();

    TTipoMovimento FTipo;
    bool FNovo;
    bool FIniciado = false;
    QTabWidget *FPaginas = nullptr;
    TFrameVinculoPlanos *FPaginaVinculos = nullptr;
};
