/*
 * Shows the operator's filings, the details of the selected one and the buttons that move it on.
 * Recarregar fills FLista and its table, a selection leads to MostrarDetalhe, which loads
 * FDetalhe, and AtualizarBotoes derives from that which actions are open. Table rows are used as
 * indexes into FLista and FDetalhe->Movimentos, so the tables must stay unsorted and be refilled
 * together with those lists. The actions that change a filing go through Executar, which shows an
 * EMVException and then reloads the screen.
 */
#include "TfrmRemessaView.h"

#include "TfrmRemessaPasso.h"
#include "TfrmRemessaPreparo.h"
#include "TfrmRemessaPrevia.h"

#include <EMVException.h>
#include <MVFormat.h>
#include <TMVApplication.h>
#include <base/MVWindows.h>
#include <remessa/TRemessaAplicacao.h>
#include <remessa/TRemessaHistorico.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// An invalid moment gives an empty text, so a filing that was not applied yet shows a blank cell.
QString Momento(const QDateTime &momento)
{
    return momento.isValid()
               ? MVFormat::FormatDate(momento.date()) + QLatin1Char(' ') + MVFormat::FormatTime(momento.time())
               : QString();
}

// Splits after the fourth character for display: 202403 becomes 2024/03. The combo box keeps the
// unsplit value as its item data.
QString Competencia(const QString &competencia)
{
    return competencia.left(4) + QLatin1Char('/') + competencia.mid(4);
}

// Makes an empty, read-only table in which a click selects one whole row. RemessaAtual and the
// movement actions depend on that, as they work from the single current row.
QTableWidget *NovaTabela(const QStringList &titulos, QWidget *parent)
{
    auto *tabela = new QTableWidget(0, static_cast<int>(titulos.size()), parent);
    tabela->setHorizontalHeaderLabels(titulos);
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    tabela->verticalHeader()->setVisible(false);
    tabela->horizontalHeader()->setStretchLastSection(true);
    tabela->setAlternatingRowColors(true);
    return tabela;
}

// Replaces the whole content. Going down to zero rows first deletes the old items and the current
// row with them, so a selection never passes from the old content to the new.
void Preencher(QTableWidget *tabela, const QList<QStringList> &linhas)
{
    tabela->setRowCount(0);
    tabela->setRowCount(static_cast<int>(linhas.size()));
    for (int linha = 0; linha < linhas.size(); ++linha)
        for (int coluna = 0; coluna < linhas[linha].size(); ++coluna)
            tabela->setItem(linha, coluna, new QTableWidgetItem(linhas[linha][coluna]));
    tabela->resizeColumnsToContents();
}

} // namespace

