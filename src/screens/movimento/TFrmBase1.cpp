/*
 * Lets the user edit one movement, either an inclusion or an alteration, as told by Alteracao().
 * FMovimento is the shared state: MostrarDados copies it to the fields, LerDados checks the dates
 * and copies the fields back, and Verificar applies the rules to the result. AplicarRelacao and
 * AplicarChaveAtual each make a group of fields depend on one control and empty those fields when
 * it turns them off. The provider searches read the fields into the record before they change it,
 * so that typed values survive. Two flags record whether the user touched a tick box, which keeps
 * "never answered" apart from "N".
 */
#include "TFrmBase1.h"

#include <cnes/TCNESPaginaDatasus.h>

#include "TFrameVinculoPlanos.h"
#include "base/MVCampos.h"
#include "base/MVWindows.h"
#include "base/TMVCNPJCPFEdit.h"
#include "base/TMVDateEdit.h"
#include "base/TMVMunicipioCampo.h"

#include <EMVException.h>
#include <MVString.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QStringList Classificacoes = {QStringLiteral("Assistência Hospitalar=1"),
                                    QStringLiteral("Serviços de Alta Complexidade=2"),
                                    QStringLiteral("Demais Estabelecimentos=3")};
// AplicarRelacao recognises the contracted relation by the first letter of the visible text, so
// another caption beginning with "C" would enable the contract group too.
const QStringList Relacoes = {QStringLiteral("Próprio=P"), QStringLiteral("Contratualizado=C")};
const QStringList TiposContratualizacao = {QStringLiteral("Direto=D"), QStringLiteral("Indireto=I")};
const QStringList Disponibilidades = {QStringLiteral("Total=T"), QStringLiteral("Parcial=P")};

// An ampersand in the caption becomes an Alt shortcut that moves the focus to the buddy. Captions
// hold accented letters, hence fromUtf8.
QLabel *Rotulo(const char *caption, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(QString::fromUtf8(caption), parent);
    label->setBuddy(buddy);
    return label;
}

QComboBox *Lista(const char *name, const QStringList &items, bool comVazio, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    MVCampos::PreencherCodigos(combo, items, comVazio);
    // A combo box selects its first item when it is filled. Going back to -1 keeps a new movement
    // from starting with an answer nobody gave.
    combo->setCurrentIndex(-1);
    return combo;
}

// The layout has no parent until the caller passes it to addLayout. The final stretch takes the
// spare width, so the widgets stay together on the left.
QHBoxLayout *Linha(std::initializer_list<QWidget *> widgets)
{
    auto *layout = new QHBoxLayout;
    layout->setSpacing(2);
    for (QWidget *w : widgets)
        layout->addWidget(w);
    layout->addStretch(1);
    return layout;
}

