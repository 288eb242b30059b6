#include "TfrmValidaDados2.h"

#include "base/MVWindows.h"
#include "base/TMVSegundoPlano.h"

#include <MVFormat.h>
#include <TSubject.h>
#include <cnes/TCNESConnection.h>
#include <engine/TValidaDados.h>

#include <QPushButton>
#include <QTimer>

TfrmValidaDados2::TfrmValidaDados2(int operadoraCompetenciaId, QWidget *parent)
    : TMVFrmProgress(parent), FOperadoraCompetencia_ID(operadoraCompetenciaId)
{
    setObjectName(QStringLiteral("frmValidaDados2"));
    SetFreeOnExit(false);
    SetCaption(QStringLiteral("Validando dados do RPS"));
    SetHeaderText(QStringLiteral("Validando dados do RPS"));
    SetText(QStringLiteral("Total de Movimentos:"));
    SetVarText(QString());
    SetShowVarText(false);
    disconnect(BtnCancelar(), nullptr, this, nullptr);
    connect(BtnCancelar(), &QPushButton::clicked, this, &TfrmValidaDados2::Cancelar);
}

void TfrmValidaDados2::Cancelar()
{
    if (!MVWindows::Pergunta(this, CancelTextMsg(), QStringLiteral("Cancelar"), QMessageBox::No))
        return;
    BtnCancelar()->setEnabled(false);
    FCancelar = true;
}

void TfrmValidaDados2::showEvent(QShowEvent *event)
{
    TMVFrmProgress::showEvent(event);
    if (FIniciado)
        return;
    FIniciado = true;
    // A short delay, so that the window is on screen before the run takes
    // the thread.
    QTimer::singleShot(50, this, &TfrmValidaDados2::Validar);
}

void TfrmValidaDados2::Update(const TSubject &subject)
{
    // Called on the run's thread: the count goes to the window's thread.
    const int total = subject.SubjectInfo().Max;
    if (FTotalMostrado.exchange(total) != total) {
        const QString texto = MVFormat::FormatFloat(QStringLiteral("###,###,##0"), total);
        QMetaObject::invokeMethod(this, [this, texto] { SetVarText(texto); }, Qt::AutoConnection);
    }
    TMVFrmProgress::Update(subject);
}

void TfrmValidaDados2::Validar()
{
    // Without the CNES register the cross-check is left out; the user is told why.
    const TQBFWOutcome cnes = TCNESConnection::ConectarCNES();
    if (!cnes.Ok)
        MVWindows::MessageBox(this, cnes.Message, cnes.Title, QMessageBox::Warning);
    TMVSegundoPlano::Executar(
        [this, &cnes] {
            FRelatorio = TValidaDadosRelatorio::Validar(FOperadoraCompetencia_ID,
                                                        cnes.Ok ? TCNESConnection::Database() : QSqlDatabase(), this);
        },
        {QStringLiteral("default"), QString::fromLatin1(TCNESConnection::ConnectionName)});
    FExecutou = true;
    // A cancel that stopped a statement ends the run with that statement's
    // failure: it is the cancel the user asked for, with its empty result.
    if (UserCanceled() && FRelatorio.OcorreuErro) {
        FRelatorio.Linhas.clear();
        FRelatorio.Erros = FRelatorio.Avisos = 0;
        FRelatorio.OcorreuErro = false;
        FRelatorio.MensagemErro.clear();
        FRelatorio.Cancelado = true;
    }
    if (FRelatorio.Cancelado)
        MVWindows::MessageBox(this, TValidaDados::MensagemCancelado(), TValidaDados::TituloCancelado(),
                              QMessageBox::Information);
    else if (FRelatorio.OcorreuErro)
        MVWindows::MessageBox(this, FRelatorio.MensagemErro, TValidaDados::TituloErroInesperado(),
                              QMessageBox::Critical);
    accept();
}
