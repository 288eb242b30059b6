/*
 * Keeps a typed or looked-up municipality code and its displayed name in step. Typing, SetCodigo()
 * and the lookup all lead to MostrarNome(), which asks TMunicipioDAL for the current code; the
 * edit's text is the only place the code is kept. CodigoAlterado is emitted for typing and the
 * lookup but not for SetCodigo(), so a form can load a record without triggering its own change
 * handler.
 */
#include "TMVMunicipioCampo.h"

#include "MVCampos.h"
#include "MVWindows.h"

#include <TMunicipioDAL.h>

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TMVMunicipioCampo::TMVMunicipioCampo(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    FEdit = new QLineEdit(this);
    MVCampos::SomenteDigitos(FEdit, 7);
    FEdit->setFixedWidth(FEdit->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 16);
    FEdit->installEventFilter(this);
    FBotao = MVCampos::BotaoPesquisa(this, QStringLiteral("Pesquisar Município"), FEdit);
    FLblNome = new QLabel(QStringLiteral("? / ?"), this);
    FLblNome->setObjectName(QStringLiteral("lblMunicipioNome"));
    FLblNome->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FLblNome->setMinimumWidth(FLblNome->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 10);
    layout->addWidget(FEdit);
    layout->addWidget(FBotao);
    layout->addSpacing(6);
    layout->addWidget(FLblNome, 1);
    setFocusProxy(FEdit);

    connect(FBotao, &QToolButton::clicked, this, &TMVMunicipioCampo::Pesquisar);
    // textEdited, unlike textChanged, stays silent on setText(), so SetCodigo() raises no signal.
    connect(FEdit, &QLineEdit::textEdited, this, [this] {
        MostrarNome();
        emit CodigoAlterado(Codigo());
    });
}

// toInt() gives 0 for an empty or unreadable text, the same value that SetCodigo() shows as an
// empty field.
int TMVMunicipioCampo::Codigo() const
{
    return FEdit->text().trimmed().toInt();
}

void TMVMunicipioCampo::SetCodigo(int codigo)
{
    FEdit->setText(codigo == 0 ? QString() : QString::number(codigo));
    MostrarNome();
}

void TMVMunicipioCampo::Limpar()
{
    SetCodigo(0);
}

void TMVMunicipioCampo::SetReadOnly(bool readOnly)
{
    FEdit->setReadOnly(readOnly);
    FEdit->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
    FBotao->setEnabled(!readOnly);
}

QString TMVMunicipioCampo::NomeUF() const
{
    return FLblNome->text();
}

void TMVMunicipioCampo::MostrarNome()
{
    const TMunicipioParametro municipio = TMunicipioDAL().GetMunicipio(Codigo());
    FLblNome->setText(municipio.nome + QStringLiteral(" / ") + municipio.uf);
}

void TMVMunicipioCampo::Pesquisar()
{
    if (FEdit->isReadOnly())
        return;
    if (!FPesquisa) {
        MVWindows::MessageBox(this, QStringLiteral("A pesquisa de municípios ainda não está disponível nesta versão."),
                              QStringLiteral("Atenção"), QMessageBox::Information);
        return;
    }
    const QString chave = FPesquisa(window());
    if (chave.trimmed().isEmpty())
        return;
    // SetCodigo() is silent, so both signals are emitted by hand, once the name and the focus are
    // up to date.
    SetCodigo(chave.trimmed().toInt());
    FEdit->setFocus();
    emit CodigoAlterado(Codigo());
    emit Pesquisado(Codigo());
}

bool TMVMunicipioCampo::eventFilter(QObject *watched, QEvent *event)
{
    // A popup such as the field's context menu takes the focus only for a while and does not count
    // as leaving; switching to another window does.
    if (watched == FEdit && event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        emit Saiu();
    return QWidget::eventFilter(watched, event);
}
