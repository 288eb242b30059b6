/*
 * Sets up the inherited list from a search request and lets the user settle on one row. Escolher
 * closes the window with OK only when a row is current, and the caller then reads ChaveEscolhida,
 * which takes the key column named in the request. The event filter sends typed characters to the
 * locate dialog before the base class sees them. The state of "Selecionar" follows the current row
 * after each load and each key released in the grid.
 */
#include "TfrmPesquisa.h"

#include "TMVFrmDBLocate.h"

#include <MVFormat.h>
#include <base/MVIcons.h>
#include <base/MVWindows.h>
#include <lista/TMVListaModel.h>

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>

TfrmPesquisa::TfrmPesquisa(const TPesquisaRequisicao &requisicao, QWidget *parent)
    : TMVFrmLista(parent), FRequisicao(requisicao), FDefaultSearchField(requisicao.CampoPesquisa)
{
    setWindowTitle(QStringLiteral("Pesquisar - ") + requisicao.Titulo);
    // The default widths go into this local query; the request kept in FRequisicao is not changed
    // by them.
    TMVListaConsulta consulta = requisicao.Consulta();
    // Columns without a width of their own: the key narrow, the others wide.
    for (TMVListaColuna &c : consulta.Colunas)
        if (c.Largura == 0)
            c.Largura = c.Campo.compare(requisicao.CampoChave, Qt::CaseInsensitive) == 0 ? 10 : 40;
    Configurar(consulta, TAcoes(acLocalizar) | acFiltrar, TAcoes(acLocalizar));
    Grade()->horizontalHeader()->setStretchLastSection(false);
    Grade()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SetMostrarTotais(false);

    BarraFerramentas()->addSeparator();
    FAcSelecionar = new QAction(MVIcons::Icon(QStringLiteral("validar")), QStringLiteral("Selecionar"), this);
    FAcSelecionar->setObjectName(QStringLiteral("acSelecionar"));
    FAcFechar = new QAction(MVIcons::Icon(QStringLiteral("fechar")), QStringLiteral("Fechar"), this);
    FAcFechar->setObjectName(QStringLiteral("acFechar"));
    BarraFerramentas()->addAction(FAcSelecionar);
    BarraFerramentas()->addAction(FAcFechar);
    connect(FAcSelecionar, &QAction::triggered, this, &TfrmPesquisa::Escolher);
    connect(FAcFechar, &QAction::triggered, this, &QDialog::reject);

    FLblRegistros = new QLabel(BarraStatus());
    FLblRegistros->setObjectName(QStringLiteral("lblRegistros"));
    BarraStatus()->addWidget(FLblRegistros);
    BarraStatus()->addWidget(new QLabel(QStringLiteral(" Clique em OK, ou dê um duplo clique para selecionar"),
                                        BarraStatus()));
    connect(Model(), &TMVListaModel::CargaConcluida, this, &TfrmPesquisa::AtualizarRegistros);
    // Sets the count and the button once now, so they are right even before the next load reports
    // its end.
    AtualizarRegistros();

    // The height comes first because AjustarLargura uses it as the least width.
    resize(width(), 400);
    AjustarLargura();
}

void TfrmPesquisa::AtualizarRegistros()
{
    // A count of zero shows as a blank.
    const int registros = Model()->rowCount();
    FLblRegistros->setText(QStringLiteral("Registros: ")
                           + (registros == 0 ? QString() : MVFormat::FormatFloat(QStringLiteral("###,###,##0"),
                                                                                 registros)));
    FAcSelecionar->setEnabled(LinhaAtual() >= 0);
}

// Widths of 100 and 200 give 340, which a height of 400 raises to 400; widths of 300 and 200 give
// 540, which stays.
int TfrmPesquisa::LarguraJanela(const QList<int> &largurasColunas, int altura)
{
    int largura = 40;
    for (int l : largurasColunas)
        largura += l;
    return std::max(largura, altura);
}

void TfrmPesquisa::AjustarLargura()
{
    // Hidden columns are left out, as they take no room in the grid.
    QList<int> larguras;
    for (int i = 0; i < Model()->columnCount(); ++i)
        if (!Grade()->isColumnHidden(i))
            larguras << Grade()->columnWidth(i);
    resize(LarguraJanela(larguras, height()), height());
}

QString TfrmPesquisa::ChaveEscolhida() const
{
    // Reads the row that is current at the time of the call, so the window must still exist after
    // it has closed.
    const int linha = LinhaAtual();
    if (linha < 0)
        return QString();
    return Model()->Valor(linha, FRequisicao.CampoChave).toString().trimmed();
}

void TfrmPesquisa::Escolher()
{
    // Without a current row the request is ignored, so OK is not given for an empty list.
    if (LinhaAtual() >= 0)
        accept();
}

void TfrmPesquisa::Localizar()
{
    AbrirLocalizar(QString());
}

void TfrmPesquisa::AbrirLocalizar(const QString &valorInicial)
{
    MVWindows::ExecModal(new TMVFrmDBLocate(Model(), Grade(), FDefaultSearchField, valorInicial, this));
    // Returns the focus to the grid, so that the arrow keys and further typing work there at once.
    Grade()->setFocus();
}

bool TfrmPesquisa::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grade() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString texto = key->text();
        // Shift is not tested, so capitals count as typing, while Ctrl, Alt and Meta combinations
        // such as Ctrl+L go on to the base class.
        const bool semComando = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // One printable character is wanted: Enter (13), Escape (27) and the other codes below 32
        // are left out, as is Delete (127). The upper bound 8364 is the euro sign; a space (32)
        // counts too.
        if (semComando && texto.size() == 1 && texto.at(0).unicode() >= 32 && texto.at(0).unicode() <= 8364
            && texto.at(0).unicode() != 127) {
            AbrirLocalizar(texto);
            // The key is used up here, so the grid does not also act on it.
            return true;
        }
    }
    // The base class goes first; the button is then set from the row that is current after the key
    // is released.
    const bool tratado = TMVFrmLista::eventFilter(watched, event);
    if (watched == Grade() && event->type() == QEvent::KeyRelease)
        FAcSelecionar->setEnabled(LinhaAtual() >= 0);
    return tratado;
}
