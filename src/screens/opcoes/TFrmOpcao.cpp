#include "TFrmOpcao.h"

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
    AdicionarPagina(QStringLiteral("Servidor Proxy"),
                    PaginaFutura(QStringLiteral("As configurações do servidor proxy estarão disponíveis nesta página "
                                                "junto com o envio de e-mails, em uma próxima versão.")));
    AdicionarPagina(QStringLiteral("Servidor SMTP"),
                    PaginaFutura(QStringLiteral("As configurações do servidor SMTP (envio de e-mails) estarão "
                                                "disponíveis nesta página em uma próxima versão.")));
    FGeral->Mostrar();
    FValidacao->Mostrar();
    FTema->Mostrar();
    MostrarPagina(QStringLiteral("Geral"));

    disconnect(BtnOK(), &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnOK(), &QPushButton::clicked, this, [this] {
        if (Confirmar())
            accept();
    });
    resize(720, 420);
}

QWidget *TFrmOpcao::PaginaFutura(const QString &texto)
{
    auto *pagina = new QWidget(this);
    auto *layout = new QVBoxLayout(pagina);
    auto *rotulo = new QLabel(texto, pagina);
    rotulo->setWordWrap(true);
    layout->addWidget(rotulo);
    layout->addStretch(1);
    return pagina;
}

bool TFrmOpcao::Confirmar()
{
    FGeral->Ler();
    FValidacao->Ler();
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

void TFrmOpcao::done(int resultado)
{
    // Any way out but a stored OK puts back the look that was in effect.
    if (resultado != QDialog::Accepted && TMVTemaVisual::Atual() != FTemaInicial)
        TMVTemaVisual::Aplicar(FTemaInicial);
    TQBFWFrmOpcao::done(resultado);
}
