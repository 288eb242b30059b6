/*
 * Edits one provider and its plan links in a tabbed dialog. The constructor loads the provider and
 * its links, builds the tabs from them and copies the values into the fields. From then on the
 * fields hold the input, and LerDados brings it back into FPrestador when OK runs Confirmar. FLido
 * keeps the row as it was read, so that the save can detect a change made by someone else. The
 * cloud lookup replaces FPrestador and refills the fields, but stores nothing by itself.
 */
#include "TfrmPrestador.h"

#include <cnes/TCNESPaginaDatasus.h>

#include <EMVException.h>
#include <EMVRegistroAlterado.h>
#include <MVString.h>
#include <base/MVIcons.h>
#include <base/MVWindows.h>
#include <base/TMVConsultaNuvem.h>
#include <api/TANS_CNES.h>
#include <MVEnvironment.h>
#include <base/TMVComboCodigo.h>
#include <base/TMVEditCNPJCPF.h>
#include <base/TMVEditData.h>
#include <base/TMVEditMunicipio.h>
#include <lib/TLUMOLib.h>
#include <lista/TMVListaModel.h>
#include <prestador/TGerenciarVinculoPrestador.h>
#include <remessa/TSituacaoANS.h>

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <prestador/TPrestadorCadastro.h>
#include <prestador/TPrestadorDAL.h>
#include <prestador/TPrestadorLista.h>

#include <QCheckBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Gives the plan and movement grids the same look: whole-row single selection and no row numbers.
// The row height follows the font, so a font 16 pixels high gives rows of 24. The parent owns the
// grid.
QTableView *NovaGrade(QWidget *parent, const QString &nome)
{
    auto *grade = new QTableView(parent);
    grade->setObjectName(nome);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->setVisible(false);
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 8);
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->setAlternatingRowColors(true);
    return grade;
}

} // namespace

// The order matters here: provider first, then its links, then the tabs that read both, and the
// field values last, once the widgets exist. Key 0 starts a new provider from the defaults of
// NovoPrestador.
TfrmPrestador::TfrmPrestador(int prestadorId, QWidget *parent)
    : TMVfrmDialog(parent)
{
    setWindowTitle(QStringLiteral("Prestador de Serviço"));
    FNovo = prestadorId == 0;
    if (FNovo) {
        FPrestador = TPrestadorCadastro::NovoPrestador();
    } else if (const auto encontrado = TPrestadorDAL().Find(prestadorId)) {
        FPrestador = *encontrado;
    } else {
        // Deleted by another user since the list showed it: saving says so.
        FPrestador.SetPrestador_ID(prestadorId);
    }
    // Taken before any field can change FPrestador. Confirmar hands this copy to the save as the
    // state the user started from.
    FLido = FPrestador;
    FVinculos = new TGerenciarVinculoPrestador(this);
    // Must come before the tabs are built: the plans tab shows this object's dataset, and the
    // regulator tab reads its operator and ticked rows while it is being built.
    FVinculos->CarregarVinculos(FPrestador.Prestador_ID());

    FAbas = new QTabWidget(this);
    FAbas->addTab(CriarAbaPrestador(), QStringLiteral("Prestador"));
    FAbas->addTab(CriarAbaPlanos(), QStringLiteral("Planos Vinculados"));
    FAbas->addTab(CriarAbaHistorico(), QStringLiteral("Histórico Movimento"));
    FAbas->addTab(CriarAbaSituacaoANS(), QStringLiteral("Situação na ANS"));
    ClientLayout()->addWidget(FAbas);

    // A direct link from OK to accept would close the window even when the save is refused. The
    // button now goes through Confirmar, and only its true result closes the dialog.
    disconnect(BtnOK(), &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnOK(), &QPushButton::clicked, this, [this] {
        if (Confirmar())
            accept();
    });
    MostrarDados();
    resize(720, 560);
}

TfrmPrestador::~TfrmPrestador() = default;