QString SimNao(bool marcado)
{
    return marcado ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

TFrmBase1::TFrmBase1(TTipoMovimento tipo, bool novo, int Movimento_ID, QWidget *parent)
    : TFrmMovimentoEditor(tipo, novo, Movimento_ID, parent)
{
    setWindowTitle(Alteracao() ? QStringLiteral("Movimento de Alteração") : QStringLiteral("Movimento de Inclusão"));
    setObjectName(QStringLiteral("FrmBase1"));
    // This has to stay the first tab: Verificar brings the user back to it by index 0.
    Paginas()->addTab(BuildCadastro(), QStringLiteral("Cadastro"));
    Paginas()->addTab(PaginaVinculos(), QStringLiteral("&Vinculação Planos"));
    if (Alteracao())
        PaginaVinculos()->SetAviso(QStringLiteral(
            "Para o Movimento de Alteração, a vinculação só deve ser feita se o Prestador não possuir vínculo ativo "
            "com um ou mais planos junto a ANS, caso contrário use o movimento de Vinculação."));
    // Needs every field pointer, as do the connections below, so both come after BuildCadastro.
    DefinirOrdemTab();

    // Unlike clicked, this signal also fires when code changes the selection, which is why
    // MostrarDados blocks it while it fills the box.
    connect(FCbRelacao, &QComboBox::currentIndexChanged, this, &TFrmBase1::AplicarRelacao);
    // Connected to clicked so that setChecked in MostrarDados does not count as an answer from the
    // user.
    connect(FCkUrgencia, &QCheckBox::clicked, this, [this] { FUrgenciaAlterada = true; });
    connect(FCkAlteraChaveAtual, &QCheckBox::clicked, this, [this] {
        FChaveAtualAlterada = true;
        AplicarChaveAtual();
    });
    connect(FBtnPesquisarPrestador, &QToolButton::clicked, this, &TFrmBase1::PesquisarPrestador);
    connect(FBtnPesquisarPrestadorAtual, &QToolButton::clicked, this, &TFrmBase1::PesquisarPrestadorAtual);
    connect(FBtnCNES, &QToolButton::clicked, this, [this] { TCNESPaginaDatasus::Abrir(this, FEdCNES->text()); });
    FMunicipio->SetPesquisa(PesquisaMunicipio());
    FMunicipioAtual->SetPesquisa(PesquisaMunicipio());
    Iniciar();
    // The notice of an alteration would stretch the window across the screen:
    // it wraps within a width that keeps the window inside 1024 pixels.
    const int largura = qMin(sizeHint().width(), 860);
    // A narrower window wraps the notice onto more lines, so the height is asked for the final
    // width. A hint of 1300 pixels is cut to 860, while one of 700 stays as it is.
    resize(largura, layout()->hasHeightForWidth() ? layout()->heightForWidth(largura) : sizeHint().height());
}

int TFrmBase1::Executar(TTipoMovimento tipo, bool novo, int Movimento_ID, QWidget *parent)
{
    return ExecutarEditor<TFrmBase1>(tipo, novo, Movimento_ID, parent);
}

// Both kinds of movement build every field, and an inclusion only hides what it does not use.
// MostrarDados, LerCampos and the tab order can therefore use all the pointers without null tests.
QWidget *TFrmBase1::BuildCadastro()
{
    auto *page = new QWidget(Paginas());
    auto *layout = new QVBoxLayout(page);
    FLblInformacao = new QLabel(QStringLiteral("Devem ser fornecidas apenas as informações que se deseja alterar em cada "
                                               "prestador, deixando as demais  vazias."),
                                page);
    FLblInformacao->setObjectName(QStringLiteral("lblInformacao"));
    FLblInformacao->setWordWrap(true);
    FLblInformacao->setFrameShape(QFrame::StyledPanel);
    FLblInformacao->setMargin(6);
    layout->addWidget(FLblInformacao);
    layout->addWidget(BuildTopo());
    layout->addWidget(BuildPrestador());
    layout->addWidget(BuildContrato());
    layout->addWidget(BuildDatas());
    layout->addWidget(BuildIdentificacao());
    layout->addStretch(1);
    // An inclusion has neither the notice nor the identification group: the
    // groups below move up.
    FLblInformacao->setVisible(Alteracao());
    // BuildIdentificacao creates this group, so it can be hidden only after that call.
    FGrpIdentificacao->setVisible(Alteracao());
    return page;
}

QWidget *TFrmBase1::BuildTopo()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *gru = new QGroupBox(QStringLiteral("GRU"), row);
    FEdNossoNumero = new QLineEdit(gru);
    FEdNossoNumero->setObjectName(QStringLiteral("edNossoNumero"));
    MVCampos::SomenteDigitos(FEdNossoNumero, 17);
    // Measured for 18 digits though 17 are accepted, which leaves room for one more beside the 16
    // pixels of frame.
    FEdNossoNumero->setFixedWidth(FEdNossoNumero->fontMetrics().horizontalAdvance(QString(18, QLatin1Char('0'))) + 16);
    auto *gruLayout = new QHBoxLayout(gru);
    gruLayout->addWidget(Rotulo("&Número", FEdNossoNumero, gru));
    gruLayout->addWidget(FEdNossoNumero);
    gruLayout->addStretch(1);

    auto *protocolo = new QGroupBox(QStringLiteral(" Protocolo "), row);
    FEdProtocolo = new QLineEdit(protocolo);
    FEdProtocolo->setObjectName(QStringLiteral("edProtocolo"));
    // The mask takes an optional letter and 22 digits. The text of a masked field contains the
    // separators even when nothing was typed, so LerCampos filters it instead of only trimming it.
    FEdProtocolo->setInputMask(QStringLiteral("a99999.999999.999999.9999-9;_"));
    FEdProtocolo->setFixedWidth(
        FEdProtocolo->fontMetrics().horizontalAdvance(QStringLiteral("A00000.000000.000000.0000-00")) + 16);
    auto *protocoloLayout = new QHBoxLayout(protocolo);
    protocoloLayout->addWidget(Rotulo("Nú&mero", FEdProtocolo, protocolo));
    protocoloLayout->addWidget(FEdProtocolo);
    protocoloLayout->addStretch(1);

    layout->addWidget(gru, 1);
    layout->addWidget(protocolo, 1);
    return row;
}

