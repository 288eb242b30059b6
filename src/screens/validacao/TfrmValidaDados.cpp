/*
 * Builds the dialog that runs the movement validation and shows its findings in a filtered grid,
 * with two counters and a description box. Validar() runs the progress window modally, copies its
 * report into the dialog and the model, then lets TValidaDadosDesfecho decide the message, the
 * error state and the result. Filter changes and new rows reach the description box through the
 * model's reset signal and the grid's current-row signal. Fechar() relies on the state the last
 * run left, so that state is stored before the outcome is shown.
 */
#include "TfrmValidaDados.h"

#include "TValidaDadosModel.h"
#include "TfrmValidaDados2.h"
#include "base/MVIcons.h"
#include "base/MVWindows.h"
#include "relatorio/TLUMOReportPreview.h"

#include <MVFormat.h>
#include <TGeraEnviaXML.h>
#include <TMVApplication.h>
#include <engine/TValidaDadosDesfecho.h>

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The competence is kept as text among the application variables; toInt() gives 0 when that text
// is not a number.
int CompetenciaAtual()
{
    return TMVApplication::GetInstance().GetVarText(QStringLiteral("OperadoraCompetencia_ID")).toInt();
}

QString Contador(const QString &icone, int quantidade, const QString &nome)
{
    // The img tag makes QLabel treat the text as rich text. The three values go into one arg()
    // call, so a percent sign inside a path or name is not taken for another placeholder.
    return QStringLiteral("<img src=\"%1\" width=16 height=16> %2 %3")
        .arg(MVIcons::Path(icone), MVFormat::FormatFloat(QStringLiteral("###,##0"), quantidade), nome);
}

} // namespace

