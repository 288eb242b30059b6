#pragma once

#include "TMVRelatorio.h"
#include "TMVReportRenderer.h"
#include "base/TMVfrmForm.h"

#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QStatusBar;
class QToolButton;

// The report preview every listing and every printed list opens: one A4
// page at a time, painted when it is shown (a long report never sits in
// memory as pictures), with printing, find, saving to a file, mailing, page
// navigation and zoom. Escape closes it.
class TMVfrmFastReport : public TMVfrmForm
{
    Q_OBJECT

public:
    TMVfrmFastReport(TMVRelatorio relatorio, const QString &nomeArquivo, const QString &email,
                     QWidget *parent = nullptr);
    ~TMVfrmFastReport() override;

    const TMVRelatorio &Relatorio() const { return FRelatorio; }
    int PaginaAtual() const { return FPagina; } // 0-based
    int QuantidadePaginas() const { return FRenderer->QuantidadePaginas(); }
    double Zoom() const { return FZoom; }
    QString TextoStatus() const;
    QAction *Acao(const QString &nome) const;

    // The commands, as the tool bar runs them.
    void IrParaPagina(int pagina); // 0-based; clamped to the report
    void ZoomMais();
    void ZoomMenos();
    void Zoom100();
    void Localizar();
    // Looks for the text from the row after the last one found (or from the
    // first row of the page shown) and shows its page; false when nothing
    // was found ("Texto não encontrado").
    bool LocalizarTexto(const QString &texto);
    void IrParaPaginaEscolhida();
    void SalvarParaArquivo();
    // Writes the report as the kind described ("PDF", "Excel", "HTML",
    // "Word") under the name plus the kind's extension; true when written.
    bool SalvarComo(const QString &arquivo, const QString &descricao);
    void Imprimir();
    // Paints the pages the printer asks for (all, or its page range).
    void ImprimirEm(QPrinter &printer) const;
    void EnviarPorEmail(const QString &descricao);

    // The kind the save dialog starts on, and what it keeps after a save.
    QString TipoSalvar() const { return FTipoSalvar; }
    void SetTipoSalvar(const QString &descricao) { FTipoSalvar = descricao; }

    // The picture of the page shown (for the screenshots and the tests).
    QImage ImagemPagina() const;

private:
    void CriarComandos();
    void AtualizarComandos();
    void Calcular();
    void Desenhar();

    TMVRelatorio FRelatorio;
    std::unique_ptr<TMVReportRenderer> FRenderer;
    QString FNomeArquivo;
    QString FEmail;
    QString FTipoSalvar = QStringLiteral("PDF");
    QString FUltimoTexto;
    qsizetype FUltimaLinha = -1;
    int FPagina = 0;
    double FZoom = 1.0;
    bool FCalculando = false;

    QScrollArea *FArea = nullptr;
    QLabel *FPaginaImagem = nullptr;
    QSpinBox *FEdtPagina = nullptr;
    QStatusBar *FStatus = nullptr;
    QToolButton *FBtnEmail = nullptr;
    QList<QAction *> FAcoesDuranteCalculo;
};