TfrmRemessaView::TfrmRemessaView(QWidget *parent)
    : TMVfrmForm(parent), FOperadoraID(TMVApplication::GetInstance().GetVarText(QStringLiteral("Operadora_ID")))
{
    setWindowTitle(QStringLiteral("Histórico de Remessas"));
    SetKeyEnter(false);
    auto *layout = new QVBoxLayout(this);

    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Competência:"), this));
    FCompetencias = new QComboBox(this);
    FCompetencias->setMinimumWidth(120);
    filtro->addWidget(FCompetencias);
    filtro->addStretch();
    layout->addLayout(filtro);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(NovoBotao(QStringLiteral("Marcar Enviada..."), &TfrmRemessaView::MarcarEnviada));
    botoes->addWidget(NovoBotao(QStringLiteral("Marcar Processada..."), &TfrmRemessaView::MarcarProcessada));
    botoes->addWidget(NovoBotao(QStringLiteral("Aceitar Pendentes"), &TfrmRemessaView::AceitarPendentes));
    botoes->addWidget(NovoBotao(QStringLiteral("Aplicar ao Cadastro..."), &TfrmRemessaView::Aplicar));
    botoes->addWidget(NovoBotao(QStringLiteral("Abrir Pasta"), &TfrmRemessaView::AbrirPasta));
    botoes->addStretch();
    layout->addLayout(botoes);

    auto *divisor = new QSplitter(Qt::Vertical, this);
    // The titles have to keep the order in which Carregar builds its rows. The same holds for the
    // three detail tables and MostrarDetalhe.
    FRemessas = NovaTabela({QStringLiteral("Remessa"), QStringLiteral("Competência"), QStringLiteral("Lote"),
                            QStringLiteral("Gerada em"), QStringLiteral("Usuário"), QStringLiteral("Situação"),
                            QStringLiteral("Protocolo"), QStringLiteral("Arquivos"), QStringLiteral("Movimentos"),
                            QStringLiteral("Aceitos"), QStringLiteral("Recusados"), QStringLiteral("Aplicada em")},
                           divisor);
    divisor->addWidget(FRemessas);

    auto *detalhe = new QWidget(divisor);
    auto *detalheLayout = new QVBoxLayout(detalhe);
    detalheLayout->setContentsMargins(0, 0, 0, 0);
    FResumo = new QLabel(detalhe);
    FResumo->setWordWrap(true);
    detalheLayout->addWidget(FResumo);
    FAbas = new QTabWidget(detalhe);
    FArquivos = NovaTabela({QStringLiteral("Arquivo"), QStringLiteral("Tipo"), QStringLiteral("Movimentos"),
                            QStringLiteral("Tamanho (bytes)"), QStringLiteral("SHA-256")},
                           FAbas);
    FAbas->addTab(FArquivos, QStringLiteral("Arquivos"));
    auto *paginaMovimentos = new QWidget(FAbas);
    auto *movimentosLayout = new QVBoxLayout(paginaMovimentos);
    auto *botoesMovimento = new QHBoxLayout;
    botoesMovimento->addWidget(NovoBotao(QStringLiteral("Aceitar Movimento"), &TfrmRemessaView::AceitarMovimento));
    botoesMovimento->addWidget(NovoBotao(QStringLiteral("Recusar Movimento..."), &TfrmRemessaView::RecusarMovimento));
    botoesMovimento->addStretch();
    movimentosLayout->addLayout(botoesMovimento);
    FMovimentos = NovaTabela({QStringLiteral("Nº"), QStringLiteral("Tipo"), QStringLiteral("CNPJ/CPF"),
                              QStringLiteral("CNES"), QStringLiteral("Município"), QStringLiteral("Razão Social"),
                              QStringLiteral("Situação"), QStringLiteral("Motivo"), QStringLiteral("Planos")},
                             paginaMovimentos);
    movimentosLayout->addWidget(FMovimentos);
    FAbas->addTab(paginaMovimentos, QStringLiteral("Movimentos"));
    FHistorico = NovaTabela({QStringLiteral("Data"), QStringLiteral("Situação"), QStringLiteral("Descrição")}, FAbas);
    FAbas->addTab(FHistorico, QStringLiteral("Histórico"));
    detalheLayout->addWidget(FAbas);
    divisor->addWidget(detalhe);
    divisor->setStretchFactor(0, 1);
    divisor->setStretchFactor(1, 2);
    layout->addWidget(divisor);

    // AtualizarBotoes looks up all seven buttons and uses each one, so the connections and the
    // first Recarregar come after the whole layout is built.
    connect(FRemessas, &QTableWidget::itemSelectionChanged, this, &TfrmRemessaView::MostrarDetalhe);
    connect(FMovimentos, &QTableWidget::itemSelectionChanged, this, &TfrmRemessaView::AtualizarBotoes);
    // The activated signal comes only from a choice by the user, so refilling the combo box in
    // Carregar does not start another reload. The lambda drops the index, which Recarregar would
    // otherwise take for a filing number.
    connect(FCompetencias, &QComboBox::activated, this, [this] { Recarregar(); });
    resize(1000, 640);
    Recarregar();
}

