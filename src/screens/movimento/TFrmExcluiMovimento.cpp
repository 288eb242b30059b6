#include "TFrmExcluiMovimento.h"

#include "base/MVWindows.h"

#include <EMVException.h>
#include <MVEnvironment.h>
#include <TMVApplication.h>
#include <movimento/TExcluiMovimentoCompetencia.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int TipoRole = Qt::UserRole + 1;
} // namespace

TFrmExcluiMovimento::TFrmExcluiMovimento(QWidget *parent)
    : TMVfrmDialogWH(parent)
{
    setWindowTitle(QStringLiteral("Excluir Movimento"));
    SetTextHeader(QStringLiteral("Esta opção irá excluir todo o Movimento da Competência corrente.<br><br>"));
    SetTextHeader(QStringLiteral("<B>É aconselhável que você faça um backup antes de realizar este processo.</B>"));
    SetImageHeader(QStringLiteral("excluir-movimento"));
    SetHeaderHeight(84);

    auto *rotulo = new QLabel(QStringLiteral("&Marque os Movimentos que deseja excluir"), this);
    FLstTipos = new QListWidget(this);
    FLstTipos->setObjectName(QStringLiteral("lstTipos"));
    rotulo->setBuddy(FLstTipos);
    ClientLayout()->addWidget(rotulo);
    ClientLayout()->addWidget(FLstTipos, 1);

    auto *todos = new QListWidgetItem(QStringLiteral("(Todos)"), FLstTipos);
    todos->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    todos->setCheckState(Qt::Checked);
    for (const TExcluiMovimentoCompetencia::TTipo &tipo : TExcluiMovimentoCompetencia::TiposMovimento()) {
        auto *item = new QListWidgetItem(tipo.Descricao, FLstTipos);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setData(TipoRole, tipo.TipoMovimento_ID);
    }
    FLstTipos->setCurrentRow(0);
    // The height leaves one spare row and 8 pixels: with four kinds there are 5 items, and at 18
    // pixels a row that makes 18 * 6 + 8 = 116.
    FLstTipos->setFixedHeight(FLstTipos->sizeHintForRow(0) * (FLstTipos->count() + 1) + 8);

    BtnOK()->setText(QStringLiteral("&Excluir"));
    // The direct link from OK to accept() is cut, otherwise the window would close before
    // Confirmar() had decided.
    disconnect(BtnOK(), &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnOK(), &QPushButton::clicked, this, [this] {
        if (Confirmar())
            accept();
    });
    // Connected only after the list is filled, because setting the ticks above would already emit
    // itemChanged.
    connect(FLstTipos, &QListWidget::itemChanged, this, &TFrmExcluiMovimento::ItemAlterado);
    setMinimumWidth(600);
    FLstTipos->setFocus();
}

QListWidgetItem *TFrmExcluiMovimento::ItemTodos() const
{
    return FLstTipos->item(0);
}

// Gives nullptr when no row carries that letter, so the caller has to check.
QListWidgetItem *TFrmExcluiMovimento::ItemTipo(const QString &TipoMovimento_ID) const
{
    for (int row = 1; row < FLstTipos->count(); ++row) {
        if (FLstTipos->item(row)->data(TipoRole).toString() == TipoMovimento_ID)
            return FLstTipos->item(row);
    }
    return nullptr;
}

QStringList TFrmExcluiMovimento::TiposMarcados() const
{
    QStringList tipos;
    for (int row = 1; row < FLstTipos->count(); ++row) {
        if (FLstTipos->item(row)->checkState() == Qt::Checked)
            tipos.append(FLstTipos->item(row)->data(TipoRole).toString());
    }
    return tipos;
}

void TFrmExcluiMovimento::ItemAlterado(QListWidgetItem *item)
{
    if (FAtualizando)
        return;
    FAtualizando = true;
    if (item == ItemTodos()) {
        for (int row = 1; row < FLstTipos->count(); ++row)
            FLstTipos->item(row)->setCheckState(item->checkState());
    } else {
        const qsizetype marcados = TiposMarcados().size();
        if (marcados == 0)
            ItemTodos()->setCheckState(Qt::Unchecked);
        else if (marcados == FLstTipos->count() - 1)
            ItemTodos()->setCheckState(Qt::Checked);
    }
    FAtualizando = false;
}

bool TFrmExcluiMovimento::Confirmar()
{
    const QStringList tipos = TiposMarcados();
    if (tipos.isEmpty()) {
        MVWindows::Aviso(this, QStringLiteral("Ao menos uma das opções deve ser marcada."),
                         QStringLiteral("Marque uma opção"));
        return false;
    }
    const TMVApplication &app = TMVApplication::GetInstance();
    const QString competencia = app.GetVarText(QStringLiteral("Competencia"));
    if (!MVWindows::Pergunta(this, TExcluiMovimentoCompetencia::Confirmacao(competencia), QStringLiteral("Atenção"),
                             QMessageBox::No)) {
        // A refusal closes the window here. The false returned afterwards only keeps the OK
        // handler from calling accept() as well.
        reject();
        return false;
    }
    try {
        TExcluiMovimentoCompetencia::Excluir(app.GetVarText(QStringLiteral("OperadoraCompetencia_ID")).toInt(),
                                             tipos);
    } catch (const EMVException &e) {
        // Nothing was deleted (one transaction): the window stays for another try.
        MVWindows::MessageBox(this, QStringLiteral("Não foi possível excluir os movimentos.") + MVEnvironment::NewLine()
                                        + e.message(),
                              QStringLiteral("Erro"), QMessageBox::Critical);
        return false;
    }
    return true;
}
