/*
 * Lays out a row of read-only text fields, then a button for the action passed in and a clickable
 * logo. The constructor has AddField build each field and append it to the row, so the order of
 * those calls is the order on screen. SetValues is the one place that writes the values, and Clear
 * goes through it. The getters read the texts back from the fields, which hold the bar's only copy
 * of them. Clicks on the logo arrive in eventFilter and leave as the LogoClicked signal.
 */
#include "TLumoInfoBar.h"

#include <base/MVIcons.h>

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

TLumoInfoBar::TLumoInfoBar(QAction *selecionarOperadora, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("barInformacao"));
    // Must exist before the first AddField call, which fetches it again through layout() to append
    // its group.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(6);

    FRegistro = AddField(QStringLiteral("Registro ANS:"), QStringLiteral("00000-00"));
    // The only call with a hint: AddField lets this field stretch and fixes the width of the
    // others.
    FNome = AddField(QString(), QStringLiteral("OPERADORA DE SAÚDE"), QStringLiteral("Nome Operadora"));
    FCnpj = AddField(QStringLiteral("CNPJ:"), QStringLiteral("00.000.000/0000-000"));
    FCompetencia = AddField(QStringLiteral("Competência:"), QStringLiteral("0000/000"));
    FLote = AddField(QStringLiteral("Lote:"), QStringLiteral("0000"));

    auto *select = new QToolButton(this);
    // The default action gives the button its icon, tool tip and enabled state, and a click
    // triggers it, so no connection is needed.
    select->setDefaultAction(selecionarOperadora);
    select->setToolButtonStyle(Qt::ToolButtonIconOnly);
    select->setAutoRaise(true);
    select->setIconSize(QSize(24, 24));
    layout->addWidget(select, 0, Qt::AlignVCenter);
    layout->addSpacing(12);

    FLogo = new QLabel(this);
    FLogo->setObjectName(QStringLiteral("imgLogo"));
    FLogo->setPixmap(MVIcons::Pixmap(QStringLiteral("logo"), 64));
    FLogo->setFixedSize(64, 64);
    FLogo->setToolTip(QStringLiteral("MERIDOV"));
    FLogo->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so its mouse events are watched from here.
    FLogo->installEventFilter(this);
    layout->addWidget(FLogo);
}

// sample: the widest text the field usually holds, which sets its width.
QLineEdit *TLumoInfoBar::AddField(const QString &label, const QString &sample, const QString &hint)
{
    auto *group = new QFrame(this);
    group->setFrameShape(QFrame::StyledPanel);
    group->setSizePolicy(hint.isEmpty() ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(group);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(4);
    if (!label.isEmpty()) {
        auto *caption = new QLabel(label, group);
        layout->addWidget(caption);
    }
    auto *field = new QLineEdit(group);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setFrame(false);
    field->setToolTip(hint);
    QFont bold = field->font();
    bold.setBold(true);
    field->setFont(bold);
    // Measured with the bold font set above; the regular one would give too small a width. The 8
    // pixels are spare room.
    const int width = QFontMetrics(bold).horizontalAdvance(sample) + 8;
    if (hint.isEmpty())
        field->setFixedWidth(width);
    else
        field->setMinimumWidth(width);
    layout->addWidget(field, 1);
    // The cast holds because the constructor installs a QHBoxLayout; the stretch and alignment
    // arguments do not exist in QLayout::addWidget.
    static_cast<QHBoxLayout *>(this->layout())->addWidget(group, hint.isEmpty() ? 0 : 1, Qt::AlignVCenter);
    return field;
}

void TLumoInfoBar::SetValues(const QString &registroAns, const QString &nome, const QString &cnpj,
                             const QString &competencia, const QString &lote)
{
    FRegistro->setText(registroAns);
    FNome->setText(nome);
    // setText leaves the cursor at the end, which would scroll a long name to its tail; position 0
    // shows its beginning.
    FNome->setCursorPosition(0);
    FCnpj->setText(cnpj);
    FCompetencia->setText(competencia);
    FLote->setText(lote);
}

void TLumoInfoBar::Clear()
{
    SetValues(QString(), QString(), QString(), QString(), QString());
}

QString TLumoInfoBar::RegistroAns() const { return FRegistro->text(); }
QString TLumoInfoBar::Nome() const { return FNome->text(); }
QString TLumoInfoBar::Cnpj() const { return FCnpj->text(); }
QString TLumoInfoBar::Competencia() const { return FCompetencia->text(); }
QString TLumoInfoBar::Lote() const { return FLote->text(); }

bool TLumoInfoBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FLogo && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        emit LogoClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