// Builds the data tab without filling it; MostrarDados does that later. The codes given to the
// combo options, such as "P" and "C" for the relation, are the values LerDados puts in the
// provider, so changing one changes what is stored.
QWidget *TfrmPrestador::CriarAbaPrestador()
{
    auto *pagina = new QWidget(this);
    auto *layout = new QVBoxLayout(pagina);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);

    FCbClassificacao = new TMVComboCodigo(pagina);
    FCbClassificacao->setObjectName(QStringLiteral("cbClassificacao"));
    FCbClassificacao->AdicionarOpcao(QStringLiteral("Assistência Hospitalar"), QStringLiteral("1"));
    FCbClassificacao->AdicionarOpcao(QStringLiteral("Serviços de Alta Complexidade"), QStringLiteral("2"));
    FCbClassificacao->AdicionarOpcao(QStringLiteral("Demais Estabelecimentos"), QStringLiteral("3"));
    form->addRow(QStringLiteral("Classificação do Prestador"), FCbClassificacao);

    FEdCNPJCPF = new TMVEditCNPJCPF(pagina);
    FEdCNPJCPF->setObjectName(QStringLiteral("edCNPJCPF"));
    // The width is measured from a sample one character longer than a formatted CNPJ (19 against
    // 18), plus 16 pixels, so the field fits its longest value in the current font.
    FEdCNPJCPF->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.000.000/0000-000")) + 16);
    form->addRow(QStringLiteral("CNPJ/CPF"), FEdCNPJCPF);

    auto *cnes = new QHBoxLayout;
    FEdCNES = new TMVEditDigitos(7, pagina);
    FEdCNES->setObjectName(QStringLiteral("edCNES"));
    FEdCNES->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 16);
    FBtnCNES = new QPushButton(QStringLiteral("CNES..."), pagina);
    FBtnCNES->setObjectName(QStringLiteral("btnCNES"));
    FBtnCNES->setToolTip(QStringLiteral("Consulta dados do estabelecimento  no CNES do site  do DataSus"));
    // Neither button takes the focus, so Tab goes from the CNES field straight to the next input,
    // and a click leaves the cursor where it was.
    FBtnCNES->setFocusPolicy(Qt::NoFocus);
    FBtnNuvem = new QToolButton(pagina);
    FBtnNuvem->setObjectName(QStringLiteral("btnNuvem"));
    FBtnNuvem->setIcon(MVIcons::Icon(QStringLiteral("nuvem")));
    FBtnNuvem->setToolTip(QStringLiteral("Buscar os dados do CNES no MeridovCloud"));
    FBtnNuvem->setFocusPolicy(Qt::NoFocus);
    cnes->addWidget(FEdCNES);
    cnes->addWidget(FBtnCNES);
    cnes->addWidget(FBtnNuvem);
    cnes->addStretch(1);
    form->addRow(QStringLiteral("CNES"), cnes);

    FEdRazaoSocial = new QLineEdit(pagina);
    FEdRazaoSocial->setObjectName(QStringLiteral("edRazaoSocial"));
    // The limit also cuts text set by code: a longer name coming from the cloud lookup is shown,
    // and later read back, with its first 60 characters.
    FEdRazaoSocial->setMaxLength(60);
    form->addRow(QStringLiteral("Razão Social"), FEdRazaoSocial);

    FCbRelacao = new TMVComboCodigo(pagina);
    FCbRelacao->setObjectName(QStringLiteral("cbRelacao"));
    FCbRelacao->AdicionarOpcao(QStringLiteral("Próprio"), QStringLiteral("P"));
    FCbRelacao->AdicionarOpcao(QStringLiteral("Contratualizado"), QStringLiteral("C"));
    form->addRow(QStringLiteral("Relação com Operadora"), FCbRelacao);

    FEdMunicipio = new TMVEditMunicipio(pagina);
    form->addRow(QStringLiteral("Município"), FEdMunicipio);
    layout->addLayout(form);

    FGrupoContrato = new QGroupBox(QStringLiteral(" Contrato com a Operadora "), pagina);
    auto *contrato = new QFormLayout(FGrupoContrato);
    FCbTipoContratualizacao = new TMVComboCodigo(FGrupoContrato);
    FCbTipoContratualizacao->setObjectName(QStringLiteral("cbTipoContratualizacao"));
    FCbTipoContratualizacao->AdicionarOpcao(QStringLiteral("Direto"), QStringLiteral("D"));
    FCbTipoContratualizacao->AdicionarOpcao(QStringLiteral("Indireto"), QStringLiteral("I"));
    FEdRegistroANSIntermediaria = new TMVEditDigitos(6, FGrupoContrato);
    FEdRegistroANSIntermediaria->setObjectName(QStringLiteral("edRegistroANSIntermediaria"));
    FEdRegistroANSIntermediaria->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 16);
    FEdDtContratualizacao = new TMVEditData(FGrupoContrato);
    FEdDtContratualizacao->setObjectName(QStringLiteral("edDtContratualizacao"));
    contrato->addRow(QStringLiteral("Tipo de Contratualização"), FCbTipoContratualizacao);
    contrato->addRow(QStringLiteral("Registro ANS da Operadora Intermediária"), FEdRegistroANSIntermediaria);
    contrato->addRow(QStringLiteral("Data de Contratualização"), FEdDtContratualizacao);
    layout->addWidget(FGrupoContrato);

    auto *fim = new QFormLayout;
    fim->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FEdDtInicioPrestServico = new TMVEditData(pagina);
    FEdDtInicioPrestServico->setObjectName(QStringLiteral("edDtInicioPrestServico"));
    FCbDispServico = new TMVComboCodigo(pagina);
    FCbDispServico->setObjectName(QStringLiteral("cbDispServico"));
    FCbDispServico->AdicionarOpcao(QStringLiteral("Total"), QStringLiteral("T"));
    FCbDispServico->AdicionarOpcao(QStringLiteral("Parcial"), QStringLiteral("P"));
    FCkUrgenciaEmergencia = new QCheckBox(QStringLiteral("Urgência / Emergência"), pagina);
    FCkUrgenciaEmergencia->setObjectName(QStringLiteral("ckUrgenciaEmergencia"));
    fim->addRow(QStringLiteral("Data de Início da Prestação de Serviço"), FEdDtInicioPrestServico);
    fim->addRow(QStringLiteral("Disponibilidade de Serviço"), FCbDispServico);
    fim->addRow(QString(), FCkUrgenciaEmergencia);
    layout->addLayout(fim);
    layout->addStretch(1);

    // Connected after the contract fields are created, since AplicarRelacao writes to all of them.
    connect(FCbRelacao, &QComboBox::currentIndexChanged, this, &TfrmPrestador::AplicarRelacao);
    connect(FBtnCNES, &QPushButton::clicked, this,
            [this] { TCNESPaginaDatasus::Abrir(this, FEdCNES->text()); });
    connect(FBtnNuvem, &QToolButton::clicked, this, &TfrmPrestador::ConsultarNuvem);
    return pagina;
}