TfrmValidaDados::TfrmValidaDados(QWidget *parent)
    : TMVfrmDialogWH(parent)
{
    setObjectName(QStringLiteral("frmValidaDados"));
    setWindowTitle(Caption());
    SetImageHeader(QStringLiteral("validar"));
    SetTextHeader(QStringLiteral("Abaixo você tem uma lista com possíveis problemas encontrados durante a "
                                 "validação.<br>"));
    SetTextHeader(QStringLiteral("Os Erros são impeditivos de geração e envio do XML, enquanto que os avisos apenas "
                                 "alertam sobre uma possível situação de erro."));
    SetHeaderHeight(64);
    // Enter in the grid must not run "Validar" nor move the focus away.
    SetKeyEnter(false);

    auto *visualizar = new QGroupBox(QStringLiteral(" Visualizar "), this);
    visualizar->setObjectName(QStringLiteral("grpVisualizar"));
    auto *filtros = new QHBoxLayout(visualizar);
    FRbTudo = new QRadioButton(QStringLiteral("Tudo"), visualizar);
    FRbTudo->setObjectName(QStringLiteral("rbTudo"));
    FRbErros = new QRadioButton(QStringLiteral("Somente Erros"), visualizar);
    FRbErros->setObjectName(QStringLiteral("rbErros"));
    FRbAvisos = new QRadioButton(QStringLiteral("Somente Avisos"), visualizar);
    FRbAvisos->setObjectName(QStringLiteral("rbAvisos"));
    FRbTudo->setChecked(true);
    filtros->addWidget(FRbTudo);
    filtros->addWidget(FRbErros);
    filtros->addWidget(FRbAvisos);
    filtros->addStretch(1);
    // The group gives one buttonClicked signal for the three options. That signal comes from user
    // clicks only, so checking a button from code does not filter the grid by itself;
    // AplicarFiltro() must then be called.
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(FRbTudo);
    grupo->addButton(FRbErros);
    grupo->addButton(FRbAvisos);
    ClientLayout()->addWidget(visualizar);

    FModel = new TValidaDadosModel(this);
    FGrid = new QTableView(this);
    FGrid->setObjectName(QStringLiteral("grdValidacao"));
    // The model has to be set before the column widths and the selection model are used below: the
    // header has no sections without it, and setModel() creates the selection model.
    FGrid->setModel(FModel);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setSortingEnabled(false);
    FGrid->setWordWrap(false);
    FGrid->verticalHeader()->hide();
    FGrid->verticalHeader()->setDefaultSectionSize(20);
    FGrid->setColumnWidth(TValidaDadosModel::ColIcone, 28);
    FGrid->setColumnWidth(TValidaDadosModel::ColTipo, 90);
    FGrid->setColumnWidth(TValidaDadosModel::ColCNES, 80);
    FGrid->setColumnWidth(TValidaDadosModel::ColCNPJCPF, 140);
    FGrid->setColumnWidth(TValidaDadosModel::ColMunicipio, 80);
    // The title of the problem takes the room left.
    FGrid->horizontalHeader()->setSectionResizeMode(TValidaDadosModel::ColErro, QHeaderView::Stretch);
    ClientLayout()->addWidget(FGrid, 1);

    FMemo = new QPlainTextEdit(this);
    FMemo->setObjectName(QStringLiteral("memDescricao"));
    FMemo->setReadOnly(true);
    FMemo->setFixedHeight(120);
    ClientLayout()->addWidget(FMemo);

    FLblErros = new QLabel(this);
    FLblErros->setObjectName(QStringLiteral("lblErros"));
    FLblAvisos = new QLabel(this);
    FLblAvisos->setObjectName(QStringLiteral("lblAvisos"));
    FBtnImprimir = new QPushButton(MVIcons::Icon(QStringLiteral("imprimir")), QStringLiteral("&Imprimir"), this);
    FBtnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    ButtonLayout()->insertWidget(0, FLblErros);
    ButtonLayout()->insertSpacing(1, 16);
    ButtonLayout()->insertWidget(2, FLblAvisos);
    // The position is looked up because the two labels and the spacing inserted above have already
    // shifted the buttons; this puts "Imprimir" right before "Validar".
    ButtonLayout()->insertWidget(ButtonLayout()->indexOf(BtnOK()), FBtnImprimir);
    BtnOK()->setText(QStringLiteral("&Validar"));
    BtnOK()->setIcon(MVIcons::Icon(QStringLiteral("validar")));
    BtnCancelar()->setText(QStringLiteral("&Fechar"));

    // "Validar" and the last button decide for themselves how the dialog ends.
    disconnect(BtnOK(), nullptr, this, nullptr);
    // A null signal with this as receiver removes every connection from the button to the dialog.
    // Any left over from the base class would run beside Fechar() and could close the dialog with
    // another result.
    disconnect(BtnCancelar(), nullptr, this, nullptr);
    // A false result leaves the dialog open with the list on screen.
    connect(BtnOK(), &QPushButton::clicked, this, [this] {
        if (Validar())
            accept();
    });
    connect(BtnCancelar(), &QPushButton::clicked, this, &TfrmValidaDados::Fechar);
    connect(FBtnImprimir, &QPushButton::clicked, this, &TfrmValidaDados::Imprimir);
    connect(grupo, &QButtonGroup::buttonClicked, this, &TfrmValidaDados::AplicarFiltro);
    // A reset clears the current row without emitting currentRowChanged, so the description needs
    // this second trigger. Without it the text of a row that is gone would stay under the grid.
    connect(FModel, &QAbstractItemModel::modelReset, this, &TfrmValidaDados::MostrarDescricao);
    connect(FGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmValidaDados::MostrarDescricao);

    // The movements of the competence, read once: with none there is
    // nothing to validate nor to print.
    FTotalMovimentos = TGeraEnviaXML().Resumo().constLast().Quantidade;
    BtnOK()->setEnabled(FTotalMovimentos > 0);
    FBtnImprimir->setEnabled(FTotalMovimentos > 0);
    // No run has taken place yet, so both labels start with a zero count.
    MostrarContadores();
    resize(880, 600);
}

void TfrmValidaDados::showEvent(QShowEvent *event)
{
    TMVfrmDialogWH::showEvent(event);
    // Show events come again, for instance after the window is restored, but the automatic run
    // must start once. FAutomatico is read at the first show only, so SetAutomatico() has to be
    // called before it.
    if (FAtivado)
        return;
    FAtivado = true;
    if (!FAutomatico)
        return;
    // The run starts by itself in this mode, so the user cannot start another one by hand.
    BtnOK()->setEnabled(false);
    BtnCancelar()->setText(QStringLiteral("Continuar >>"));
    // Once the dialog is on screen.
    QTimer::singleShot(0, this, [this] { Validar(); });
}