QWidget *TFrmBase1::BuildPrestador()
{
    auto *group = new QGroupBox(QStringLiteral("Prestador"), this);
    auto *grid = Grade(group);
    // An alteration leaves unchanged data blank, so its lists are asked for an empty entry with
    // which a choice can be withdrawn.
    const bool comVazio = Alteracao();

    FCbClassificacao = Lista("cbClassificacao", Classificacoes, comVazio, group);
    FEdCNES = new QLineEdit(group);
    FEdCNES->setObjectName(QStringLiteral("edCNES"));
    MVCampos::SomenteDigitos(FEdCNES, 7);
    FEdCNES->setFixedWidth(FEdCNES->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 16);
    FBtnCNES = new QToolButton(group);
    FBtnCNES->setObjectName(QStringLiteral("btnCNES"));
    FBtnCNES->setText(QStringLiteral("CNES..."));
    FBtnCNES->setToolTip(QStringLiteral("Consulta dados do estabelecimento no CNES do site do DataSus"));
    // Clicking the button leaves the focus in the current field, and Tab passes over it.
    FBtnCNES->setFocusPolicy(Qt::NoFocus);
    FEdCNPJCPF = new TMVCNPJCPFEdit(group);
    FEdCNPJCPF->setObjectName(QStringLiteral("edCNPJCPF"));
    FBtnPesquisarPrestador = MVCampos::BotaoPesquisa(group, QStringLiteral("Pesquisar Prestador"), FEdCNPJCPF);
    FBtnPesquisarPrestador->setObjectName(QStringLiteral("btnPesquisarPrestador"));
    // The button exists in an inclusion too, because the constructor connects it in both cases.
    FBtnPesquisarPrestador->setVisible(Alteracao());
    FEdRazaoSocial = new QLineEdit(group);
    FEdRazaoSocial->setObjectName(QStringLiteral("edRazaoSocial"));
    // The limit holds for setText as well as for typing, so a name shown and read back has at most
    // 60 characters.
    FEdRazaoSocial->setMaxLength(60);
    FCbRelacao = Lista("cbRelacao", Relacoes, comVazio, group);
    FMunicipio = new TMVMunicipioCampo(group);
    FMunicipio->setObjectName(QStringLiteral("municipio"));
    FMunicipio->Edit()->setObjectName(QStringLiteral("edMunicipio"));

    // The labels and tick boxes of the page each use a different ampersand letter. With a repeated
    // letter, Alt would only cycle the focus between the fields that share it, so check the other
    // groups before adding one.
    grid->addWidget(Rotulo("Classi&ficação do Prestador", FCbClassificacao, group), 0, 0);
    grid->addWidget(FCbClassificacao, 0, 1, Qt::AlignLeft);
    grid->addWidget(Rotulo("CN&ES", FEdCNES, group), 1, 0);
    grid->addLayout(Linha({FEdCNES, FBtnCNES}), 1, 1);
    grid->addWidget(Rotulo("CNPJ/C&PF", FEdCNPJCPF, group), 1, 2);
    grid->addLayout(Linha({FEdCNPJCPF, FBtnPesquisarPrestador}), 1, 3);
    grid->addWidget(Rotulo("Ra&zão Social", FEdRazaoSocial, group), 2, 0);
    grid->addWidget(FEdRazaoSocial, 2, 1, 1, 3);
    grid->addWidget(Rotulo("Re&lação com Operadora", FCbRelacao, group), 3, 0);
    grid->addWidget(FCbRelacao, 3, 1, Qt::AlignLeft);
    grid->addWidget(Rotulo("M&unicípio", FMunicipio->Edit(), group), 3, 2);
    grid->addWidget(FMunicipio, 3, 3);
    return group;
}

