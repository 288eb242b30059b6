/*
 * Shows an exclusion or linking movement in fields and keeps the registered provider beside them
 * in step with the identification typed. The constructor builds the pages, sets the Tab order and
 * the watchers, and calls Iniciar() last to fill the fields from FMovimento. After that, leaving
 * an identification field, picking from a lookup and pressing OK all end in AtualizarPrestador(),
 * which reads the fields back into FMovimento, looks for the matching provider and shows it.
 * FMovimento is the state they share, so a value that must survive has to be in the fields before
 * that call.
 */
#include "TFrmBase2.h"

#include "TFrameVinculoPlanos.h"
#include "base/MVCampos.h"
#include "base/MVWindows.h"
#include "base/TMVCNPJCPFEdit.h"
#include "base/TMVMunicipioCampo.h"

#include <EMVException.h>
#include <MVFormat.h>

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The caption is decoded as UTF-8 because it holds accented letters. With the buddy set, the
// letter after "&" becomes a shortcut into the field: "CN&ES" makes Alt+E go to the CNES field.
QLabel *Rotulo(const char *caption, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(QString::fromUtf8(caption), parent);
    label->setBuddy(buddy);
    return label;
}

// NoFocus keeps both Tab and the mouse from entering the field, so it can stand between editable
// ones without a place in the Tab order.
QLineEdit *Leitura(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

// The groups of the page put their fields at the same distance from the left.
void AlinharRotulos(QGridLayout *grid)
{
    // The sample text is the longest caption of the groups, and 12 pixels of space are added to
    // it. The grid must already be installed on its group, since parentWidget() supplies the font.
    grid->setColumnMinimumWidth(0, grid->parentWidget()->fontMetrics().horizontalAdvance(
                                       QStringLiteral("Data de Inicio da Prestação do Serviço")) + 12);
}

// Leaving a field (not for a popup of its own) runs the action.
class TAoSair : public QObject
{
public:
    TAoSair(std::function<void()> action, QObject *parent) : QObject(parent), FAction(std::move(action)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A context menu opening over the field also takes the focus, but with PopupFocusReason,
        // and the user is still in the field then.
        if (event->type() == QEvent::FocusOut
            && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            FAction();
        // The event is passed on after the action, so the field still does its own work on losing
        // the focus.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> FAction;
};

} // namespace

// The order matters: the Build methods create the fields that the Tab order, the watchers and
// Iniciar() use. Iniciar() is called here and not in the base constructor because only now does
// the virtual MostrarDados() reach this class.
TFrmBase2::TFrmBase2(TTipoMovimento tipo, bool novo, int Movimento_ID, QWidget *parent)
    : TFrmMovimentoEditor(tipo, novo, Movimento_ID, parent)
{
    setWindowTitle(Vinculacao() ? QStringLiteral("Movimento de Vinculação") : QStringLiteral("Movimento de Exclusão"));
    setObjectName(QStringLiteral("FrmBase2"));
    Paginas()->addTab(BuildPrestador(), QStringLiteral("P&restador"));
    if (Vinculacao()) {
        Paginas()->addTab(PaginaVinculos(), QStringLiteral("&Vinculação Planos"));
    } else {
        // An exclusion links no plan: no plan page and no tabs.
        PaginaVinculos()->hide();
        Paginas()->tabBar()->hide();
        FGrpGRU->hide();
    }

    // Each field is chained to the next, so seven entries give six setTabOrder() calls. For an
    // exclusion FEdNossoNumero stays in the chain, but Tab passes over it because its group is
    // hidden.
    const QList<QWidget *> ordem = {FEdCNPJCPF, FEdCNES, FMunicipio->Edit(), FEdProtocolo, FEdNossoNumero,
                                    BtnOK(), BtnCancelar()};
    for (qsizetype i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem.at(i), ordem.at(i + 1));

    for (QWidget *campo : {static_cast<QWidget *>(FEdCNPJCPF), static_cast<QWidget *>(FEdCNES),
                           static_cast<QWidget *>(FMunicipio->Edit())})
    {
        // The field is the watcher's parent, and FAoSair keeps a second pointer so that the
        // destructor can delete the watcher ahead of the field.
        auto *aoSair = new TAoSair([this] { AtualizarPrestador(); }, campo);
        campo->installEventFilter(aoSair);
        FAoSair.append(aoSair);
    }
    connect(FBtnPesquisarPrestador, &QToolButton::clicked, this, &TFrmBase2::PesquisarPrestador);
    // A municipality picked from the lookup counts as the field left.
    connect(FMunicipio, &TMVMunicipioCampo::Pesquisado, this, &TFrmBase2::AtualizarPrestador);
    // The municipality lookup is resolved once, here, so one installed later does not reach an
    // open editor. The provider lookup is resolved at each use, in EscolherPrestador().
    FMunicipio->SetPesquisa(PesquisaMunicipio());
    setMinimumWidth(620);
    Iniciar();
}

TFrmBase2::~TFrmBase2()
{
    // This body runs before the base destructor deletes the pages. A watcher still alive then
    // would call AtualizarPrestador() on an object whose derived part is already gone. Deleting a
    // QObject also takes it off its parent, so the field does not delete it again.
    qDeleteAll(FAoSair);
}

int TFrmBase2::Executar(TTipoMovimento tipo, bool novo, int Movimento_ID, QWidget *parent)
{
    return ExecutarEditor<TFrmBase2>(tipo, novo, Movimento_ID, parent);
}

QWidget *TFrmBase2::BuildPrestador()
{
    auto *page = new QWidget(Paginas());
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(BuildIdentificacao(page));
    layout->addWidget(BuildRegistrado(page));
    layout->addWidget(BuildNumeros(page));
    layout->addStretch(1);
    return page;
}

QWidget *TFrmBase2::BuildIdentificacao(QWidget *parent)
{
    auto *group = new QGroupBox(QStringLiteral(" Identificação na ANS "), parent);
    auto *grid = new QGridLayout(group);
    FEdCNPJCPF = new TMVCNPJCPFEdit(group);
    FEdCNPJCPF->setObjectName(QStringLiteral("edCNPJCPF"));
    FBtnPesquisarPrestador = MVCampos::BotaoPesquisa(group, QStringLiteral("Pesquisar Prestador"), FEdCNPJCPF);
    FBtnPesquisarPrestador->setObjectName(QStringLiteral("btnPesquisarPrestador"));
    FEdCNES = new QLineEdit(group);
    FEdCNES->setObjectName(QStringLiteral("edCNES"));
    MVCampos::SomenteDigitos(FEdCNES, 7);
    FEdCNES->setFixedWidth(FEdCNES->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 16);
    FMunicipio = new TMVMunicipioCampo(group);
    FMunicipio->setObjectName(QStringLiteral("municipio"));
    FMunicipio->Edit()->setObjectName(QStringLiteral("edMunicipio"));

    auto *cnpj = new QHBoxLayout;
    cnpj->setSpacing(2);
    cnpj->addWidget(FEdCNPJCPF);
    cnpj->addWidget(FBtnPesquisarPrestador);
    cnpj->addStretch(1);
    AlinharRotulos(grid);
    grid->addWidget(Rotulo("CNPJ/C&PF", FEdCNPJCPF, group), 0, 0);
    grid->addLayout(cnpj, 0, 1);
    grid->addWidget(Rotulo("CN&ES", FEdCNES, group), 1, 0);
    grid->addWidget(FEdCNES, 1, 1, Qt::AlignLeft);
    grid->addWidget(Rotulo("M&unicipio", FMunicipio->Edit(), group), 2, 0);
    grid->addWidget(FMunicipio, 2, 1);
    grid->setColumnStretch(1, 1);
    return group;
}

QWidget *TFrmBase2::BuildRegistrado(QWidget *parent)
{
    auto *group = new QGroupBox(QStringLiteral(" Prestador "), parent);
    auto *grid = new QGridLayout(group);
    FEdRazaoSocial = Leitura("edRazaoSocial", group);
    FEdMunicipioPrestador = Leitura("edMunicipioPrestador", group);
    FEdDtInicioPrestServico = Leitura("edDtInicioPrestServico", group);
    FEdDtInicioPrestServico->setFixedWidth(
        FEdDtInicioPrestServico->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    AlinharRotulos(grid);
    grid->addWidget(new QLabel(QStringLiteral("Razão Social / Nome"), group), 0, 0);
    grid->addWidget(FEdRazaoSocial, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Municipio:"), group), 1, 0);
    grid->addWidget(FEdMunicipioPrestador, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Data de Inicio da Prestação do Serviço"), group), 2, 0);
    grid->addWidget(FEdDtInicioPrestServico, 2, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    return group;
}

QWidget *TFrmBase2::BuildNumeros(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *protocolo = new QGroupBox(QStringLiteral(" Protocolo "), row);
    FEdProtocolo = new QLineEdit(protocolo);
    FEdProtocolo->setObjectName(QStringLiteral("edProtocolo"));
    // The mask takes one optional letter, then digits in groups of 5, 6, 6, 4 and 1. The
    // underscore marks the blanks on screen. text() drops the blanks but keeps the separators, so
    // an empty field reads as "...-"; LerCampos() therefore passes the text through
    // LetrasEDigitos().
    FEdProtocolo->setInputMask(QStringLiteral("a99999.999999.999999.9999-9;_"));
    FEdProtocolo->setFixedWidth(
        FEdProtocolo->fontMetrics().horizontalAdvance(QStringLiteral("A00000.000000.000000.0000-00")) + 16);
    auto *protocoloLayout = new QHBoxLayout(protocolo);
    protocoloLayout->addWidget(Rotulo("Nú&mero", FEdProtocolo, protocolo));
    protocoloLayout->addWidget(FEdProtocolo);
    protocoloLayout->addStretch(1);

    FGrpGRU = new QGroupBox(QStringLiteral("GRU"), row);
    FEdNossoNumero = new QLineEdit(FGrpGRU);
    FEdNossoNumero->setObjectName(QStringLiteral("edNossoNumero"));
    MVCampos::SomenteDigitos(FEdNossoNumero, 17);
    FEdNossoNumero->setFixedWidth(FEdNossoNumero->fontMetrics().horizontalAdvance(QString(18, QLatin1Char('0'))) + 16);
    auto *gruLayout = new QHBoxLayout(FGrpGRU);
    gruLayout->addWidget(Rotulo("&Número", FEdNossoNumero, FGrpGRU));
    gruLayout->addWidget(FEdNossoNumero);
    gruLayout->addStretch(1);

    layout->addWidget(protocolo, 1);
    layout->addWidget(FGrpGRU, 1);
    return row;
}

QWidget *TFrmBase2::PrimeiroCampo() const
{
    // A linking starts at the GRU number although it comes fifth in the Tab order. For an
    // exclusion that field is hidden and could not take the focus.
    return Vinculacao() ? static_cast<QWidget *>(FEdNossoNumero) : static_cast<QWidget *>(FEdCNPJCPF);
}

// Each field must be filled before AtualizarPrestador() runs, because that call first reads them
// all back; a field still empty would wipe its value in FMovimento.
void TFrmBase2::MostrarDados()
{
    FEdCNPJCPF->SetValor(FMovimento.CNPJCPF());
    FEdCNES->setText(FMovimento.CNES().trimmed());
    FMunicipio->SetCodigo(FMovimento.Municipio_ID());
    MVCampos::SetTextoMascara(FEdProtocolo, FMovimento.Protocolo().trimmed());
    FEdNossoNumero->setText(FMovimento.NossoNumero().trimmed());
    AtualizarPrestador();
}

void TFrmBase2::LerCampos()
{
    FMovimento.SetCNPJCPF(FEdCNPJCPF->Valor());
    FMovimento.SetCNES(FEdCNES->text().trimmed());
    FMovimento.SetMunicipio_ID(FMunicipio->Codigo());
    FMovimento.SetProtocolo(MVCampos::LetrasEDigitos(FEdProtocolo->text()));
    // An exclusion shows no GRU, so its number is emptied whatever the row held. This happens as
    // soon as the window opens, since MostrarDados() ends in a read of the fields.
    FMovimento.SetNossoNumero(Vinculacao() ? FEdNossoNumero->text().trimmed() : QString());
}

// A provider found with Municipio_ID 123, name "Centro" and UF "SP" shows as "123 - Centro / SP".
// RazaoSocial is shown as it comes, found or not.
void TFrmBase2::MostrarRegistrado(const TMovimentoCadastro::TPrestadorRegistrado &registrado)
{
    FEdRazaoSocial->setText(registrado.RazaoSocial);
    if (registrado.Encontrado)
        FEdMunicipioPrestador->setText(QString::number(registrado.Municipio_ID) + QStringLiteral(" - ")
                                       + registrado.MunicipioNome + QStringLiteral(" / ") + registrado.MunicipioUF);
    else
        FEdMunicipioPrestador->setText(QStringLiteral("?"));
    if (!registrado.Encontrado)
        FEdDtInicioPrestServico->setText(QStringLiteral("?"));
    else
        FEdDtInicioPrestServico->setText(MVFormat::FormatDate(registrado.DtInicioPrestServico));
}

// The lookup works on FMovimento and not on the fields, so they are read first.
void TFrmBase2::AtualizarPrestador()
{
    LerCampos();
    const TMovimentoCadastro::TPrestadorRegistrado registrado =
        TMovimentoCadastro::AplicarPrestadorRegistrado(FMovimento);
    // A provider that was found imposes its municipality on the field; without a match the typed
    // one stays. The comparison avoids rewriting a field that already agrees.
    if (registrado.Encontrado && FMunicipio->Codigo() != registrado.Municipio_ID)
        FMunicipio->SetCodigo(registrado.Municipio_ID);
    MostrarRegistrado(registrado);
}

void TFrmBase2::PesquisarPrestador()
{
    const std::optional<TPrestador> prestador = EscolherPrestador();
    if (!prestador)
        return;
    // Reading the fields must come before the copy, or the old identification on screen would
    // overwrite the chosen one. The three fields are then refilled before AtualizarPrestador(),
    // which reads them once more.
    LerCampos();
    TMovimentoCadastro::CopiarIdentificacao(FMovimento, *prestador);
    FEdCNPJCPF->SetValor(FMovimento.CNPJCPF());
    FEdCNES->setText(FMovimento.CNES().trimmed());
    FMunicipio->SetCodigo(FMovimento.Municipio_ID());
    AtualizarPrestador();
    FEdCNPJCPF->setFocus();
}

// OK does not count on a field having lost the focus, so the identification is read and matched
// again here. There is nothing to refuse: the only date on the page is read-only.
bool TFrmBase2::LerDados()
{
    AtualizarPrestador();
    return true;
}

// The links are checked first, and the rules run only once the links pass, so the user deals with
// one kind of problem at a time. For a linking, the change to the plan page also puts the focus on
// its grid, through the base's currentChanged handler.
bool TFrmBase2::Verificar()
{
    if (!FCadastro.VerificarVinculos(FMovimento, FVinculos)) {
        MVWindows::Aviso(this, FCadastro.Alerts().ToStringMessage().trimmed());
        Paginas()->setCurrentWidget(PaginaVinculos());
        return false;
    }
    return VerificarRegras();
}