// The grid works directly on the dataset of FVinculos, so ticks need no copying in LerDados:
// Confirmar passes the same object to the save.
QWidget *TfrmPrestador::CriarAbaPlanos()
{
    auto *pagina = new QWidget(this);
    auto *layout = new QVBoxLayout(pagina);
    FCkTodos = new QCheckBox(QStringLiteral("(Todos)"), pagina);
    FCkTodos->setObjectName(QStringLiteral("ckTodos"));
    layout->addWidget(FCkTodos);
    FGradePlanos = NovaGrade(pagina, QStringLiteral("gradePlanos"));
    FGradePlanos->setModel(FVinculos->Dataset());
    FGradePlanos->setEditTriggers(QAbstractItemView::NoEditTriggers); // the tick toggles; nothing else is edited
    const int caractere = fontMetrics().averageCharWidth();
    for (int i = 0; i < TGerenciarVinculoBase::ColumnCount; ++i) {
        FGradePlanos->setColumnHidden(i, !TGerenciarVinculoBase::ColumnVisible(i));
        // Widths are given in characters and turned into pixels, with a floor of 28. At 7 pixels a
        // character, a width of 10 gives 70, while a width of 3 would give 21 and is raised to 28.
        FGradePlanos->setColumnWidth(i, std::max(TGerenciarVinculoBase::ColumnWidth(i) * caractere, 28));
    }
    layout->addWidget(FGradePlanos);
    // The clicked signal comes from the user's action and not from setChecked, so ticking this box
    // from code would not rewrite the links.
    connect(FCkTodos, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado)
            FVinculos->MarcarTodos();
        else
            FVinculos->DesmarcarTodos();
    });
    return pagina;
}