QWidget *TFrmBase1::BuildContrato()
{
    // Kept in a member because AplicarRelacao enables or disables the whole group with one call.
    FGrpContrato = new QGroupBox(QStringLiteral(" Contrato com a Operadora "), this);
    auto *grid = Grade(FGrpContrato);
    FCbTipoContratualizacao = Lista("cbTipoContratualizacao", TiposContratualizacao, Alteracao(), FGrpContrato);
    FEdRegistroANSIntermediaria = new QLineEdit(FGrpContrato);
    FEdRegistroANSIntermediaria->setObjectName(QStringLiteral("edRegistroANSIntermediaria"));
    // Five digits, a dash and a check position. An untouched field still returns the dash, so
    // LerCampos keeps only what Digitos extracts.
    FEdRegistroANSIntermediaria->setInputMask(QStringLiteral("99999-9;_"));
    FEdRegistroANSIntermediaria->setFixedWidth(
        FEdRegistroANSIntermediaria->fontMetrics().horizontalAdvance(QStringLiteral("000000-00")) + 16);
    FDtContratualizacao = new TMVDateEdit(FGrpContrato);
    FDtContratualizacao->setObjectName(QStringLiteral("dtContratualizacao"));

    grid->addWidget(Rotulo("&Tipo de Contratualização", FCbTipoContratualizacao, FGrpContrato), 0, 0);
    grid->addWidget(FCbTipoContratualizacao, 0, 1, Qt::AlignLeft);
    // The date field is a composite widget: the label and the tab order point to its inner edit,
    // which is where the typing happens.
    grid->addWidget(Rotulo("&Data de Contratualização", FDtContratualizacao->Edit(), FGrpContrato), 0, 2);
    grid->addWidget(FDtContratualizacao, 0, 3);
    grid->addWidget(Rotulo("Re&gistro ANS da Operadora Intermediária", FEdRegistroANSIntermediaria, FGrpContrato), 1, 0);
    grid->addWidget(FEdRegistroANSIntermediaria, 1, 1, Qt::AlignLeft);
    return FGrpContrato;
}

QWidget *TFrmBase1::BuildDatas()
{
    auto *group = new QGroupBox(this);
    auto *grid = Grade(group);
    FDtInicioPrestServico = new TMVDateEdit(group);
    FDtInicioPrestServico->setObjectName(QStringLiteral("dtInicioPrestServico"));
    FCbDispServico = Lista("cbDispServico", Disponibilidades, Alteracao(), group);
    FCkUrgencia = new QCheckBox(QStringLiteral("U&rgência / Emergência"), group);
    FCkUrgencia->setObjectName(QStringLiteral("ckUrgencia"));

    grid->addWidget(Rotulo("Data de &Início da Prestação de Serviço", FDtInicioPrestServico->Edit(), group), 0, 0);
    grid->addWidget(FDtInicioPrestServico, 0, 1);
    grid->addWidget(Rotulo("Disponi&bilidade de Serviço", FCbDispServico, group), 1, 0);
    grid->addWidget(FCbDispServico, 1, 1, Qt::AlignLeft);
    grid->addWidget(FCkUrgencia, 1, 2, 1, 2);
    return group;
}