// Wires the button to the member function and records it in FBotoes, where Botao searches. With
// autoDefault off, Enter in the dialog does not trigger an action.
QPushButton *TfrmRemessaView::NovoBotao(const QString &texto, void (TfrmRemessaView::*acao)())
{
    auto *botao = new QPushButton(texto, this);
    botao->setAutoDefault(false);
    connect(botao, &QPushButton::clicked, this, acao);
    FBotoes.append(botao);
    return botao;
}

// Finds a button by its exact label, dots included, and gives null when there is none. A label
// changed in the constructor therefore has to change in AtualizarBotoes too.
QPushButton *TfrmRemessaView::Botao(const QString &texto) const
{
    for (QPushButton *botao : FBotoes)
        if (botao->text() == texto)
            return botao;
    return nullptr;
}

// Reloads everything and tries to keep the given filing selected; 0 stands for the one selected
// now.
void TfrmRemessaView::Recarregar(int remessaId)
{
    // A history that cannot be read (no working file, a damaged one) leaves
    // the lists empty with the reason in the summary line: the screen opens
    // from the navigation and must not stop it with a message box.
    try {
        Carregar(remessaId);
    } catch (const EMVException &erro) {
        // The lists are emptied before the tables, because removing rows can signal a selection
        // change and run MostrarDetalhe, which must find nothing to load. The reason is written
        // after that, as MostrarDetalhe sets the summary text too.
        FLista.clear();
        FDetalhe.reset();
        FRemessas->setRowCount(0);
        FArquivos->setRowCount(0);
        FMovimentos->setRowCount(0);
        FHistorico->setRowCount(0);
        FResumo->setText(QStringLiteral("Não foi possível ler o histórico de remessas: ") + erro.message());
        AtualizarBotoes();
    }
}

// The order matters. Selection and competence are noted before the widgets that hold them are
// cleared, pending filings are expanded before the history is read, and the combo box is rebuilt
// before its value filters the list.
void TfrmRemessaView::Carregar(int remessaId)
{
    // Carregar(7) aims at filing 7, Carregar(0) at the current row's filing, looked up while
    // FLista still matches the table.
    const int manter = remessaId ? remessaId : RemessaAtual();
    const QString competencia = FCompetencias->currentData().toString();
    TfrmRemessaPreparo::Executar(this, FOperadoraID);
    const TRemessaHistorico historico;
    // The competences offered are those that have filings.
    QStringList competencias;
    // Lists without a competence, so the choice is not narrowed by the filter in use. Each
    // competence is taken once, at its first appearance: 202403, 202403, 202402 gives two entries.
    for (const TRemessaResumo &r : historico.Listar(FOperadoraID))
        if (!competencias.contains(r.Competencia))
            competencias.append(r.Competencia);
    FCompetencias->clear();
    FCompetencias->addItem(QStringLiteral("(Todas)"), QString());
    for (const QString &c : std::as_const(competencias))
        FCompetencias->addItem(Competencia(c), c);
    // When the earlier competence has no filings any more, findData gives -1 and max turns it into
    // 0, the "(Todas)" entry.
    FCompetencias->setCurrentIndex(std::max(0, FCompetencias->findData(competencia)));

    FLista = historico.Listar(FOperadoraID, FCompetencias->currentData().toString());
    // One list per filing, in FLista's order, which RemessaAtual relies on. The lot is padded to
    // two digits: 3 is shown as 03, 12 stays 12.
    QList<QStringList> linhas;
    for (const TRemessaResumo &r : std::as_const(FLista))
        linhas.append({QString::number(r.Remessa_ID), Competencia(r.Competencia),
                       QStringLiteral("%1").arg(r.Lote, 2, 10, QLatin1Char('0')), Momento(r.DtGeracao), r.Usuario,
                       TRemessaTextos::Situacao(r.Situacao), r.Protocolo, QString::number(r.Arquivos),
                       QString::number(r.Movimentos), QString::number(r.Aceitos), QString::number(r.Recusados),
                       Momento(r.DtAplicacao)});
    {
        // Keeps the refill from running MostrarDetalhe on a half-built table. The block ends with
        // this scope, before a row is selected again.
        const QSignalBlocker bloqueio(FRemessas);
        Preencher(FRemessas, linhas);
    }
    SelecionarRemessa(manter);
    // The filter may have left the kept filing out. Then no row is current and the first one is
    // taken: looking for 7 in a list of 9 and 8 ends on 9.
    if (RemessaAtual() == 0 && !FLista.isEmpty())
        SelecionarRemessa(FLista.first().Remessa_ID);
    // Called directly as well, because an empty list selects nothing and so sends no signal.
    MostrarDetalhe();
}