// The query is bound to the key the provider had when the window opened, and the tab is not
// rebuilt after a save.
QWidget *TfrmPrestador::CriarAbaHistorico()
{
    auto *pagina = new QWidget(this);
    auto *layout = new QVBoxLayout(pagina);
    FHistorico = new TMVListaModel(TPrestadorLista::HistoricoMovimento(FPrestador.Prestador_ID()), QSqlDatabase(),
                                   this);
    FGradeHistorico = NovaGrade(pagina, QStringLiteral("gradeHistorico"));
    FGradeHistorico->setModel(FHistorico);
    FGradeHistorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int caractere = fontMetrics().averageCharWidth();
    // Here the column's width in characters gets 16 pixels of extra room: 10 characters of 7
    // pixels make 86.
    for (int i = 0; i < FHistorico->columnCount(); ++i)
        FGradeHistorico->setColumnWidth(i, FHistorico->Consulta().Colunas.at(i).Largura * caractere + 16);
    layout->addWidget(FGradeHistorico);
    // A new provider has no movements yet, so its query is not run and the grid stays empty.
    if (!FNovo)
        FHistorico->Abrir();
    return pagina;
}

// Takes a snapshot while the window is being built. It uses the provider as loaded and the links
// ticked at that moment; later typing, ticking or a cloud lookup does not refresh it.
QWidget *TfrmPrestador::CriarAbaSituacaoANS()
{
    auto *pagina = new QWidget(this);
    auto *layout = new QVBoxLayout(pagina);
    const QString operadora = FVinculos->OperadoraID();
    const TSituacaoANS situacoes;
    const int municipio = FPrestador.Municipio_ID();
    FLblSituacaoANS = new QLabel(pagina);
    FLblSituacaoANS->setWordWrap(true);
    layout->addWidget(FLblSituacaoANS);
    FGradeSituacaoANS = new QTableWidget(0, 2, pagina);
    FGradeSituacaoANS->setHorizontalHeaderLabels({QStringLiteral("Plano"), QStringLiteral("Situação na ANS")});
    FGradeSituacaoANS->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGradeSituacaoANS->verticalHeader()->setVisible(false);
    FGradeSituacaoANS->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(FGradeSituacaoANS);
    // The label and the empty grid already exist at this point, so the accessors return valid
    // widgets for a new provider too.
    if (FNovo) {
        FLblSituacaoANS->setText(QStringLiteral("Não enviado à ANS."));
        return pagina;
    }
    FLblSituacaoANS->setText(QStringLiteral("Prestador: ")
                             + situacoes.Prestador(operadora, FPrestador.CNPJCPF(), FPrestador.CNES(), municipio).Texto);
    QList<QPair<QString, QString>> planos;
    // Only ticked plans are asked about, each identified by its type and code together.
    for (const auto &linha : FVinculos->Linhas())
        if (linha.Marcado)
            planos.append({linha.TipoPlano_ID, linha.CodigoPlano});
    const auto porPlano = situacoes.Planos(operadora, FPrestador.CNPJCPF(), FPrestador.CNES(), municipio, planos);
    // The row count comes from the answer and not from the list of plans sent, so the loop below
    // cannot run past either.
    FGradeSituacaoANS->setRowCount(static_cast<int>(porPlano.size()));
    for (int i = 0; i < porPlano.size(); ++i) {
        FGradeSituacaoANS->setItem(i, 0, new QTableWidgetItem(porPlano[i].first));
        FGradeSituacaoANS->setItem(i, 1, new QTableWidgetItem(porPlano[i].second.Texto));
    }
    FGradeSituacaoANS->resizeColumnToContents(0);
    return pagina;
}

