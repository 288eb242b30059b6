/*
 * Edits the options on one working copy: FEdicao is loaded first, the five pages hold a reference
 * to it, Mostrar copies it into their widgets and Ler brings the input back. OK gathers, checks
 * and stores, in that order, and closes only if the last two succeed. The visual theme goes its
 * own way, through FTemaInicial and done.
 */
#include "TFrmOpcao.h"

#include "TQBFWFrmOpcaoProxy.h"
#include "TQBFWFrmOpcaoSMTP.h"
#include "TQBFWFrmOpcaoValida.h"
#include "TQBFWFrmTema.h"
#include "TfrmOpcaoGeral.h"

#include <EMVException.h>
#include <TMVApplication.h>
#include <base/MVWindows.h>
#include <base/TMVTemaVisual.h>
#include <security/TMVSecretStore.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFrmOpcao::TFrmOpcao(QWidget *parent)
    : TQBFWFrmOpcao(parent), FEdicao(TMVSecretStore::Application()), FTemaInicial(TMVTemaVisual::Atual())
{
    setWindowTitle(QStringLiteral("Opções do ") + QApplication::applicationDisplayName());
    const TMVApplication &app = TMVApplication::GetInstance();
    FEdicao.Carregar(app.GetVarText(QStringLiteral("Operadora_ID")),
                     app.GetVarText(QStringLiteral("OperadoraCompetencia_ID")).toInt());

    FGeral = new TfrmOpcaoGeral(FEdicao, this);
    FValidacao = new TQBFWFrmOpcaoValida(FEdicao, this);
    FTema = new TQBFWFrmTema(FEdicao, this);
    AdicionarPagina(QStringLiteral("Geral"), FGeral);
    AdicionarPagina(QStringLiteral("Validação"), FValidacao);
    AdicionarPagina(QStringLiteral("Tema Visual"), FTema);
    AdicionarSeparador();
    FProxy = new TQBFWFrmOpcaoProxy(FEdicao, this);
    FSMTP = new TQBFWFrmOpcaoSMTP(FEdicao, this);
    AdicionarPagina(QStringLiteral("Servidor Proxy"), FProxy);
    AdicionarPagina(QStringLiteral("Servidor SMTP"), FSMTP);
    // Confirmar reads pages the user never opened, so a page left unfilled here would overwrite
    // loaded options with its blank widgets.
    FGeral->Mostrar();
    FValidacao->Mostrar();
    FTema->Mostrar();
    FProxy->Mostrar();
    FSMTP->Mostrar();
    MostrarPagina(QStringLiteral("Geral"));

    disconnect(BtnOK(), &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnOK(), &QPushButton::clicked, this, [this] {
        if (Confirmar())
            accept();
    });
    resize(760, 480);
}

bool TFrmOpcao::Confirmar()
{
    // The theme page has no Ler in this round.
    FGeral->Ler();
    FValidacao->Ler();
    FProxy->Ler();
    FSMTP->Ler();
    // A failed check or save keeps the dialog open with the input in place; the next OK reads the
    // widgets again.
    if (!FEdicao.IsValid()) {
        MVWindows::AlertBoxOperadora(&FEdicao.GetAlertList());
        return false;
    }
    try {
        FEdicao.Salvar();
    } catch (const EMVException &e) {
        MVWindows::ErroSalvarDados(this, e.message());
        return false;
    }
    // The look chosen is now the file's.
    FTemaInicial = TMVTemaVisual::Atual();
    return true;
}

// QDialog sends accept, reject and the window's close button through done, so this one override
// covers them. Confirmar has already renewed FTemaInicial by the time accept gets here.
void TFrmOpcao::done(int resultado)
{
    // Any way out but a stored OK puts back the look that was in effect.
    if (resultado != QDialog::Accepted && TMVTemaVisual::Atual() != FTemaInicial)
        TMVTemaVisual::Aplicar(FTemaInicial);
    TQBFWFrmOpcao::done(resultado);
}