// Turns the current row into a filing number by its position in FLista. The result is 0 when there
// is no current row or when it lies beyond the list, as right after FLista was cleared; the
// actions take 0 as nothing to do.
int TfrmRemessaView::RemessaAtual() const
{
    const int linha = FRemessas->currentRow();
    return linha >= 0 && linha < FLista.size() ? FLista.at(linha).Remessa_ID : 0;
}

// Selecting a row signals the change and so loads its details. A number that is not in the list
// leaves the selection as it is.
void TfrmRemessaView::SelecionarRemessa(int remessaId)
{
    for (int i = 0; i < FLista.size(); ++i)
        if (FLista.at(i).Remessa_ID == remessaId)
            FRemessas->selectRow(i);
}

// Loads the selected filing and refills the summary and the three tabs. FDetalhe is emptied first,
// so that after a failed read the buttons cannot act on the filing shown before.
void TfrmRemessaView::MostrarDetalhe()
{
    FDetalhe.reset();
    const int id = RemessaAtual();
    try {
        if (id != 0)
            FDetalhe = TRemessaHistorico().Detalhe(id);
    } catch (const EMVException &erro) {
        // Only the detail area is cleared, so the user can still pick another filing. With
        // FDetalhe empty, AtualizarBotoes disables every button.
        FResumo->setText(QStringLiteral("Não foi possível ler a remessa %1: ").arg(id) + erro.message());
        FArquivos->setRowCount(0);
        FMovimentos->setRowCount(0);
        FHistorico->setRowCount(0);
        AtualizarBotoes();
        return;
    }
    QList<QStringList> arquivos, movimentos, historico;
    if (FDetalhe) {
        const TRemessaResumo &r = FDetalhe->Resumo;
        // Date, user and folder go into one arg call, which replaces them together; a %1 inside a
        // folder name is then left as it is.
        QString texto = QStringLiteral("Remessa %1 — competência %2, lote %3 — gerada em %4 por %5 na pasta %6.")
                            .arg(r.Remessa_ID)
                            .arg(Competencia(r.Competencia))
                            .arg(r.Lote, 2, 10, QLatin1Char('0'))
                            .arg(Momento(r.DtGeracao), r.Usuario, r.Pasta);
        if (r.DtEnvio.isValid())
            texto += QStringLiteral(" Enviada em %1, protocolo %2.").arg(MVFormat::FormatDate(r.DtEnvio), r.Protocolo);
        if (r.Aplicada())
            texto += QStringLiteral(" Aplicada ao cadastro em %1.").arg(Momento(r.DtAplicacao));
        FResumo->setText(texto);
        for (const TRemessaArquivo &a : FDetalhe->Arquivos)
            arquivos.append({a.Nome, TRemessaTextos::TipoMovimento(a.TipoMovimento_ID), QString::number(a.Quantidade),
                             QString::number(a.Tamanho), a.Sha256});
        for (const TRemessaMovimento &m : FDetalhe->Movimentos)
            movimentos.append({QString::number(m.RemessaMovimento_ID), TRemessaTextos::TipoMovimento(m.TipoMovimento_ID),
                               m.CNPJCPF, m.CNES, QString::number(m.Municipio_ID), m.RazaoSocial,
                               TRemessaTextos::SituacaoMovimento(m.Situacao), m.Motivo, m.Planos.join(QStringLiteral(", "))});
        for (const TRemessaSituacaoHistorico &h : FDetalhe->Historico)
            historico.append({Momento(h.Data), TRemessaTextos::Situacao(h.Situacao), h.Descricao});
    } else {
        FResumo->setText(QStringLiteral("Nenhuma remessa gerada. Cada geração de arquivos RPS fica registrada aqui."));
    }
    Preencher(FArquivos, arquivos);
    {
        // Spares a run of AtualizarBotoes during the refill. The new content has no current row,
        // so the call below leaves both movement buttons disabled until a movement is picked.
        const QSignalBlocker bloqueio(FMovimentos);
        Preencher(FMovimentos, movimentos);
    }
    Preencher(FHistorico, historico);
    AtualizarBotoes();
}