// Copies FPrestador into the fields, both when the window opens and after a cloud lookup. Anything
// typed but not yet read by LerDados is overwritten.
void TfrmPrestador::MostrarDados()
{
    FCbClassificacao->SetCodigo(FPrestador.Classificacao_ID());
    FEdCNPJCPF->SetValor(FPrestador.CNPJCPF());
    FEdCNPJCPF->SetMascara(TMVEditCNPJCPF::MascaraPara(FPrestador.CNPJCPF()));
    FEdCNES->SetValor(FPrestador.CNES());
    FEdRazaoSocial->setText(FPrestador.RazaoSocial());
    {
        // Setting the relation would otherwise fire AplicarRelacao while the contract fields still
        // hold their previous values. The blocker ends with this block, so later changes by the
        // user are heard again.
        const QSignalBlocker bloqueio(FCbRelacao);
        FCbRelacao->SetCodigo(FPrestador.RelacaoOperadora_ID());
    }
    FEdMunicipio->SetCodigo(FPrestador.Municipio_ID());
    FCbTipoContratualizacao->SetCodigo(FPrestador.TipoContratualizacao_ID());
    FEdRegistroANSIntermediaria->SetValor(FPrestador.RegistroANSIntermediaria());
    FEdDtContratualizacao->SetData(FPrestador.DtContratualizacao());
    FEdDtInicioPrestServico->SetData(FPrestador.DtInicioPrestServico());
    FCbDispServico->SetCodigo(FPrestador.DispServico_ID());
    FCkUrgenciaEmergencia->setChecked(MVString::ToBoolean(FPrestador.UrgenciaEmergencia()));
    // Needed because the signal was blocked above. It has to come after the contract fields are
    // filled: for a relation without a contract it empties what was just loaded, and in both cases
    // it sets whether the group is enabled.
    AplicarRelacao();
}