bool TfrmValidaDados::Validar()
{
    // The progress window lives on the stack and exec() returns when it closes, so its report is
    // complete when it is copied on the next lines. The copy is needed because the window is
    // destroyed at the end of this method.
    TfrmValidaDados2 progresso(CompetenciaAtual(), this);
    progresso.exec();
    FRelatorio = progresso.Relatorio();
    FErros = FRelatorio.Erros;
    FAvisos = FRelatorio.Avisos;
    FModel->SetLinhas(FRelatorio.Linhas);
    MostrarContadores();
    // Comes after SetLinhas() because it selects the first row of the new list, which in turn
    // fills the description box.
    AplicarFiltro();

    const TValidaDadosDesfecho desfecho = TValidaDadosDesfecho::Avaliar(FRelatorio.Erros, FRelatorio.Avisos,
                                                                       FRelatorio.Cancelado, FRelatorio.OcorreuErro,
                                                                       FAutomatico);
    // Fechar() reads this value later: in automatic mode only 0 lets the dialog close with OK.
    FErroEstado = desfecho.FErro;
    if (desfecho.BotaoCancelar)
        BtnCancelar()->setText(QStringLiteral("Cancelar"));
    // The dialog is in its final state before the user reads the outcome.
    FValidou = true;
    if (!desfecho.Mensagem.isEmpty())
        MVWindows::MessageBox(this, desfecho.Mensagem, desfecho.TituloMensagem,
                              desfecho.BotaoCancelar ? QMessageBox::Warning : QMessageBox::Information);
    // The button handler turns true into accept(); the timer of the automatic mode drops the
    // result and leaves the closing to Fechar().
    return desfecho.Resultado;
}

void TfrmValidaDados::Fechar()
{
    // Automatic mode: "Continuar >>" lets the generation go on only
    // without errors; manual mode: closing is never an approval.
    if (FAutomatico && FValidou && FErroEstado == 0)
        accept();
    else
        reject();
}

void TfrmValidaDados::AplicarFiltro()
{
    // The radio buttons are the source of the filter; the model only receives a copy. SetFiltro()
    // resets the model even when the filter is unchanged, so the user's selected row is lost.
    if (FRbErros->isChecked())
        FModel->SetFiltro(TValidaDadosModel::TFiltro::SomenteErros);
    else if (FRbAvisos->isChecked())
        FModel->SetFiltro(TValidaDadosModel::TFiltro::SomenteAvisos);
    else
        FModel->SetFiltro(TValidaDadosModel::TFiltro::Tudo);
    // Brings back a current row after the reset. With no row to select, the description stays
    // empty, as the reset left it.
    if (FModel->rowCount() > 0)
        FGrid->selectRow(0);
}

void TfrmValidaDados::MostrarDescricao()
{
    // The grid may have no current row, or one beyond the filtered list, and Linha() does not
    // check its argument. The line breaks are replaced in a temporary copy, so the row in the
    // model keeps its own text.
    const QModelIndex atual = FGrid->currentIndex();
    FMemo->setPlainText(atual.isValid() && atual.row() < FModel->rowCount()
                            ? QString(FModel->Linha(atual.row()).Descricao).replace(QStringLiteral("\r\n"),
                                                                                     QStringLiteral("\n"))
                            : QString());
}

void TfrmValidaDados::MostrarContadores()
{
    // The counts come from the report and not from the visible rows, so changing the filter does
    // not alter them.
    FLblErros->setText(Contador(QStringLiteral("erro"), FErros, QStringLiteral("Erro(s)")));
    FLblAvisos->setText(Contador(QStringLiteral("aviso"), FAvisos, QStringLiteral("Aviso(s)")));
}

void TfrmValidaDados::Imprimir()
{
    // The list is empty before the first run as well as after a run without findings, and both
    // cases end with this notice.
    if (FModel->Total() == 0) {
        MVWindows::Aviso(this, QStringLiteral("Não existem informações a serem impressas !"));
        return;
    }
    // What the grid shows (the filter of the kinds included), in its order.
    const TMVRelatorio relatorio =
        TLUMOReportPreview::RelatorioDoModelo(*FModel, Caption(), {0.8, 1.1, 5.0, 1.1, 1.9, 1.1});
    TLUMOReportPreview::ReportPreview(relatorio, QStringLiteral("Validacao"), this);
}