QWidget *TFrmBase1::BuildIdentificacao()
{
    FGrpIdentificacao = new QGroupBox(QStringLiteral("Identificação atual na ANS"), this);
    auto *grid = Grade(FGrpIdentificacao);
    FCkAlteraChaveAtual = new QCheckBox(
        QStringLiteral("&A identificação atual na ANS é diferente da constante nos dados para Alteração"),
        FGrpIdentificacao);
    FCkAlteraChaveAtual->setObjectName(QStringLiteral("ckAlteraChaveAtual"));
    FEdCNPJCPFAtual = new QLineEdit(FGrpIdentificacao);
    FEdCNPJCPFAtual->setObjectName(QStringLiteral("edCNPJCPFAtual"));
    // A plain digits field, unlike FEdCNPJCPF: 14 positions hold a CNPJ, and an 11-digit CPF fits
    // as well. There is no punctuation to strip when it is read.
    MVCampos::SomenteDigitos(FEdCNPJCPFAtual, 14);
    FEdCNPJCPFAtual->setFixedWidth(FEdCNPJCPFAtual->fontMetrics().horizontalAdvance(QString(15, QLatin1Char('0'))) + 16);
    FBtnPesquisarPrestadorAtual =
        MVCampos::BotaoPesquisa(FGrpIdentificacao, QStringLiteral("Pesquisar Prestador"), FEdCNPJCPFAtual);
    FBtnPesquisarPrestadorAtual->setObjectName(QStringLiteral("btnPesquisarPrestadorAtual"));
    FEdCNESAtual = new QLineEdit(FGrpIdentificacao);
    FEdCNESAtual->setObjectName(QStringLiteral("edCNESAtual"));
    MVCampos::SomenteDigitos(FEdCNESAtual, 7);
    FEdCNESAtual->setFixedWidth(FEdCNESAtual->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 16);
    FMunicipioAtual = new TMVMunicipioCampo(FGrpIdentificacao);
    FMunicipioAtual->setObjectName(QStringLiteral("municipioAtual"));
    FMunicipioAtual->Edit()->setObjectName(QStringLiteral("edMunicipioAtual"));

    grid->addWidget(FCkAlteraChaveAtual, 0, 0, 1, 4);
    grid->addWidget(Rotulo("CNP&J/CPF", FEdCNPJCPFAtual, FGrpIdentificacao), 1, 0);
    grid->addLayout(Linha({FEdCNPJCPFAtual, FBtnPesquisarPrestadorAtual}), 1, 1);
    grid->addWidget(Rotulo("CNE&S", FEdCNESAtual, FGrpIdentificacao), 1, 2);
    grid->addWidget(FEdCNESAtual, 1, 3, Qt::AlignLeft);
    grid->addWidget(Rotulo("Municipio", FMunicipioAtual->Edit(), FGrpIdentificacao), 2, 0);
    grid->addWidget(FMunicipioAtual, 2, 1, 1, 3);
    return FGrpIdentificacao;
}

