/*
 * Carries a movement from loading to storage for the editors derived from it. The constructor
 * loads the row and its links and creates the tabs; the subclass then adds its fields and calls
 * Iniciar() to fill them. OK runs Confirmar(), which reads the fields, checks the movement and
 * stores it, stopping at the first step that fails. The two lookup functions are shared by the
 * whole program, not held by each editor.
 */
#include "TFrmMovimentoEditor.h"

#include "TFrameVinculoPlanos.h"
#include "base/MVWindows.h"
#include "base/TMVDateEdit.h"

#include <EMVException.h>
#include <EMVRegistroAlterado.h>
#include <MVEnvironment.h>
#include <TMVApplication.h>
#include <lib/TLUMOLib.h>
#include <pesquisa/TPesquisa.h>
#include <prestador/TPrestadorDAL.h>


#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The static is created empty on first use, and the reference returned lets SetPesquisaPrestador()
// replace it.
TFrmMovimentoEditor::TPesquisa &PesquisaPrestadorInstalada()
{
    static TFrmMovimentoEditor::TPesquisa pesquisa;
    return pesquisa;
}

TFrmMovimentoEditor::TPesquisa &PesquisaMunicipioInstalada()
{
    static TFrmMovimentoEditor::TPesquisa pesquisa;
    return pesquisa;
}

} // namespace

void TFrmMovimentoEditor::SetPesquisaPrestador(TPesquisa pesquisa)
{
    PesquisaPrestadorInstalada() = std::move(pesquisa);
}

void TFrmMovimentoEditor::SetPesquisaMunicipio(TPesquisa pesquisa)
{
    PesquisaMunicipioInstalada() = std::move(pesquisa);
}

TFrmMovimentoEditor::TPesquisa TFrmMovimentoEditor::PesquisaPrestador()
{
    if (PesquisaPrestadorInstalada())
        return PesquisaPrestadorInstalada();
    // An empty function counts as none installed, so setting one brings this default back. The
    // leading "::" is needed because TPesquisa alone names the alias inside this class.
    return &::TPesquisa::Pesquisa_Prestador;
}

TFrmMovimentoEditor::TPesquisa TFrmMovimentoEditor::PesquisaMunicipio()
{
    if (PesquisaMunicipioInstalada())
        return PesquisaMunicipioInstalada();
    return &::TPesquisa::Pesquisa_Municipio;
}

TFrmMovimentoEditor::TFrmMovimentoEditor(TTipoMovimento tipo, bool novo, int Movimento_ID, QWidget *parent)
    : TMVfrmDialog(parent), FTipo(tipo), FNovo(novo)
{
    FMovimento = novo ? TMovimentoCadastro::NovoMovimento(tipo) : TMovimentoCadastro::CarregarMovimento(Movimento_ID);
    // The copy has to be taken before the fields are shown, because the subclass may write to
    // FMovimento from then on.
    FLido = FMovimento;
    FVinculos.CarregarVinculos(novo ? 0 : FMovimento.Movimento_ID());

    FPaginas = new QTabWidget(this);
    FPaginas->setObjectName(QStringLiteral("pgcMovimento"));
    FPaginaVinculos = new TFrameVinculoPlanos(&FVinculos, FPaginas);
    ClientLayout()->addWidget(FPaginas, 1);
    // On the plan page the keys work the plans at once.
    connect(FPaginas, &QTabWidget::currentChanged, this, [this] {
        if (FPaginas->currentWidget() == FPaginaVinculos)
            FPaginaVinculos->Grade()->setFocus();
    });

    disconnect(BtnOK(), &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnOK(), &QPushButton::clicked, this, [this] {
        if (Confirmar())
            accept();
    });
}

TFrmMovimentoEditor::~TFrmMovimentoEditor()
{
    // The pages go while the movement and its links still exist: their
    // fields lose the focus, and their grid shows the links, as they go.
    disconnect(FPaginas, nullptr, this, nullptr);
    // Left to the QWidget destructor, the pages would go only after FMovimento and FVinculos. The
    // disconnect comes first because removing pages can emit currentChanged, whose handler uses
    // FPaginaVinculos.
    delete FPaginas;
}

// To be called at the end of the subclass constructor: MostrarDados() is pure virtual here and
// needs the fields to exist.
void TFrmMovimentoEditor::Iniciar()
{
    MostrarDados();
}

void TFrmMovimentoEditor::showEvent(QShowEvent *event)
{
    TMVfrmDialog::showEvent(event);
    // A window hidden and shown again gets this event again; only the first one may move the
    // focus.
    if (FIniciado)
        return;
    FIniciado = true;
    if (QWidget *campo = PrimeiroCampo())
        campo->setFocus();
}

void TFrmMovimentoEditor::ShowAlertas(const TMVAlertList &alertas)
{
    MVWindows::AlertBox(&alertas, TMVApplication::GetInstance().GetVarText(QStringLiteral("nome_operadora")));
}

bool TFrmMovimentoEditor::VerificarRegras()
{
    if (FCadastro.VerificarRegras(FMovimento))
        return true;
    ShowAlertas(FCadastro.Alerts());
    return false;
}

bool TFrmMovimentoEditor::DataValida(TMVDateEdit *campo, const QString &rotulo)
{
    if (campo->Valida())
        return true;
    MVWindows::Aviso(this, QStringLiteral("A data informada em \"") + rotulo + QStringLiteral("\" não é válida: ")
                               + campo->Texto());
    // The page is changed before the focus is set, since a field on a hidden page cannot take it.
    FPaginas->setCurrentIndex(0);
    campo->Edit()->setFocus();
    return false;
}

std::optional<TPrestador> TFrmMovimentoEditor::EscolherPrestador()
{
    const QString chave = PesquisaPrestador()(this).trimmed();
    if (chave.isEmpty())
        return std::nullopt;
    return TPrestadorDAL().Find(chave.toInt());
}

bool TFrmMovimentoEditor::Confirmar()
{
    // The order is fixed: Verificar() and Gravar() work on FMovimento, which is current only after
    // LerDados().
    if (!LerDados() || !Verificar())
        return false;
    return Gravar();
}

bool TFrmMovimentoEditor::Gravar()
{
    try {
        // A new movement has no earlier row to compare with, so nullptr is passed; a stored one
        // passes FLido.
        FCadastro.Gravar(FMovimento, FNovo ? nullptr : &FLido, FVinculos);
    } catch (const EMVRegistroAlterado &e) {
        // The typed values stay on screen: the user may note them before
        // reopening the movement.
        MVWindows::Aviso(this, e.message());
        return false;
    } catch (const EMVException &e) {
        MVWindows::MessageBox(this, QStringLiteral("Erro salvar os Dados+") + MVEnvironment::NewLine() + e.message(),
                              QStringLiteral("Erro"), QMessageBox::Critical);
        return false;
    }
    // Reached only after a successful save, so a refused one keeps the old row for the next
    // comparison.
    FLido = FMovimento;
    return true;
}