// The reverse of MostrarDados. The key and the operator have no field here, so they keep the
// values already in FPrestador. The provider is changed even if the save is refused afterwards,
// while FLido stays as read.
void TfrmPrestador::LerDados()
{
    FPrestador.SetClassificacao_ID(FCbClassificacao->Codigo());
    FPrestador.SetCNPJCPF(FEdCNPJCPF->Valor());
    FPrestador.SetCNES(FEdCNES->Valor());
    FPrestador.SetRazaoSocial(FEdRazaoSocial->text().trimmed());
    FPrestador.SetRelacaoOperadora_ID(FCbRelacao->Codigo());
    FPrestador.SetMunicipio_ID(FEdMunicipio->Codigo());
    FPrestador.SetTipoContratualizacao_ID(FCbTipoContratualizacao->Codigo());
    FPrestador.SetRegistroANSIntermediaria(FEdRegistroANSIntermediaria->Valor());
    FPrestador.SetDtContratualizacao(FEdDtContratualizacao->Data());
    FPrestador.SetDtInicioPrestServico(FEdDtInicioPrestServico->Data());
    FPrestador.SetDispServico_ID(FCbDispServico->Codigo());
    FPrestador.SetUrgenciaEmergencia(FCkUrgenciaEmergencia->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
}

// TPrestadorCadastro decides which relations allow a contract. Emptying is final: if a date is
// typed, the relation is switched to one without a contract and then back, the group opens again
// with no date.
void TfrmPrestador::AplicarRelacao()
{
    const bool contrato = TPrestadorCadastro::CamposDeContratoHabilitados(FCbRelacao->Codigo());
    if (!contrato) {
        FCbTipoContratualizacao->SetCodigo(QString());
        FEdRegistroANSIntermediaria->SetValor(QString());
        FEdDtContratualizacao->SetData(QDate());
    }
    FGrupoContrato->setEnabled(contrato);
}

// Checks the dates, reads the fields, saves, and only then updates the window's own state. Each
// refusal tells the user why and returns false, which keeps the dialog open.
bool TfrmPrestador::Confirmar()
{
    // The dates are checked before LerDados, while the text as typed is still at hand for the
    // message. The first invalid one stops the check.
    for (TMVEditData *data : {FEdDtContratualizacao, FEdDtInicioPrestServico}) {
        if (!data->Valida()) {
            MVWindows::Aviso(this, QStringLiteral("A data informada é inválida: ") + data->text());
            // Both date fields are on the first tab, and a field on a hidden tab could not show
            // the focus.
            FAbas->setCurrentIndex(0);
            data->setFocus();
            return false;
        }
    }
    LerDados();
    TPrestadorCadastro cadastro;
    // The save works on a copy, so a refusal or an exception halfway leaves FPrestador with just
    // what the fields held.
    TPrestador gravado = FPrestador;
    try {
        // A null second argument marks a new provider, which has no earlier row to compare with. A
        // false result means the reasons are in the alerts of this cadastro object, so it must
        // live until the box has been shown.
        if (!cadastro.Salvar(gravado, FNovo ? nullptr : &FLido, *FVinculos)) {
            MVWindows::AlertBoxOperadora(&cadastro.Alerts());
            return false;
        }
    } catch (const EMVRegistroAlterado &e) {
        // The typed values stay on screen: the user may note them before
        // reopening the provider.
        MVWindows::Aviso(this, e.message());
        return false;
    } catch (const EMVException &e) {
        MVWindows::ErroSalvarDados(this, e.message());
        return false;
    }
    // From here the stored row is the new starting point. A second Confirmar on this window
    // compares with it and no longer passes as a new provider. The list also reads the key from
    // FPrestador after the dialog closes.
    FPrestador = gravado;
    FLido = gravado;
    FNovo = false;
    return true;
}

// Looks up the typed CNES and, if an establishment is found and accepted, refills the form. On
// every early return the form and FPrestador stay as they were.
void TfrmPrestador::ConsultarNuvem()
{
    const QString cnes = FEdCNES->Valor().trimmed();
    if (cnes.isEmpty()) {
        MVWindows::MessageBox(this, QStringLiteral("Informe o CNES que deseja obter informações da nuvem"),
                              QStringLiteral("CNES não foi informada"), QMessageBox::Warning);
        return;
    }
    // Two results are kept apart: respondeu tells whether the query went through, and this
    // optional whether it found anything. An empty optional leads to the "not found" message only
    // after a successful query.
    std::optional<TANS_CNESStruct> encontrado;
    const bool respondeu = TMVConsultaNuvem::Executar(
        this, QStringLiteral("Buscando o CNES no MeridovCloud..."),
        [&encontrado, &cnes](TMVFWAPIServerClient &client) { encontrado = TANS_CNES(client).GetCNES(cnes); });
    if (!respondeu)
        return;
    if (!encontrado) {
        MVWindows::MessageBox(this, QStringLiteral("A CNES informada não foi encontrada."),
                              QStringLiteral("CNES não encontrada"), QMessageBox::Warning);
        return;
    }
    const TANS_CNESStruct &dados = *encontrado;
    const QString natureza = dados.NaturezaJuridica.trimmed();
    // A CPF has 11 digits and a CNPJ 14, so 12 characters or more mean a company number. With 11
    // the data comes in without a question; with 14 the user is asked, unless the legal nature is
    // one of the two that stand for a person.
    if (dados.CNPJ.trimmed().size() >= 12 && natureza != QLatin1String("Pessoas Físicas")
        && natureza != QLatin1String("Empresário (Individual)")) {
        const QString nl = MVEnvironment::NewLine();
        const QString pergunta =
            QStringLiteral("O CNES informado está vinculado a uma empresa. Deseja importar os dados mesmo assim?") + nl + nl
            + QStringLiteral("Razão Social: ") + dados.RazaoSocial + nl + QStringLiteral("CNPJ:")
            + TLUMOLib::getCNPJCPFformatado(dados.CNPJ) + nl + QStringLiteral("CNES:") + dados.CNES;
        if (!MVWindows::Pergunta(this, pergunta, QStringLiteral("CNES vinculado")))
            return;
    }
    // The form starts over from the establishment's data; the row being
    // edited keeps its key and operator, so saving still changes that row.
    TPrestador limpo;
    limpo.SetPrestador_ID(FPrestador.Prestador_ID());
    limpo.SetOperadora_ID(FPrestador.Operadora_ID());
    limpo.SetCNES(dados.CNES);
    limpo.SetCNPJCPF(dados.CNPJ);
    limpo.SetRazaoSocial(dados.RazaoSocial);
    limpo.SetMunicipio_ID(dados.Municipio_ID);
    limpo.SetUrgenciaEmergencia(dados.Urgencia24h ? QStringLiteral("S") : QStringLiteral("N"));
    // What was not set above, such as classification, relation and contract data, goes back to the
    // values of a fresh TPrestador. The plan ticks live in FVinculos and are kept. FLido is not
    // touched, so the save still compares with the row as first read.
    FPrestador = limpo;
    MostrarDados();
}

bool TfrmPrestador::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FCbRelacao && event->type() == QEvent::FocusOut)
        AplicarRelacao();
    return TMVfrmDialog::eventFilter(watched, event);
}

void TfrmPrestador::showEvent(QShowEvent *event)
{
    TMVfrmDialog::showEvent(event);
    // Qt sends this event each time the window is shown again, not just the first time. Without
    // the flag the user would be thrown back to the first tab and field.
    if (FMostrado)
        return;
    FMostrado = true;
    FAbas->setCurrentIndex(0);
    FCbClassificacao->setFocus();
}
