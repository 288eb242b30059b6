/*
 * Shows the conflicting rows of a CNES update in a grid and returns what the user decides.
 * Perguntar builds the window on the stack and runs it modally; the two buttons go through
 * Decidir, which stores the decision and accepts. Any other way of closing counts as a cancel.
 */
#include "TfrmCNESImportarView.h"

#include "base/MVIcons.h"
#include "base/MVWindows.h"

#include <MVString.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The values are grid column indexes and ColCount is their number, so a new column goes before
// ColCount. The header labels in the constructor must follow the same order.
enum TColuna { ColTipo, ColCNES, ColRazaoSocial, ColCNPJ, ColCount };

// Picks the mask by length alone: 14 characters are shown as a CNPJ, 11 as a CPF. Any other
// length, such as 8 or an empty text, comes back merely trimmed.
QString CNPJFormatado(const QString &cnpj)
{
    const QString digitos = cnpj.trimmed();
    if (digitos.size() == 14)
        return MVString::FormatMask(digitos, TFormatMask::fmCNPJ);
    if (digitos.size() == 11)
        return MVString::FormatMask(digitos, TFormatMask::fmCPF);
    return digitos;
}

} // namespace

TfrmCNESImportarView::TfrmCNESImportarView(const QList<TCNESLinhaConflito> &linhas, QWidget *parent)
    : TMVfrmForm(parent)
{
    setObjectName(QStringLiteral("frmCNESImportarView"));
    setWindowTitle(Caption());
    SetKeyEnter(false);

    auto *root = new QVBoxLayout(this);
    auto *cabecalho = new QHBoxLayout;
    auto *icone = new QLabel(this);
    icone->setPixmap(MVIcons::Pixmap(QStringLiteral("aviso"), 32));
    auto *textos = new QLabel(this);
    textos->setObjectName(QStringLiteral("lblTexto"));
    textos->setWordWrap(true);
    textos->setText(QStringLiteral("Os dados a baixo foram inseridos manualmente no sistema e o arquivo de "
                                   "atualização possui lançamentos com o mesmo número de CNES. ")
                    + QStringLiteral("\n\n")
                    + QStringLiteral("Deseja manter esses dados ou substitui-los pelo arquivo de atualização? "));
    cabecalho->addWidget(icone, 0, Qt::AlignTop);
    cabecalho->addWidget(textos, 1);
    root->addLayout(cabecalho);

    // One row for each line received, in the order of the list; an empty list gives a grid with
    // headers only.
    FGrid = new QTableWidget(static_cast<int>(linhas.size()), ColCount, this);
    FGrid->setObjectName(QStringLiteral("grdConflitos"));
    FGrid->setHorizontalHeaderLabels(
        {QStringLiteral("Tipo"), QStringLiteral("CNES"), QStringLiteral("Razão Social"), QStringLiteral("CNPJ")});
    FGrid->verticalHeader()->hide();
    FGrid->verticalHeader()->setDefaultSectionSize(20);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setColumnWidth(ColTipo, 190);
    FGrid->setColumnWidth(ColCNES, 80);
    FGrid->setColumnWidth(ColRazaoSocial, 300);
    // The CNPJ column takes the remaining width, which is why it gets none of its own above.
    FGrid->horizontalHeader()->setStretchLastSection(true);
    const QIcon manual = MVIcons::Icon(QStringLiteral("usuario"));
    const QIcon arquivo = MVIcons::Icon(QStringLiteral("abrir"));
    for (int row = 0; row < linhas.size(); ++row) {
        const TCNESLinhaConflito &linha = linhas.at(row);
        // Only TipoBanco marks a row of the register; every other type is shown as coming from the
        // file.
        const bool doBanco = linha.Tipo == QLatin1String(TCNESLinhaConflito::TipoBanco);
        // The grid takes ownership of the items, so they are not deleted here.
        FGrid->setItem(row, ColTipo, new QTableWidgetItem(doBanco ? manual : arquivo,
                                                         doBanco ? QStringLiteral("Digitado")
                                                                 : QStringLiteral("Arquivo de atualização")));
        FGrid->setItem(row, ColCNES, new QTableWidgetItem(linha.Registro.CNES));
        FGrid->setItem(row, ColRazaoSocial, new QTableWidgetItem(linha.Registro.RazaoSocial));
        FGrid->setItem(row, ColCNPJ, new QTableWidgetItem(CNPJFormatado(linha.Registro.CNPJ)));
    }
    root->addWidget(FGrid, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    FBtnSubstituir = new QPushButton(QStringLiteral("&Substituir"), this);
    FBtnSubstituir->setObjectName(QStringLiteral("btnSubstituir"));
    FBtnManter = new QPushButton(QStringLiteral("&Manter"), this);
    FBtnManter->setObjectName(QStringLiteral("btnManter"));
    // The default button is the choice that keeps what the user typed.
    FBtnManter->setDefault(true);
    botoes->addWidget(FBtnSubstituir);
    botoes->addWidget(FBtnManter);
    root->addLayout(botoes);

    connect(FBtnSubstituir, &QPushButton::clicked, this, [this] { Decidir(TCNESDecisaoConflito::Substituir); });
    connect(FBtnManter, &QPushButton::clicked, this, [this] { Decidir(TCNESDecisaoConflito::Manter); });
    resize(720, 420);
}

void TfrmCNESImportarView::Decidir(TCNESDecisaoConflito decisao)
{
    // Stored before accept(), since Perguntar reads it as soon as the modal run ends.
    FDecisao = decisao;
    accept();
}

TCNESDecisaoConflito TfrmCNESImportarView::Perguntar(QWidget *parent, const QList<TCNESLinhaConflito> &linhas)
{
    TfrmCNESImportarView janela(linhas, parent);
    // The window is a local variable, so it must not delete itself on closing.
    janela.SetFreeOnExit(false);
    // The result is tested before the decision is read, so closing the window by other means
    // cancels the update.
    if (MVWindows::ExecModal(&janela) != MVWindows::mrOK)
        return TCNESDecisaoConflito::Cancelar;
    return janela.Decisao();
}
