#pragma once

#include "base/TMVCabecalhoAssistente.h"

#include "base/TMVFrmProgress.h"
#include "base/TMVfrmDialog.h"

#include <QList>
#include <QPointer>

#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;

// The page-by-page window the file imports share: a header with the page's
// title and description, the pages, and "< &Voltar", "&Próximo >",
// "&Concluir", "&Cancelar". "&Próximo >" asks the subclass to check the page
// before it moves on; on the last page "&Concluir" runs the import with its
// progress window hosted in the page, and closes the wizard with OK when the
// run says so.
//
// The import runs on a thread of its own (TMVSegundoPlano) while this
// window's thread keeps its event loop: the wizard repaints, the hosted
// progress window shows the engine's notifications and its "&Cancelar" is
// seen by the engine at its next check point. While it runs, the wizard's
// buttons are disabled and neither Escape nor closing the window ends it;
// only the progress window's "&Cancelar" stops the run.
class TFrmImportaWizard : public TMVfrmDialog
{
    Q_OBJECT

public:
    TFrmImportaWizard(const QString &caption, const QString &icone, QWidget *parent = nullptr);

    int PaginaAtual() const;
    int QuantidadePaginas() const;
    QString TituloPagina() const;
    bool Executando() const { return FExecutando; }

    // "&Próximo >": true when the page's checks passed and the next page shows.
    bool Proximo();
    void Voltar();
    // "&Concluir": true when the import ended well (the wizard is then accepted).
    bool Concluir();

    QPushButton *BtnVoltar() const { return FBtnVoltar; }
    QPushButton *BtnProximo() const { return FBtnProximo; }
    QPushButton *BtnConcluir() const { return FBtnConcluir; }
    QLabel *LblTitulo() const { return FCabecalho->Titulo(); }
    QLabel *LblDescricao() const { return FCabecalho->Descricao(); }
    // The panel of the last page that hosts the progress window during a run.
    QWidget *PainelProgresso() const { return FPainelProgresso; }
    // The progress window of the run under way (nullptr otherwise).
    TMVFrmProgress *Progresso() const { return FProgresso; }

    void reject() override;

    // A link that runs an action (the "Exibir Layout" links).
    static QLabel *CriarLink(QWidget *parent, const QString &texto, std::function<void()> acao);
    // Opens a page of the table of web addresses, or tells that the
    // deployment has not set it.
    static void AbrirEnderecoWeb(QWidget *parent, int id);

protected:
    // Adds a page; the last one added is the one "&Concluir" runs on.
    int AdicionarPagina(const QString &titulo, const QString &descricao, QWidget *conteudo,
                        QWidget *primeiroCampo = nullptr);
    // The last page: its content above the progress panel.
    QWidget *MontarPaginaConcluir(QWidget *conteudo);
    // Shows the first page; called by the subclass once its pages are added.
    void Iniciar();

    // The checks of a page before "&Próximo >" leaves it; they tell the user
    // what is wrong.
    virtual bool VerificarPagina(int pagina) { Q_UNUSED(pagina); return true; }
    // A page is about to show.
    virtual void AoMostrarPagina(int pagina) { Q_UNUSED(pagina); }
    // The import, with the progress window already hosted; true closes the
    // wizard with OK.
    virtual bool Executar() = 0;

    // The progress window hosted in the last page for this run, with its
    // caption, fixed texts and flags set by the caller.
    TMVFrmProgress *CriarProgresso(const QString &titulo);

    void closeEvent(QCloseEvent *event) override;

private:
    struct TPagina {
        QString Titulo;
        QString Descricao;
        QWidget *PrimeiroCampo = nullptr;
    };

    void MostrarPagina(int index);
    void Habilitar();
    void LiberarProgresso();

    QList<TPagina> FPaginasInfo;
    QStackedWidget *FPaginas = nullptr;
    TMVCabecalhoAssistente *FCabecalho = nullptr;
    QWidget *FPainelProgresso = nullptr;
    QPointer<TMVFrmProgress> FProgresso;
    QPushButton *FBtnVoltar = nullptr;
    QPushButton *FBtnProximo = nullptr;
    QPushButton *FBtnConcluir = nullptr;
    bool FExecutando = false;
};