// Creating the grid with the group as parent installs it as the group's layout, so call this once
// per group.
QGridLayout *TFrmBase1::Grade(QWidget *group) const
{
    // Every group puts its labels in the same two columns, so the fields line
    // up from one group to the next.
    auto *grid = new QGridLayout(group);
    // The minimum widths are measured from the longest texts expected in each column, in the
    // current font. Column 3 has no minimum and takes the remaining width.
    grid->setColumnMinimumWidth(0, fontMetrics().horizontalAdvance(
                                       QStringLiteral("Registro ANS da Operadora Intermediária")) + 12);
    grid->setColumnMinimumWidth(1, fontMetrics().horizontalAdvance(QStringLiteral("Serviços de Alta Complexidade")) + 50);
    grid->setColumnMinimumWidth(2, fontMetrics().horizontalAdvance(QStringLiteral("Data de Contratualização")) + 12);
    grid->setColumnStretch(3, 1);
    return grid;
}

void TFrmBase1::DefinirOrdemTab()
{
    // The order is explicit because it differs from the layout: the intermediary's registration
    // comes before the contract date, although it sits one row lower. The search buttons are left
    // out.
    const QList<QWidget *> ordem = {FEdNossoNumero, FEdProtocolo, FCbClassificacao, FEdCNES, FEdCNPJCPF,
                                    FEdRazaoSocial, FCbRelacao, FMunicipio->Edit(), FCbTipoContratualizacao,
                                    FEdRegistroANSIntermediaria, FDtContratualizacao->Edit(),
                                    FDtInicioPrestServico->Edit(), FCbDispServico, FCkUrgencia, FCkAlteraChaveAtual,
                                    FEdCNPJCPFAtual, FEdCNESAtual, FMunicipioAtual->Edit(), BtnOK(), BtnCancelar()};
    // Links each widget to the next, so the 20 entries make 19 pairs.
    for (qsizetype i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem.at(i), ordem.at(i + 1));
}

QWidget *TFrmBase1::PrimeiroCampo() const
{
    return FEdNossoNumero;
}

// Overwrites every field from FMovimento. Anything typed but not yet read with LerCampos is lost,
// so callers that want to keep it must read first.
void TFrmBase1::MostrarDados()
{
    const Tmovimento &m = FMovimento;
    FEdNossoNumero->setText(m.NossoNumero().trimmed());
    MVCampos::SetTextoMascara(FEdProtocolo, m.Protocolo().trimmed());
    MVCampos::SelecionarCodigo(FCbClassificacao, m.Classificacao_ID());
    FEdCNES->setText(m.CNES().trimmed());
    FEdCNPJCPF->SetValor(m.CNPJCPF());
    FEdRazaoSocial->setText(m.RazaoSocial().trimmed());
    {
        // The relation rule runs below once the contract fields are shown.
        const QSignalBlocker block(FCbRelacao);
        MVCampos::SelecionarCodigo(FCbRelacao, m.RelacaoOperadora_ID());
    }
    FMunicipio->SetCodigo(m.Municipio_ID());
    MVCampos::SelecionarCodigo(FCbTipoContratualizacao, m.TipoContratualizacao_ID());
    MVCampos::SetTextoMascara(FEdRegistroANSIntermediaria, m.RegistroANSIntermediaria().trimmed());
    FDtContratualizacao->SetData(m.DtContratualizacao());
    FDtInicioPrestServico->SetData(m.DtInicioPrestServico());
    MVCampos::SelecionarCodigo(FCbDispServico, m.DispServico_ID());
    // An empty value looks the same as "N" here, an unticked box. FUrgenciaAlterada and the value
    // in the record let LerCampos tell them apart.
    FCkUrgencia->setChecked(MVString::Trim(m.UrgenciaEmergencia()) == QLatin1String("S"));
    // From here on only a new click counts as a change. A click made before a provider search is
    // not lost, since LerCampos has already stored it in the record.
    FUrgenciaAlterada = false;
    MostrarChaveAtual();
    // Runs after the contract fields are filled, because it empties them again when the relation
    // is not a contracted one.
    AplicarRelacao();
}

