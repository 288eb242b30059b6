#pragma once

#include <update/TMVAppUpdater.h>

#include <QDialog>
#include <QFutureWatcher>

#include <atomic>
#include <functional>
#include <memory>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;

// The wizard of the update of a portable install. It only drives
// TMVAppUpdater: "Iniciar" fetches the signed control file, "Continuar >"
// downloads the files that differ (on a worker thread, with the progress of
// the current file and of all), "Próximo >" once they are verified, and
// "Concluir" replaces them all or none and restarts the program. "Cancelar"
// stops a transfer at once and leaves the installed program as it was.
class TMVFrmAppUpdateWizard : public QDialog
{
    Q_OBJECT

public:
    enum class TPagina { BoasVindas, NovaVersao, Download, Concluida, Mensagem };
    // What "Concluir" does once the files are in place.
    using TReiniciar = std::function<void()>;

    TMVFrmAppUpdateWizard(const TMVAppUpdater::TSetup &setup, const TMVFWSignature &assinatura,
        QWidget *parent = nullptr);
    ~TMVFrmAppUpdateWizard() override;

    // By default the program asks to be started again and quits.
    void SetReiniciar(TReiniciar reiniciar) { FReiniciar = std::move(reiniciar); }
    // The start button (the check presses it as the wizard opens).
    void Iniciar();

    TPagina Pagina() const { return FPagina; }
    // A step runs on the worker (until its end is handled here).
    bool Ocupado() const { return FEmAndamento; }
    bool Aplicado() const { return FAplicado; }
    QPushButton *BtnAvancar() const { return FBtnAvancar; }
    QPushButton *BtnCancelar() const { return FBtnCancelar; }
    QString Mensagem() const;
    QStringList Arquivos() const;

    static QString Titulo();

protected:
    void reject() override;

private:
    QWidget *CriarBoasVindas();
    QWidget *CriarNovaVersao();
    QWidget *CriarDownload();
    QWidget *CriarConcluida();
    QWidget *CriarMensagem();
    void Mostrar(TPagina pagina);
    void Avancar();
    void Executar(std::function<void()> trabalho, std::function<void()> depois);
    void TrabalhoTerminado();
    void ControleBaixado();
    void ArquivosBaixados();
    void Concluir();
    void Falhou(const QString &titulo, const QString &detalhe);
    void AtualizarProgresso();

    std::unique_ptr<TMVAppUpdater> FAtualizador;
    std::atomic_bool FCancelar { false };
    TMVAppUpdater::TSetup FSetup;
    TReiniciar FReiniciar;
    TPagina FPagina = TPagina::BoasVindas;
    QFutureWatcher<void> FTrabalho;
    std::function<void()> FDepois;
    QString FErro;
    bool FCancelado = false;
    bool FFecharAoTerminar = false;
    bool FAplicado = false;
    bool FEmAndamento = false;
    // Written by the worker, read by the timer.
    std::atomic<qint64> FAtual { 0 }, FAtualTotal { 0 }, FTotal { 0 }, FTotalGeral { 0 };
    std::atomic_int FArquivoAtual { 0 };

    QStackedWidget *FPaginas = nullptr;
    QLabel *FStatus = nullptr;
    QProgressBar *FOcupado = nullptr;
    QLabel *FVersaoAtual = nullptr;
    QLabel *FNovaVersao = nullptr;
    QListWidget *FLista = nullptr;
    QLabel *FArquivo = nullptr;
    QProgressBar *FBarraAtual = nullptr;
    QProgressBar *FBarraTotal = nullptr;
    QLabel *FMensagemTitulo = nullptr;
    QLabel *FMensagemTexto = nullptr;
    QPushButton *FBtnAvancar = nullptr;
    QPushButton *FBtnCancelar = nullptr;
    QTimer *FProgresso = nullptr;
};
