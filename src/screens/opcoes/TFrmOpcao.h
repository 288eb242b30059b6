#pragma once

#include "TQBFWFrmOpcao.h"

#include <opcao/TOpcoesEdicao.h>

class TQBFWFrmOpcaoProxy;
class TQBFWFrmOpcaoSMTP;
class TQBFWFrmOpcaoValida;
class TQBFWFrmTema;
class TfrmOpcaoGeral;

// "Opções do " + the product's name: the application settings row and the
// current operator's settings row (new ones when missing), edited on the
// pages "Geral", "Validação", "Tema Visual", "Servidor Proxy" and
// "Servidor SMTP". OK
// checks the options (alerts in the alert box) and stores both rows; Cancel
// stores nothing and puts back the look that was in effect.
class TFrmOpcao : public TQBFWFrmOpcao
{
    Q_OBJECT

public:
    explicit TFrmOpcao(QWidget *parent = nullptr);

    TOpcoesEdicao &Edicao() { return FEdicao; }
    TfrmOpcaoGeral *PaginaGeral() const { return FGeral; }
    TQBFWFrmOpcaoValida *PaginaValidacao() const { return FValidacao; }
    TQBFWFrmTema *PaginaTema() const { return FTema; }
    TQBFWFrmOpcaoProxy *PaginaProxy() const { return FProxy; }
    TQBFWFrmOpcaoSMTP *PaginaSMTP() const { return FSMTP; }
    const QString &TemaInicial() const { return FTemaInicial; }

    // What OK does: true when stored.
    bool Confirmar();

protected:
    void done(int resultado) override;

private:
    TOpcoesEdicao FEdicao;
    QString FTemaInicial;
    TfrmOpcaoGeral *FGeral = nullptr;
    TQBFWFrmOpcaoValida *FValidacao = nullptr;
    TQBFWFrmTema *FTema = nullptr;
    TQBFWFrmOpcaoProxy *FProxy = nullptr;
    TQBFWFrmOpcaoSMTP *FSMTP = nullptr;
};