void TFrmBase1::MostrarChaveAtual()
{
    const Tmovimento &m = FMovimento;
    FCkAlteraChaveAtual->setChecked(MVString::ToBoolean(m.AlteraChaveAtual()));
    FChaveAtualAlterada = false;
    FEdCNPJCPFAtual->setText(m.CNPJCPFAtual().trimmed());
    FEdCNESAtual->setText(m.CNESAtual().trimmed());
    FMunicipioAtual->SetCodigo(m.Municipio_IDAtual());
    // Comes last for the same reason as the relation rule: with the box unticked, the three values
    // just shown are emptied and locked.
    AplicarChaveAtual();
}

void TFrmBase1::AplicarRelacao()
{
    // No selection gives an empty text, so it counts as not contracted, just like "Próprio".
    const bool contratualizado = FCbRelacao->currentText().startsWith(QLatin1Char('C'));
    FGrpContrato->setEnabled(contratualizado);
    if (contratualizado)
        return;
    // LerCampos reads disabled fields as well. Left filled, they would put contract data into a
    // movement whose relation does not allow any.
    MVCampos::SelecionarCodigo(FCbTipoContratualizacao, QString());
    FEdRegistroANSIntermediaria->clear();
    FDtContratualizacao->Limpar();
}

void TFrmBase1::AplicarChaveAtual()
{
    const bool marcado = FCkAlteraChaveAtual->isChecked();
    for (QLineEdit *edit : {FEdCNPJCPFAtual, FEdCNESAtual}) {
        edit->setReadOnly(!marcado);
        // A read-only edit still accepts the focus, so the policy changes too and Tab skips the
        // locked fields.
        edit->setFocusPolicy(marcado ? Qt::StrongFocus : Qt::NoFocus);
    }
    FMunicipioAtual->SetReadOnly(!marcado);
    FBtnPesquisarPrestadorAtual->setEnabled(marcado);
    if (marcado)
        return;
    // These fields are still read while locked, so old values must not stay behind. Ticking the
    // box again starts from empty fields.
    FEdCNPJCPFAtual->clear();
    FEdCNESAtual->clear();
    FMunicipioAtual->Limpar();
}

bool TFrmBase1::LerDados()
{
    // The dates are checked before anything is read, so a refusal leaves FMovimento as it was. The
    // second date is not checked when the first one fails.
    if (!DataValida(FDtContratualizacao, QStringLiteral("Data de Contratualização"))
        || !DataValida(FDtInicioPrestServico, QStringLiteral("Data de Início da Prestação de Serviço")))
        return false;
    LerCampos();
    // A typed identification that matches a registered provider refers to it.
    TMovimentoCadastro::AplicarPrestadorRegistrado(FMovimento);
    return true;
}

// Copies without validating, which lets the provider searches call it on a half-filled form. Only
// LerDados checks the dates first.
void TFrmBase1::LerCampos()
{
    Tmovimento &m = FMovimento;
    m.SetNossoNumero(FEdNossoNumero->text().trimmed());
    m.SetProtocolo(MVCampos::LetrasEDigitos(FEdProtocolo->text()));
    m.SetClassificacao_ID(MVCampos::Codigo(FCbClassificacao));
    m.SetCNES(FEdCNES->text().trimmed());
    m.SetCNPJCPF(FEdCNPJCPF->Valor());
    m.SetRazaoSocial(FEdRazaoSocial->text().trimmed());
    m.SetRelacaoOperadora_ID(MVCampos::Codigo(FCbRelacao));
    m.SetMunicipio_ID(FMunicipio->Codigo());
    m.SetTipoContratualizacao_ID(MVCampos::Codigo(FCbTipoContratualizacao));
    m.SetRegistroANSIntermediaria(MVCampos::Digitos(FEdRegistroANSIntermediaria->text()));
    m.SetDtContratualizacao(FDtContratualizacao->Data());
    m.SetDtInicioPrestServico(FDtInicioPrestServico->Data());
    m.SetDispServico_ID(MVCampos::Codigo(FCbDispServico));
    // Writes "S" or "N" only when there is an answer. An empty record with an untouched box stays
    // empty, a box ticked and unticked again gives "N", and a stored "S" that is unticked becomes
    // "N".
    if (FUrgenciaAlterada || !MVString::Empty(m.UrgenciaEmergencia()))
        m.SetUrgenciaEmergencia(SimNao(FCkUrgencia->isChecked()));
    // An inclusion stops here and leaves the current identification in the record untouched.
    if (!Alteracao())
        return;
    // Follows the same rule as the urgency box: an answer never given stays empty instead of
    // turning into "N".
    if (FChaveAtualAlterada || !MVString::Empty(m.AlteraChaveAtual()))
        m.SetAlteraChaveAtual(SimNao(FCkAlteraChaveAtual->isChecked()));
    // With the box unticked AplicarChaveAtual has emptied these fields, so the record's values are
    // cleared along with them.
    m.SetCNPJCPFAtual(FEdCNPJCPFAtual->text().trimmed());
    m.SetCNESAtual(FEdCNESAtual->text().trimmed());
    m.SetMunicipio_IDAtual(FMunicipioAtual->Codigo());
}

