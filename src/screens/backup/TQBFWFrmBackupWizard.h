#pragma once

#include "base/TMVCabecalhoAssistente.h"

#include "base/TMVfrmDialog.h"

#include <IObserver.h>

class QLabel;
class QLineEdit;
class QToolButton;
struct TQBFWOutcome;
class QProgressBar;
class QPushButton;
class QStackedWidget;

// The two-page wizard the backup and the restore share: a first page where
// the file is chosen, checked by "&Próximo >", and a page "Concluir" whose
// "Concl&uir" runs the copy with a progress bar reading "Aguarde...".
// The copy runs on the window's thread and is observed here: every progress
// step repaints the window and "&Cancelar" (or Escape) stops the copy at its
// next step. A failure leaves the wizard open for another try.
class TQBFWFrmBackupWizard : public TMVfrmDialog, private IObserver
{
    Q_OBJECT

public:
    explicit TQBFWFrmBackupWizard(QWidget *parent = nullptr);

    // "&Próximo >": true when the first page's checks passed.
    bool Proximo();
    void Voltar();
    // "Concl&uir": runs the copy; true when it succeeded (the wizard is then
    // accepted).
    bool Concluir();

    int PaginaAtual() const;
    bool Executando() const { return FExecutando; }
    QPushButton *BtnVoltar() const { return FBtnVoltar; }
    QPushButton *BtnProximo() const { return FBtnProximo; }
    QPushButton *BtnConcluir() const { return FBtnConcluir; }
    QProgressBar *Progresso() const { return FProgresso; }
    QLabel *LblConcluir() const { return FLblConcluir; }

    void reject() override;

protected:
    // The first page (title, description, its fields and the one that takes
    // the keyboard) and the text of the page "Concluir".
    void MontarPaginas(const QString &titulo, const QString &descricao, QWidget *campos, QWidget *primeiroCampo,
                       const QString &descricaoConcluir);
    // The first page's field: the label over a file name with its browse
    // button (F3); the caller connects the button.
    QWidget *MontarCampoArquivo(const QString &rotulo, QLineEdit *&arquivo, QToolButton *&procurar);
    // The checks of the first page; they tell the user what is wrong.
    virtual bool VerificarArquivo() = 0;
    // A file check's outcome: when refused, the message is shown and the
    // field takes the keyboard again.
    bool AceitarVerificacao(const TQBFWOutcome &valido, QWidget *campo);
    // The copy, with this wizard as its observer; it tells the user how it
    // went and returns true on success.
    virtual bool ExecutarCopia(::IObserver *observer) = 0;

private:
    void Update(const TSubject &subject) override;
    bool UserCanceled() const override { return FCancelar; }
    void MostrarPagina(int index);
    void Habilitar(bool executando);

    QWidget *FPrimeiroCampo = nullptr;
    TMVCabecalhoAssistente *FCabecalho = nullptr;
    QStackedWidget *FPaginas = nullptr;
    QLabel *FLblConcluir = nullptr;
    QProgressBar *FProgresso = nullptr;
    QPushButton *FBtnVoltar = nullptr;
    QPushButton *FBtnProximo = nullptr;
    QPushButton *FBtnConcluir = nullptr;
    QString FTituloPrimeira;
    QString FDescricaoPrimeira;
    QString FDescricaoConcluir;
    bool FExecutando = false;
    bool FCancelar = false;
};
