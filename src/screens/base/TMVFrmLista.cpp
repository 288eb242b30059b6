/*
 * Shows the rows of a query in a grid with a toolbar, a filter panel and a status bar, and is the
 * base for list screens. The constructor only builds the widgets; Configurar then creates the
 * model and the actions, and has to run before anything is loaded. Loading starts on the first
 * show or through Recarregar, and the model reports back by signals that end in AoConcluirCarga,
 * which restores the selection and refreshes the rest. FChaveASelecionar carries the wanted row's
 * key across a load, since row numbers can change. Toolbar, shortcuts, context menu and double
 * click all reach the operations through Executar.
 */
#include "TMVFrmLista.h"

#include "MVIcons.h"
#include "MVWindows.h"
#include "TMVFrmFiltro.h"

#include <MVFormat.h>
#include <lista/TMVListaModel.h>

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One row of the table from which Configurar builds its actions. An empty Atalho means the action
// has no shortcut.
struct TDefinicaoAcao
{
    TMVFrmLista::TAcao Acao;
    const char *Texto;
    const char *Icone;
    QKeySequence Atalho;
};

// The order here is the order on the toolbar and in the context menu. Texto also forms the object
// name, so "Novo" yields "acNovo"; changing a caption changes the name by which the action is
// found.
const QList<TDefinicaoAcao> &Definicoes()
{
    static const QList<TDefinicaoAcao> definicoes = {
        {TMVFrmLista::acNovo, "Novo", "novo", QKeySequence(Qt::Key_Insert)},
        {TMVFrmLista::acEditar, "Editar", "editar", QKeySequence(Qt::Key_F2)},
        {TMVFrmLista::acExcluir, "Excluir", "excluir", QKeySequence(Qt::Key_Delete)},
        {TMVFrmLista::acLocalizar, "Localizar", "pesquisar", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {TMVFrmLista::acFiltrar, "Filtrar", "filtrar", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {TMVFrmLista::acImportar, "Importar", "importar", QKeySequence()},
        {TMVFrmLista::acImprimir, "Imprimir", "imprimir", QKeySequence(Qt::CTRL | Qt::Key_P)},
    };
    return definicoes;
}

QString Contagem(int valor)
{
    return MVFormat::FormatFloat(QStringLiteral("###,###,###0"), valor);
}

} // namespace

TMVFrmLista::TMVFrmLista(QWidget *parent)
    : TMVfrmForm(parent)
{
    // A list hosted in the main window is not closed by Escape, and a list
    // shown as a window of its own closes as any other.
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    FBarra = new QToolBar(this);
    FBarra->setObjectName(QStringLiteral("barraLista"));
    FBarra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FBarra->setIconSize(QSize(20, 20));
    raiz->addWidget(FBarra);

    auto *corpo = new QWidget(this);
    auto *corpoLayout = new QVBoxLayout(corpo);
    corpoLayout->setContentsMargins(6, 6, 6, 4);
    corpoLayout->setSpacing(4);
    // Empty layouts above and below the grid, where further widgets can be placed without
    // disturbing the rest.
    FAreaSuperior = new QVBoxLayout;
    corpoLayout->addLayout(FAreaSuperior);

    FGrade = new QTableView(corpo);
    FGrade->setObjectName(QStringLiteral("grade"));
    FGrade->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrade->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrade->setAlternatingRowColors(true);
    FGrade->setWordWrap(false);
    FGrade->setTextElideMode(Qt::ElideRight);
    FGrade->verticalHeader()->setVisible(false);
    FGrade->verticalHeader()->setDefaultSectionSize(FGrade->fontMetrics().height() + 8);
    // All rows share one height taken from the font, so the view need not measure the contents of
    // each row.
    FGrade->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FGrade->horizontalHeader()->setHighlightSections(false);
    FGrade->horizontalHeader()->setStretchLastSection(true);
    FGrade->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    FGrade->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The grid's own actions become its context menu, which is why Configurar adds each action to
    // FGrade as well.
    FGrade->setContextMenuPolicy(Qt::ActionsContextMenu);
    corpoLayout->addWidget(FGrade, 1);

    // A child of the viewport and in no layout, so it lies over the empty grid.
    // AtualizarTextoVazio has to set its geometry by hand.
    FLblVazio = new QLabel(FGrade->viewport());
    FLblVazio->setObjectName(QStringLiteral("lblVazio"));
    FLblVazio->setAlignment(Qt::AlignCenter);
    FLblVazio->setWordWrap(true);
    FLblVazio->setForegroundRole(QPalette::PlaceholderText);
    FLblVazio->hide();

    FPainelFiltro = new QWidget(corpo);
    auto *filtro = new QHBoxLayout(FPainelFiltro);
    filtro->setContentsMargins(2, 0, 2, 0);
    auto *limpar = new QToolButton(FPainelFiltro);
    limpar->setObjectName(QStringLiteral("btnLimparFiltro"));
    limpar->setIcon(MVIcons::Icon(QStringLiteral("fechar")));
    limpar->setToolTip(QStringLiteral("Limpar o filtro"));
    limpar->setAutoRaise(true);
    FLblFiltro = new QLabel(FPainelFiltro);
    FLblFiltro->setObjectName(QStringLiteral("lblFiltro"));
    // Plain text, so that a "<" in a filter's description is displayed and not taken for markup.
    FLblFiltro->setTextFormat(Qt::PlainText);
    auto *editar = new QToolButton(FPainelFiltro);
    editar->setText(QStringLiteral("Alterar filtro..."));
    editar->setAutoRaise(true);
    filtro->addWidget(limpar);
    filtro->addWidget(FLblFiltro, 1);
    filtro->addWidget(editar);
    FPainelFiltro->hide();
    connect(limpar, &QToolButton::clicked, this, &TMVFrmLista::LimparFiltro);
    connect(editar, &QToolButton::clicked, this, &TMVFrmLista::Filtrar);
    corpoLayout->addWidget(FPainelFiltro);

    FAreaInferior = new QVBoxLayout;
    corpoLayout->addLayout(FAreaInferior);
    raiz->addWidget(corpo, 1);

    FStatus = new QStatusBar(this);
    FStatus->setSizeGripEnabled(false);
    FLblTotalRegistros = new QLabel(FStatus);
    FLblTotalRegistros->setObjectName(QStringLiteral("lblTotalRegistros"));
    FLblTotalFiltrados = new QLabel(FStatus);
    FLblTotalFiltrados->setObjectName(QStringLiteral("lblTotalFiltrados"));
    FLblPosicao = new QLabel(FStatus);
    FLblPosicao->setObjectName(QStringLiteral("lblPosicao"));
    FLblPosicao->hide();
    FProgresso = new QProgressBar(FStatus);
    FProgresso->setObjectName(QStringLiteral("progresso"));
    FProgresso->setRange(0, 100);
    FProgresso->setMaximumWidth(220);
    FProgresso->hide();
    FStatus->addWidget(FLblTotalRegistros);
    FStatus->addWidget(FLblTotalFiltrados);
    FStatus->addWidget(FLblPosicao);
    FStatus->addPermanentWidget(FProgresso);
    raiz->addWidget(FStatus);

    // Focus given to the list goes straight to the grid, so the arrow keys work at once.
    setFocusProxy(FGrade);
}

TMVFrmLista::~TMVFrmLista() = default;

// Meant to run once per list: every call creates another model and appends its actions to the
// toolbar and to FAcoes. `acoes` chooses which actions exist, `requeremLinha` which of them are
// disabled while no row is current.
void TMVFrmLista::Configurar(const TMVListaConsulta &consulta, TAcoes acoes, TAcoes requeremLinha,
                             const QSqlDatabase &db)
{
    FRequeremLinha = requeremLinha;
    FModel = new TMVListaModel(consulta, db, this);
    FGrade->setModel(FModel);
    // setSortingEnabled sorts at once by the column the header indicates. Section -1 means none,
    // so the query's own order is kept until the user clicks a header.
    FGrade->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    FGrade->setSortingEnabled(true);
    for (const TDefinicaoAcao &d : Definicoes()) {
        if (!acoes.testFlag(d.Acao))
            continue;
        auto *action = new QAction(MVIcons::Icon(QString::fromLatin1(d.Icone)), QString::fromUtf8(d.Texto), this);
        action->setObjectName(QStringLiteral("ac") + QString::fromUtf8(d.Texto));
        if (!d.Atalho.isEmpty()) {
            action->setShortcut(d.Atalho);
            // The shortcut works only while the focus is in this list or its children, so several
            // lists in one window can use the same keys.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            action->setToolTip(QString::fromUtf8(d.Texto) + QStringLiteral(" (") +
                               d.Atalho.toString(QKeySequence::NativeText) + QLatin1Char(')'));
        }
        const TAcao acao = d.Acao;
        connect(action, &QAction::triggered, this, [this, acao] { Executar(acao); });
        addAction(action);
        FBarra->addAction(action);
        FGrade->addAction(action);
        FAcoes.append({acao, action});
    }
    // F5 reads the list again: what another user (or another window)
    // changed since it was read shows only then.
    auto *atualizar = new QAction(QStringLiteral("Atualizar"), this);
    atualizar->setObjectName(QStringLiteral("acAtualizar"));
    atualizar->setShortcut(QKeySequence(Qt::Key_F5));
    atualizar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The lambda drops the signal's bool argument. Connected directly, it would be converted to a
    // QVariant and taken for the key to select.
    connect(atualizar, &QAction::triggered, this, [this] { Recarregar(); });
    addAction(atualizar);
    AplicarLarguras();
    connect(FModel, &TMVListaModel::CargaIniciada, this, [this] {
        FProgresso->setValue(0);
        FProgresso->show();
    });
    connect(FModel, &TMVListaModel::ProgressoCarga, FProgresso, &QProgressBar::setValue);
    connect(FModel, &TMVListaModel::CargaConcluida, this, &TMVFrmLista::AoConcluirCarga);
    // Shown once the view has finished painting: a failure may come from a page read for it.
    connect(FModel, &TMVListaModel::ErroCarga, this, [this](const QString &mensagem) {
        FProgresso->hide();
        MVWindows::MessageBox(this, mensagem, QStringLiteral("Erro"), QMessageBox::Critical);
    }, Qt::QueuedConnection);
    // Has to come after setModel, which gives the view a new selection model; a connection made
    // earlier would be to the wrong object.
    connect(FGrade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        AtualizarAcoes();
        AtualizarStatus();
    });
    connect(FGrade, &QTableView::doubleClicked, this, [this] { Escolher(); });
    AtualizarAcoes();
    AtualizarStatus();
}

