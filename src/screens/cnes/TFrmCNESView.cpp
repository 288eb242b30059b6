/*
 * Lists the local CNES register and opens, deletes or finds its entries. The constructor connects
 * first and configures the base list with that connection, but reads no rows; CarregarDados does
 * that on request. Novo and Editar share AbrirEntrada, and changes go through TCNESCadastro before
 * the list is read again. FConectado, set once in the constructor, decides whether loading and new
 * entries are enabled.
 */
#include "TFrmCNESView.h"

#include "TFrmCNESMostrar.h"

#include <EMVException.h>
#include <base/MVIcons.h>
#include <base/MVWindows.h>
#include <cnes/TCNESCadastro.h>
#include <cnes/TCNESDAL.h>
#include <cnes/TCNESConnection.h>
#include <lista/TMVListaModel.h>
#include <pesquisa/TMVFrmDBLocate.h>

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>

TFrmCNESView::TFrmCNESView(QWidget *parent)
    : TMVFrmLista(parent)
{
    setWindowTitle(QStringLiteral("CNES - DATASUS"));
    // Must come before Configurar, which is given the connection's database. A failure is only
    // told: the window still opens, with loading and "Novo" disabled.
    const TQBFWOutcome conexao = TCNESConnection::ConectarCNES();
    FConectado = conexao.Ok;
    if (!FConectado)
        MVWindows::MessageBox(this, conexao.Message, conexao.Title, QMessageBox::Warning);
    Configurar(TCNESCadastro::Lista(), TAcoes(acNovo) | acEditar | acExcluir | acLocalizar | acFiltrar,
               TAcoes(acEditar) | acExcluir | acLocalizar, TCNESConnection::Database());
    SetAbrirAoMostrar(false);
    SetMostrarTotais(false);
    SetMostrarPosicao(true);
    SetTextoVazio(TextoVazio());

    BarraFerramentas()->addSeparator();
    FBtnCarregar = new QPushButton(MVIcons::Icon(QStringLiteral("recarregar")), QStringLiteral("Carregar Dados"),
                                   BarraFerramentas());
    FBtnCarregar->setObjectName(QStringLiteral("btnCarregarDados"));
    FBtnCarregar->setEnabled(FConectado);
    BarraFerramentas()->addWidget(FBtnCarregar);
    connect(FBtnCarregar, &QPushButton::clicked, this, &TFrmCNESView::CarregarDados);
    // Acao may give null, hence the test before use.
    if (QAction *novo = Acao(acNovo))
        novo->setEnabled(FConectado);

    FLblAtualizacao = new QLabel(BarraStatus());
    FLblAtualizacao->setObjectName(QStringLiteral("lblAtualizacao"));
    QString data;
    if (FConectado) {
        try {
            data = TCNESDAL().GetDtAtualizacaoStr();
        } catch (const EMVException &) {
            // A register without its version table shows no date.
        }
    }
    // The label is added even when no date could be read; it then shows only its caption.
    FLblAtualizacao->setText(QStringLiteral("Data da última atualização: ") + data);
    BarraStatus()->addWidget(FLblAtualizacao);
}

QString TFrmCNESView::TextoVazio()
{
    return QStringLiteral("<Os dados da CNES não são mostrados automaticamente pois a quantidade de prestadores pode "
                          "tornar o processo lento>");
}

void TFrmCNESView::CarregarDados()
{
    // The button is disabled in this state, but the method is public and can be called without it.
    if (!FConectado)
        return;
    Recarregar();
}

void TFrmCNESView::Novo()
{
    AbrirEntrada(QString());
}

void TFrmCNESView::Editar()
{
    AbrirEntrada(ChaveAtual().toString());
}

void TFrmCNESView::AbrirEntrada(const QString &cnes)
{
    auto *entrada = new TFrmCNESMostrar(cnes, this);
    // Keeps the dialog alive after it closes, because the stored code is still read from it; it is
    // deleted by hand just below.
    entrada->SetFreeOnExit(false);
    const bool salvo = MVWindows::ExecModal(entrada) == MVWindows::mrOK;
    // Copied before the delete, as it is the key the reloaded list is to return to.
    const QString salvoCnes = entrada->CNES().CNES();
    delete entrada;
    // The list is read again only when it had been loaded.
    if (salvo && Model()->Carregado())
        Recarregar(salvoCnes);
    Grade()->setFocus();
}

void TFrmCNESView::Excluir()
{
    TCNESCadastro cadastro;
    // The entry is read afresh from the register, so the check on deleting uses its stored state.
    // When there is none for the current key, nothing happens.
    const auto cnes = cadastro.Carregar(ChaveAtual().toString());
    if (!cnes)
        return;
    if (!TCNESCadastro::PodeExcluir(*cnes)) {
        MVWindows::Aviso(this, TCNESCadastro::MensagemNaoExcluir());
        return;
    }
    if (!MVWindows::Pergunta(this, TCNESCadastro::PerguntaExclusao(*cnes), QStringLiteral("Excluir")))
        return;
    cadastro.Excluir(cnes->CNES());
    Recarregar();
}

void TFrmCNESView::Localizar()
{
    MVWindows::ExecModal(new TMVFrmDBLocate(Model(), Grade(), QStringLiteral("RazaoSocial"), QString(), this));
    Grade()->setFocus();
}
