/*
 * Shows the backup reminder with three exclusive choices and carries out the chosen one. The radio
 * buttons themselves hold the choice: Escolha reads them and EscolhaAlterada adapts the day field
 * to them. OK runs Executar, which starts the backup wizard or hands the decision to FConfirma,
 * and the dialog is accepted when that succeeds.
 */
#include "TQBFWFrmBackupConfirma.h"

#include "base/MVWindows.h"
#include "TQBFWFrmBackupFazer.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TQBFWFrmBackupConfirma::TQBFWFrmBackupConfirma(QWidget *parent)
    : TMVfrmDialogWH(parent), FConfirma(FLib)
{
    setWindowTitle(QStringLiteral("Backup Automático"));
    setObjectName(QStringLiteral("QBFWFrmBackupConfirma"));
    // The header takes rich text, so both messages are escaped: a "<" or "&" inside them shows as
    // typed, and the line break and bold added here are the markup.
    SetTextHeader(FConfirma.Mensagem().toHtmlEscaped() + QStringLiteral("<br><b>")
                  + TQBFWBackupConfirma::Nota().toHtmlEscaped() + QStringLiteral("</b>"));
    SetImageHeader(QStringLiteral("backup"));
    SetHeaderHeight(64);

    FRbFazerAgora = new QRadioButton(QStringLiteral("Fazer &agora"), this);
    FRbFazerAgora->setObjectName(QStringLiteral("rbFazerAgora"));
    FRbFazerDepois = new QRadioButton(QStringLiteral("Fazer &depois, perguntar novamente daqui"), this);
    FRbFazerDepois->setObjectName(QStringLiteral("rbFazerDepois"));
    FEdDias = new QLineEdit(this);
    FEdDias->setObjectName(QStringLiteral("edDias"));
    // The validator limits what is typed to a number up to 9999, but the field can still be left
    // empty; Executar then reads it as 0.
    FEdDias->setValidator(new QIntValidator(0, 9999, FEdDias));
    FEdDias->setMaximumWidth(50);
    FEdDias->setAlignment(Qt::AlignRight);
    auto *lblDias = new QLabel(QStringLiteral("dia(s)."), this);
    FRbNaoSolicitar = new QRadioButton(QStringLiteral("&Não desejo mais solicitação automática de Backup"), this);
    FRbNaoSolicitar->setObjectName(QStringLiteral("rbNaoSolicitar"));
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(FRbFazerAgora);
    grupo->addButton(FRbFazerDepois);
    grupo->addButton(FRbNaoSolicitar);

    auto *depois = new QHBoxLayout;
    depois->addWidget(FRbFazerDepois);
    depois->addWidget(FEdDias);
    depois->addWidget(lblDias);
    depois->addStretch(1);
    ClientLayout()->addWidget(FRbFazerAgora);
    ClientLayout()->addLayout(depois);
    ClientLayout()->addWidget(FRbNaoSolicitar);
    ClientLayout()->addStretch(1);

    // The button is checked before the signal is connected, so EscolhaAlterada is called by hand
    // to give the day field its first state.
    FRbFazerAgora->setChecked(true);
    EscolhaAlterada();
    connect(grupo, &QButtonGroup::buttonToggled, this, [this](QAbstractButton *, bool ligado) {
        // Changing the choice toggles two buttons, the old one off and the new one on. Reacting to
        // the one switched on runs the update once for the change.
        if (ligado)
            EscolhaAlterada();
    });

    // Executar may fail or be called off by the user, so OK must not lead straight to accept.
    disconnect(BtnOK(), &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnOK(), &QPushButton::clicked, this, [this] {
        if (Executar())
            accept();
    });
    setTabOrder(FRbFazerAgora, FRbFazerDepois);
    setTabOrder(FRbFazerDepois, FEdDias);
    setTabOrder(FEdDias, FRbNaoSolicitar);
    setTabOrder(FRbNaoSolicitar, BtnOK());
    setTabOrder(BtnOK(), BtnCancelar());
    FRbFazerAgora->setFocus();
    resize(500, 250);
}

int TQBFWFrmBackupConfirma::MostrarBackupConfirma(QWidget *parent)
{
    return MVWindows::ExecModal(new TQBFWFrmBackupConfirma(parent));
}

TQBFWBackupConfirma::TEscolha TQBFWFrmBackupConfirma::Escolha() const
{
    if (FRbFazerDepois->isChecked())
        return TQBFWBackupConfirma::TEscolha::FazerDepois;
    if (FRbNaoSolicitar->isChecked())
        return TQBFWBackupConfirma::TEscolha::NaoSolicitarMais;
    // Also the answer if no button were checked.
    return TQBFWBackupConfirma::TEscolha::FazerAgora;
}

void TQBFWFrmBackupConfirma::EscolhaAlterada()
{
    const bool depois = FRbFazerDepois->isChecked();
    FEdDias->setEnabled(depois);
    // The suggestion is put in again whenever "depois" is chosen, so a number typed earlier is
    // lost on switching away and back. It is selected so that typing replaces it.
    FEdDias->setText(depois ? QString::number(FConfirma.DiasSugeridos()) : QString());
    if (depois)
        FEdDias->selectAll();
}

bool TQBFWFrmBackupConfirma::Executar()
{
    switch (Escolha()) {
    case TQBFWBackupConfirma::TEscolha::FazerAgora:
        // The wizard returns 1 for a backup made and 2 otherwise. With 2 the reminder stays open
        // for another choice and BackupFeito is not called. Passing false leaves out the window
        // that shows the result.
        if (TQBFWFrmBackupFazer::MostrarGerarBackup(this, false) != 1)
            return false;
        FConfirma.BackupFeito();
        return true;
    case TQBFWBackupConfirma::TEscolha::FazerDepois: {
        // toInt gives 0 for an empty field, and FazerDepois decides whether the number is
        // acceptable. A refusal is shown and the focus returns to the field.
        const TQBFWOutcome feito = FConfirma.FazerDepois(FEdDias->text().trimmed().toInt());
        if (!feito.Ok) {
            MVWindows::Aviso(this, feito.Message, feito.Title);
            FEdDias->setFocus();
        }
        return feito.Ok;
    }
    case TQBFWBackupConfirma::TEscolha::NaoSolicitarMais:
        // Answering no returns to the reminder with the automatic request still in force.
        if (!MVWindows::Pergunta(this, TQBFWBackupConfirma::PerguntaCancelar(),
                                 TQBFWBackupConfirma::PerguntaCancelarTitulo()))
            return false;
        FConfirma.CancelarAutomatico();
        return true;
    }
    return false;
}