// Works on FMovimento and not on the fields, so LerDados has to run first. The general rules come
// first, and the two checks after them concern alterations only.
bool TFrmBase1::Verificar()
{
    if (!VerificarRegras())
        return false;
    if (!Alteracao())
        return true;
    if (!FCadastro.VerificarChaveAtual(FMovimento)) {
        MVWindows::Aviso(this, TMovimentoCadastro::MensagemChaveAtualVazia());
        // The user may be on the plans page, where the field that needs attention cannot be seen.
        Paginas()->setCurrentIndex(0);
        FEdCNPJCPFAtual->setFocus();
        return false;
    }
    const QString pergunta = TMovimentoCadastro::PerguntaTrocaIdentificador(FMovimento);
    // An empty text means there is nothing to confirm, and the && then skips the dialog.
    if (!pergunta.isEmpty() && !MVWindows::Pergunta(this, pergunta, QStringLiteral("Atenção"))) {
        // A refusal clears the number in the record and in the field, so the two stay equal.
        // Verification fails and the user can type another number.
        FMovimento.SetCNPJCPF(QString());
        FEdCNPJCPF->SetValor(QString());
        Paginas()->setCurrentIndex(0);
        FEdCNPJCPF->setFocus();
        return false;
    }
    return true;
}

void TFrmBase1::PesquisarPrestador()
{
    const std::optional<TPrestador> prestador = EscolherPrestador();
    // No provider was chosen, so neither the record nor the fields change.
    if (!prestador)
        return;
    // Must come before the copy: MostrarDados rewrites the whole form from the record, and values
    // typed since the last reading would disappear.
    LerCampos();
    TMovimentoCadastro::CopiarPrestador(FMovimento, *prestador);
    MostrarDados();
    FEdCNPJCPF->setFocus();
}

void TFrmBase1::PesquisarPrestadorAtual()
{
    // The button is already disabled while the box is unticked. The test here covers a direct
    // call, which would otherwise fill locked fields.
    if (!FCkAlteraChaveAtual->isChecked())
        return;
    const std::optional<TPrestador> prestador = EscolherPrestador();
    if (!prestador)
        return;
    LerCampos();
    TMovimentoCadastro::CopiarIdentificacaoAtual(FMovimento, *prestador);
    // Refreshes just these three fields. MostrarDados would also redraw the rest of the form and
    // reset both flags.
    FEdCNPJCPFAtual->setText(FMovimento.CNPJCPFAtual().trimmed());
    FEdCNESAtual->setText(FMovimento.CNESAtual().trimmed());
    FMunicipioAtual->SetCodigo(FMovimento.Municipio_IDAtual());
    FEdCNPJCPFAtual->setFocus();
}