// Returns null for an action that Configurar was not asked to create, so callers test the result.
QAction *TMVFrmLista::Acao(TAcao acao) const
{
    for (const auto &[a, action] : FAcoes)
        if (a == acao)
            return action;
    return nullptr;
}

void TMVFrmLista::AplicarLarguras()
{
    const QFontMetrics fm = FGrade->fontMetrics();
    const QList<TMVListaColuna> &colunas = FModel->Consulta().Colunas;
    for (int i = 0; i < colunas.size(); ++i) {
        const TMVListaColuna &c = colunas.at(i);
        FGrade->setColumnHidden(i, !c.Visivel);
        int largura = 0;
        for (const QString &linha : c.Titulo.split(QLatin1Char('|')))
            largura = std::max(largura, fm.horizontalAdvance(linha) + 24);
        if (c.Largura > 0)
            largura = std::max(largura, c.Largura * fm.averageCharWidth() + 12);
        FGrade->setColumnWidth(i, largura);
    }
    // Makes room for two header lines; the first column's title decides for the whole header.
    if (colunas.size() > 0 && colunas.constFirst().Titulo.contains(QLatin1Char('|')))
        FGrade->horizontalHeader()->setMinimumHeight(2 * fm.height() + 10);
}

void TMVFrmLista::showEvent(QShowEvent *event)
{
    TMVfrmForm::showEvent(event);
    // FAberta limits this to the first show, so hiding and showing the list again does not reload
    // it. The empty text is updated even when FAbrirAoMostrar is off and no load begins.
    if (!FAberta && FModel) {
        FAberta = true;
        if (FAbrirAoMostrar)
            FModel->Abrir();
        AtualizarTextoVazio();
    }
}

