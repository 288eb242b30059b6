/*
 * Builds one dialog for three different steps by creating only the input widgets the chosen step
 * needs. The pointers of the others stay null, and the getters answer with an empty or false value
 * for them. The getters read the live widgets, so a caller has to use them while the dialog object
 * still exists.
 */
#include "TfrmRemessaPasso.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Envio gets date and protocol, Processamento date and check box, Recusa the reason alone. The
// widgets have the dialog as parent, so Qt deletes them with it.
TfrmRemessaPasso::TfrmRemessaPasso(TPasso passo, const QString &descricao, QWidget *parent) : TMVfrmForm(parent)
{
    // The reason is typed or pasted over several lines: Enter stays in it.
    SetKeyEnter(passo != TPasso::Recusa);
    setWindowTitle(passo == TPasso::Envio           ? QStringLiteral("Marcar Remessa como Enviada")
                   : passo == TPasso::Processamento ? QStringLiteral("Marcar Remessa como Processada")
                                                    : QStringLiteral("Recusar Movimento"));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(descricao, this);
    titulo->setWordWrap(true);
    layout->addWidget(titulo);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    if (passo != TPasso::Recusa) {
        FData = new QDateEdit(QDate::currentDate(), this);
        FData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        FData->setCalendarPopup(true);
        form->addRow(passo == TPasso::Envio ? QStringLiteral("Data do envio:") : QStringLiteral("Data do processamento:"),
                     FData);
    }
    if (passo == TPasso::Envio) {
        FProtocolo = new QLineEdit(this);
        // Typed or pasted text stops at 30 characters.
        FProtocolo->setMaxLength(30);
        FProtocolo->setPlaceholderText(QStringLiteral("número dado pelo PTA"));
        form->addRow(QStringLiteral("Protocolo:"), FProtocolo);
    }
    if (passo == TPasso::Processamento) {
        FAceitarTodos = new QCheckBox(QStringLiteral("Todos os movimentos foram aceitos pela ANS"), this);
        // Ticked at first, so a filing with refusals needs the user to untick it.
        FAceitarTodos->setChecked(true);
        form->addRow(FAceitarTodos);
    }
    if (passo == TPasso::Recusa) {
        FMotivo = new QPlainTextEdit(this);
        FMotivo->setPlaceholderText(QStringLiteral("Digite ou cole o motivo informado pela ANS"));
        form->addRow(QStringLiteral("Motivo da recusa:"), FMotivo);
    }
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(botoes);
    // The several lines of the reason need more height than the single-line fields.
    resize(460, passo == TPasso::Recusa ? 260 : 170);
}

// An invalid date means that the step has no date field, as in Recusa.
QDate TfrmRemessaPasso::Data() const
{
    return FData ? FData->date() : QDate();
}

QString TfrmRemessaPasso::Protocolo() const
{
    return FProtocolo ? FProtocolo->text() : QString();
}

// False has two causes: the box is unticked, or the step has none.
bool TfrmRemessaPasso::AceitarTodos() const
{
    return FAceitarTodos && FAceitarTodos->isChecked();
}

// Line breaks typed in the reason are kept in the result.
QString TfrmRemessaPasso::Motivo() const
{
    return FMotivo ? FMotivo->toPlainText() : QString();
}
