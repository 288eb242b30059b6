/*
 * Ties a municipality code to the name and state read from TMunicipioDAL. Typing, leaving the
 * field, the look-up and SetCodigo all end in Atualizar, which refreshes the two read-only edits
 * and emits Alterado when the code differs from the last one seen. The look-up itself can be
 * replaced for all instances through SetPesquisa.
 */
#include "TMVEditMunicipio.h"

#include "MVIcons.h"
#include "TMVEditDigitos.h"

#include <EMVException.h>
#include <TMunicipioDAL.h>
#include <pesquisa/TPesquisa.h>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>

namespace {

TMVEditMunicipio::TFuncaoPesquisa &PesquisaInstalada()
{
    // One function shared by all the fields; while it is empty, Pesquisar uses TPesquisa.
    static TMVEditMunicipio::TFuncaoPesquisa pesquisa;
    return pesquisa;
}

} // namespace

TMVEditMunicipio::TMVEditMunicipio(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FEdCodigo = new TMVEditDigitos(7, this);
    FEdCodigo->setObjectName(QStringLiteral("edMunicipio"));
    FEdCodigo->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 16);
    FBtnPesquisar = new QToolButton(this);
    FBtnPesquisar->setObjectName(QStringLiteral("btnPesquisarMunicipio"));
    FBtnPesquisar->setIcon(MVIcons::Icon(QStringLiteral("pesquisar")));
    FBtnPesquisar->setToolTip(QStringLiteral("Pesquisar Município (F3)"));
    FBtnPesquisar->setFocusPolicy(Qt::NoFocus);
    FEdNome = new QLineEdit(QStringLiteral("?"), this);
    FEdNome->setObjectName(QStringLiteral("edNomeMunicipio"));
    FEdNome->setReadOnly(true);
    // Tab and clicks pass over the name and state, as they only show a result.
    FEdNome->setFocusPolicy(Qt::NoFocus);
    FEdUF = new QLineEdit(QStringLiteral("?"), this);
    FEdUF->setObjectName(QStringLiteral("edUFMunicipio"));
    FEdUF->setReadOnly(true);
    FEdUF->setFocusPolicy(Qt::NoFocus);
    FEdUF->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("MMMM")) + 12);
    layout->addWidget(FEdCodigo);
    layout->addWidget(FBtnPesquisar);
    layout->addWidget(FEdNome, 1);
    layout->addWidget(FEdUF);
    setFocusProxy(FEdCodigo);

    // WidgetShortcut limits F3 to the moment the code itself has the focus, so several of these
    // fields can share a window without competing for the key.
    auto *atalho = new QShortcut(QKeySequence(Qt::Key_F3), FEdCodigo, nullptr, nullptr, Qt::WidgetShortcut);
    connect(atalho, &QShortcut::activated, this, &TMVEditMunicipio::Pesquisar);
    connect(FBtnPesquisar, &QToolButton::clicked, this, &TMVEditMunicipio::Pesquisar);
    connect(FEdCodigo, &TMVEditDigitos::Saiu, this, &TMVEditMunicipio::Atualizar);
    // A whole code shows its municipality at once, before the field is left.
    connect(FEdCodigo, &QLineEdit::textEdited, this, [this](const QString &texto) {
        // Seven is also the most the field accepts. textEdited is not emitted by setText, so
        // SetValor does not start a look-up here.
        if (TMVEditDigitos::Digitos(texto).size() == 7)
            Atualizar();
    });
}

void TMVEditMunicipio::SetPesquisa(TFuncaoPesquisa pesquisa)
{
    PesquisaInstalada() = std::move(pesquisa);
}

int TMVEditMunicipio::Codigo() const
{
    // An empty text converts to 0, and seven digits always fit an int.
    return FEdCodigo->Valor().toInt();
}

void TMVEditMunicipio::SetCodigo(int codigo)
{
    // Zero means no code and is shown as an empty field, the reverse of what Codigo does.
    FEdCodigo->SetValor(codigo == 0 ? QString() : QString::number(codigo));
    // setText does not emit Saiu, so the name and state have to be refreshed explicitly.
    Atualizar();
}

QString TMVEditMunicipio::Nome() const
{
    return FEdNome->text();
}

QString TMVEditMunicipio::UF() const
{
    return FEdUF->text();
}

void TMVEditMunicipio::Pesquisar()
{
    // Either look-up returns the code as text; an empty one leaves the field as it was.
    const QString codigo = PesquisaInstalada() ? PesquisaInstalada()(this) : TPesquisa::Pesquisa_Municipio(this);
    if (codigo.isEmpty())
        return;
    SetCodigo(codigo.toInt());
    FEdCodigo->setFocus();
}

void TMVEditMunicipio::Atualizar()
{
    // If the read throws, this default value is what gets shown.
    TMunicipioParametro municipio;
    try {
        municipio = TMunicipioDAL().GetMunicipio(Codigo());
    } catch (const EMVException &) {
        // A file that cannot be read shows the unknown municipality.
    }
    FEdNome->setText(municipio.nome);
    FEdUF->setText(municipio.uf);
    // Leaving the field after typing the seventh digit runs this twice for one code, and only the
    // first run emits. FUltimo starts at -1, which Codigo cannot return, so the first run emits
    // even for an empty field.
    if (Codigo() != FUltimo) {
        // Stored before the signal, so a slot that sets the same code again does not set it off
        // once more.
        FUltimo = Codigo();
        emit Alterado();
    }
}