void TMVFrmLista::Recarregar(const QVariant &chave)
{
    if (!FModel)
        return;
    // Marks the list as opened, so that a first show after this call does not load it a second
    // time.
    FAberta = true;
    // Without a given key the current row is remembered, so the user stays on the same record
    // after a refresh.
    FChaveASelecionar = chave.isValid() ? chave : ChaveAtual();
    FModel->Abrir();
}

void TMVFrmLista::AguardarCarga()
{
    if (FModel)
        FModel->AguardarCarga();
}

void TMVFrmLista::AoConcluirCarga()
{
    FProgresso->hide();
    // The key is looked up in the new rows and then cleared, so it serves one load only. If it is
    // gone, for example because the record was deleted, the first row is taken; an empty list
    // leaves -1, which clears the selection.
    int linha = FChaveASelecionar.isValid() ? FModel->LinhaDaChave(FChaveASelecionar) : -1;
    FChaveASelecionar = QVariant();
    if (linha < 0 && FModel->rowCount() > 0)
        linha = 0;
    SelecionarLinha(linha);
    AtualizarFiltro();
    AtualizarTextoVazio();
    // Called explicitly because currentRowChanged stays silent when the row number is the same as
    // before, although the rows and totals may differ.
    AtualizarAcoes();
    AtualizarStatus();
}