// Opens only the steps that fit the filing's situation: G can be marked as sent, E as processed,
// and P can have its movements settled and be applied. Once a P filing is applied, only "Abrir
// Pasta" is left. Without a detail no situation matches and all buttons are off.
void TfrmRemessaView::AtualizarBotoes()
{
    const QString situacao = FDetalhe ? FDetalhe->Resumo.Situacao : QString();
    const bool aplicada = FDetalhe && FDetalhe->Resumo.Aplicada();
    const bool processada = situacao == QLatin1String("P") && !aplicada;
    const bool movimento = FMovimentos->currentRow() >= 0;
    Botao(QStringLiteral("Marcar Enviada..."))->setEnabled(situacao == QLatin1String("G"));
    Botao(QStringLiteral("Marcar Processada..."))->setEnabled(situacao == QLatin1String("E"));
    // processada can be true only when FDetalhe holds a value, so it has to stand before the
    // access to it.
    Botao(QStringLiteral("Aceitar Pendentes"))->setEnabled(processada && FDetalhe->Resumo.SemResultado() > 0);
    Botao(QStringLiteral("Aplicar ao Cadastro..."))->setEnabled(processada);
    Botao(QStringLiteral("Abrir Pasta"))->setEnabled(FDetalhe.has_value());
    Botao(QStringLiteral("Aceitar Movimento"))->setEnabled(processada && movimento);
    Botao(QStringLiteral("Recusar Movimento..."))->setEnabled(processada && movimento);
}

// Runs one step for the actions below. An EMVException becomes a warning, and the reload follows
// either way, since the stored state is what the screen should show. The result tells whether the
// step went through, which Aplicar needs before it goes on.
bool TfrmRemessaView::Executar(const std::function<void()> &passo)
{
    const int id = RemessaAtual();
    bool feito = false;
    try {
        passo();
        feito = true;
    } catch (const EMVException &erro) {
        MVWindows::Aviso(this, erro.message());
    }
    // Replaces FLista and FDetalhe, so a reference into them taken before Executar is no longer
    // valid after it.
    Recarregar(id);
    return feito;
}

// Takes the filing's number before the dialog opens, so the step stays with that filing. Leaving
// the dialog without OK stores nothing.
void TfrmRemessaView::MarcarEnviada()
{
    const int id = RemessaAtual();
    if (id == 0)
        return;
    TfrmRemessaPasso dialogo(TfrmRemessaPasso::TPasso::Envio,
                             QStringLiteral("Informe quando a remessa %1 foi enviada pelo PTA e o número do protocolo "
                                            "de envio.")
                                 .arg(id),
                             this);
    // The dialog is a local variable and its values are read after ExecModal, so closing it must
    // not free it.
    dialogo.SetFreeOnExit(false);
    if (MVWindows::ExecModal(&dialogo) != MVWindows::mrOK)
        return;
    // Capturing by reference is enough, as Executar calls the step before it returns.
    Executar([&] { TRemessaHistorico().MarcarEnviada(id, dialogo.Data(), dialogo.Protocolo()); });
}

// Works like MarcarEnviada, but passes on the check box. Unticked, it sends false, and the
// refusals are then entered one by one with RecusarMovimento.
void TfrmRemessaView::MarcarProcessada()
{
    const int id = RemessaAtual();
    if (id == 0)
        return;
    TfrmRemessaPasso dialogo(TfrmRemessaPasso::TPasso::Processamento,
                             QStringLiteral("Informe quando a ANS processou a remessa %1. Se algum movimento foi "
                                            "recusado, desmarque a opção e recuse-o na aba Movimentos.")
                                 .arg(id),
                             this);
    dialogo.SetFreeOnExit(false);
    if (MVWindows::ExecModal(&dialogo) != MVWindows::mrOK)
        return;
    Executar([&] { TRemessaHistorico().MarcarProcessada(id, dialogo.Data(), dialogo.AceitarTodos()); });
}

// Acts at once, without a dialog, on the filing as a whole.
void TfrmRemessaView::AceitarPendentes()
{
    const int id = RemessaAtual();
    if (id != 0)
        Executar([&] { TRemessaHistorico().AceitarPendentes(id); });
}

// The table row doubles as the index into FDetalhe->Movimentos, so it is checked against that list
// before use.
void TfrmRemessaView::AceitarMovimento()
{
    const int id = RemessaAtual();
    const int linha = FMovimentos->currentRow();
    if (id == 0 || !FDetalhe || linha < 0 || linha >= FDetalhe->Movimentos.size())
        return;
    const int movimento = FDetalhe->Movimentos.at(linha).RemessaMovimento_ID;
    Executar([&] { TRemessaHistorico().MarcarMovimento(id, movimento, true, QString()); });
    // The reload leads back to the same filing; index 1 is the Movimentos tab, the second one
    // added.
    FAbas->setCurrentIndex(1);
}

void TfrmRemessaView::RecusarMovimento()
{
    const int id = RemessaAtual();
    const int linha = FMovimentos->currentRow();
    if (id == 0 || !FDetalhe || linha < 0 || linha >= FDetalhe->Movimentos.size())
        return;
    // A copy, because the dialog runs an event loop of its own and the reload in Executar replaces
    // the list this comes from.
    const TRemessaMovimento m = FDetalhe->Movimentos.at(linha);
    TfrmRemessaPasso dialogo(TfrmRemessaPasso::TPasso::Recusa,
                             QStringLiteral("%1 de %2 (%3), recusada pela ANS.")
                                 .arg(TRemessaTextos::TipoMovimento(m.TipoMovimento_ID), m.RazaoSocial, m.CNPJCPF),
                             this);
    dialogo.SetFreeOnExit(false);
    if (MVWindows::ExecModal(&dialogo) != MVWindows::mrOK)
        return;
    Executar([&] { TRemessaHistorico().MarcarMovimento(id, m.RemessaMovimento_ID, false, dialogo.Motivo()); });
    FAbas->setCurrentIndex(1);
}

// Goes through Executar twice: first to work out the changes for the preview, then, after the
// user's OK, to apply them. A failure in either is shown as a warning and ends the action, so the
// closing message appears only after a completed update.
void TfrmRemessaView::Aplicar()
{
    const int id = RemessaAtual();
    if (id == 0)
        return;
    QList<TRemessaAplicacao::TAlteracao> previa;
    if (!Executar([&] { previa = TRemessaAplicacao().Previa(id); }))
        return;
    TfrmRemessaPrevia dialogo(id, previa, this);
    dialogo.SetFreeOnExit(false);
    if (MVWindows::ExecModal(&dialogo) != MVWindows::mrOK)
        return;
    if (Executar([&] { TRemessaAplicacao().Aplicar(id); }))
        MVWindows::MessageBox(this, QStringLiteral("O cadastro de prestadores foi atualizado com a remessa %1.").arg(id),
                              QStringLiteral("Remessa aplicada"), QMessageBox::Information);
}

// Opens the folder recorded with the filing, not one from the current options. Without a loaded
// detail it does nothing.
void TfrmRemessaView::AbrirPasta()
{
    if (FDetalhe)
        MVWindows::AbrirNoDesktop(this, QUrl::fromLocalFile(FDetalhe->Resumo.Pasta), QStringLiteral("da pasta"));
}