int TMVFrmLista::LinhaAtual() const
{
    const QModelIndex atual = FGrade->currentIndex();
    return atual.isValid() ? atual.row() : -1;
}

QVariant TMVFrmLista::ChaveAtual() const
{
    const int linha = LinhaAtual();
    return linha < 0 || !FModel ? QVariant() : FModel->Chave(linha);
}

QVariant TMVFrmLista::ValorAtual(const QString &campo) const
{
    const int linha = LinhaAtual();
    return linha < 0 || !FModel ? QVariant() : FModel->Valor(linha, campo);
}

// Any row outside the model clears the current index, so -1 is a valid way to select nothing.
void TMVFrmLista::SelecionarLinha(int linha)
{
    if (!FModel || linha < 0 || linha >= FModel->rowCount()) {
        FGrade->setCurrentIndex(QModelIndex());
        return;
    }
    // Keeps the current column, which Filtrar uses to propose a field. From there it moves right
    // past hidden columns: with column 0 hidden and 1 visible, a fresh grid starts at 1. The
    // search stops at the last column.
    int coluna = FGrade->currentIndex().isValid() ? FGrade->currentIndex().column() : 0;
    while (coluna < FModel->columnCount() - 1 && FGrade->isColumnHidden(coluna))
        ++coluna;
    const QModelIndex indice = FModel->index(linha, coluna);
    FGrade->setCurrentIndex(indice);
    FGrade->selectionModel()->select(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    FGrade->scrollTo(indice);
}

// Touches only the actions in FRequeremLinha; the others keep whatever enabled state they were
// given.
void TMVFrmLista::AtualizarAcoes()
{
    const bool temLinha = LinhaAtual() >= 0;
    for (const auto &[acao, action] : FAcoes)
        if (FRequeremLinha.testFlag(acao))
            action->setEnabled(temLinha);
}

void TMVFrmLista::AtualizarStatus()
{
    if (!FModel)
        return;
    FLblTotalRegistros->setText(QStringLiteral("Total Registros: ") + Contagem(FModel->TotalRegistros()));
    FLblTotalFiltrados->setText(QStringLiteral("Total Filtrados: ") + Contagem(FModel->TotalFiltrados()));
    const int linha = LinhaAtual();
    // Rows count from 0 in the model and from 1 for the user: row 4 of 25 reads "5 de 25", and no
    // current row reads "0 de 25".
    FLblPosicao->setText(QStringLiteral("%1 de %2").arg(linha < 0 ? 0 : linha + 1).arg(FModel->rowCount()));
}

void TMVFrmLista::AtualizarFiltro()
{
    const bool filtrado = !FModel->Filtro().Vazio();
    FPainelFiltro->setVisible(filtrado);
    FLblFiltro->setText(filtrado ? QStringLiteral("Filtro: ") + FModel->Filtro().Texto(FModel->TitulosPorCampo())
                                 : QString());
}

void TMVFrmLista::SetTextoVazio(const QString &texto)
{
    FLblVazio->setText(texto);
    AtualizarTextoVazio();
}

// The message appears only if a text was set and there are no rows, or no model yet. Its geometry
// is taken from the viewport each time, with a margin of 12 pixels on every side.
void TMVFrmLista::AtualizarTextoVazio()
{
    const bool mostrar = !FLblVazio->text().isEmpty() && (!FModel || FModel->rowCount() == 0);
    FLblVazio->setVisible(mostrar);
    if (mostrar) {
        FLblVazio->setGeometry(FGrade->viewport()->rect().adjusted(12, 12, -12, -12));
        FLblVazio->raise();
    }
}

void TMVFrmLista::SetOrdenavel(bool value)
{
    FGrade->setSortingEnabled(value);
    FGrade->horizontalHeader()->setSectionsClickable(value);
}

void TMVFrmLista::SetSelecaoMultipla(bool value)
{
    FGrade->setSelectionMode(value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TMVFrmLista::SetMostrarTotais(bool value)
{
    FLblTotalRegistros->setVisible(value);
    FLblTotalFiltrados->setVisible(value);
}

void TMVFrmLista::SetMostrarPosicao(bool value)
{
    FLblPosicao->setVisible(value);
}

void TMVFrmLista::Executar(TAcao acao)
{
    // Checked here as well as in the button, because Executar can be called directly: an action
    // that was not created or is disabled does nothing.
    if (QAction *action = Acao(acao); !action || !action->isEnabled())
        return;
    switch (acao) {
    case acNovo: Novo(); break;
    case acEditar: Editar(); break;
    case acExcluir: Excluir(); break;
    case acLocalizar: Localizar(); break;
    case acFiltrar: Filtrar(); break;
    case acImportar: Importar(); break;
    case acImprimir: Imprimir(); break;
    }
    // The operation may have changed the current row, so the enabled states are worked out again.
    AtualizarAcoes();
}

void TMVFrmLista::Filtrar()
{
    if (!FModel)
        return;
    QString campoInicial;
    // Grid columns follow the order of Colunas, so the current column's index also finds its
    // field; value() gives an empty column if the index is out of range.
    if (FGrade->currentIndex().isValid())
        campoInicial = FModel->Consulta().Colunas.value(FGrade->currentIndex().column()).Campo;
    auto *editor = new TMVFrmFiltro(FModel->Consulta().Colunas, FModel->Filtro(), campoInicial, this);
    // The editor must survive ExecModal, because its filter is read afterwards; it is deleted here
    // instead.
    editor->SetFreeOnExit(false);
    const int resultado = MVWindows::ExecModal(editor);
    if (resultado == MVWindows::mrOK)
        AplicarFiltro(editor->Filtro());
    delete editor;
    FGrade->setFocus();
}

void TMVFrmLista::AplicarFiltro(const TMVFiltro &filtro)
{
    TMVFiltro configurado = filtro;
    // Works on a copy, since the parameter is const and ConfigurarFiltroGrid adjusts the filter it
    // is given.
    MVWindows::ConfigurarFiltroGrid(configurado);
    // Remembered before the filter changes the rows, so AoConcluirCarga can return to the same
    // record if it still matches. The filter panel is refreshed there too.
    FChaveASelecionar = ChaveAtual();
    FModel->SetFiltro(configurado);
}

void TMVFrmLista::LimparFiltro()
{
    // An empty filter takes the same path as any other, so the current record is kept here as
    // well.
    AplicarFiltro(TMVFiltro());
}

void TMVFrmLista::Indisponivel(TAcao acao)
{
    QAction *action = Acao(acao);
    MVWindows::MessageBox(this,
                          QStringLiteral("A janela \"") + (action ? action->text() : QString())
                              + QStringLiteral("\" ainda não está disponível nesta versão."),
                          QStringLiteral("Atenção"), QMessageBox::Information);
}

// Goes through the Editar action, not the method, so a double click obeys the same enabled state
// as the toolbar; a list without that action ignores it.
void TMVFrmLista::Escolher()
{
    if (QAction *editar = Acao(acEditar); editar && editar->isEnabled())
        editar->trigger();
}

void TMVFrmLista::Importar()
{
    Indisponivel(acImportar);
}

void TMVFrmLista::Imprimir()
{
    Indisponivel(acImprimir);
}

bool TMVFrmLista::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FGrade && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            Escolher();
            // Consumes the key, so neither the grid nor a default button acts on it as well.
            return true;
        }
    }
    if (watched == FGrade && event->type() == QEvent::Resize)
        AtualizarTextoVazio();
    return TMVfrmForm::eventFilter(watched, event);
}
