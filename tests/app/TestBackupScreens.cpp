// The backup wizard, its result window and the automatic-backup reminder at
// exit, on real working files.
#include "TestLumoHome.h"
#include "TestMainWindowHarness.h"

#include <TMVBackup.h>
#include <TQBFWBackupLib.h>
#include <backup/TQBFWFrmBackupConfirma.h>
#include <backup/TQBFWFrmBackupFazer.h>
#include <backup/TQBFWFrmBackupMensagem.h>
#include <TViewMain.h>
#include <TViewMainActions.h>
#include <TViewMainController.h>
#include <TViewMainWorkspace.h>
#include <competencia/TCompetenciaAtual.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <TMVFWDBFreeze.h>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlError>
#include <QTimer>

#include <memory>

namespace {

// A file that is missing or cannot be opened reads as empty, so a check on its first bytes fails
// for it.
QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Compares whole titles, among the messages recorded since the list was last cleared.
bool Shown(const QString &title)
{
    for (const TMVShownMessage &m : MVWindows::ShownMessages()) {
        if (m.Title == title)
            return true;
    }
    return false;
}

// Tests begin with WithCompetence; those about the reminder then set the dates with Agenda. After
// a close they read the saved row through Coluna, once the file is open again.
class BackupScreens : public TestLumoHome
{
protected:
    // A working file with one competence, remembered as the last one, so the
    // main window loads it (and the operator gets its backup schedule).
    void WithCompetence()
    {
        WithDatabase();
        FRegistro = RegistrosValidos(1).value(0);
        const int chave = NovaCompetencia(FRegistro, QStringLiteral("OPERADORA ALFA SAUDE"), QStringLiteral("2024/01"));
        // Stored in the working file as the last competence, so the main window finds it when it
        // is activated.
        ASSERT_TRUE(TCompetenciaAtual().Selecionar(chave));
        TMVApplication::GetInstance().SetVar(QStringLiteral("Operadora_ID"), FRegistro);
        // The schedule the main window gives a new operator.
        TQBFWBackupLib().UpdateBackupConfigDadosDefault();
    }

    // The schedule of the operator: interval started `inicio` days ago, due
    // in `prevista` days (0: today), reminder on, every `dias` days.
    void Agenda(int inicio, int prevista, int dias = 7)
    {
        const QDate today = QDate::currentDate();
        QSqlQuery query(TMVFWDBConnection::GetInstance().GetConnection());
        ASSERT_TRUE(query.prepare(QStringLiteral(
            "update BackupConfig set BackupAutomatico = 'S', DiasBackup = :pDias, DataStart = :pInicio, "
            "DataPrevista = :pPrevista where OperadoraID = :pOperadora")));
        query.bindValue(QStringLiteral(":pDias"), dias);
        // `inicio` counts back from today and `prevista` forward: Agenda(6, 1) is an interval that
        // began 6 days ago and is due tomorrow.
        query.bindValue(QStringLiteral(":pInicio"), today.addDays(-inicio));
        query.bindValue(QStringLiteral(":pPrevista"), today.addDays(prevista));
        query.bindValue(QStringLiteral(":pOperadora"), FRegistro);
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
        // An update that matches no row still succeeds in exec(), so the number of rows is checked
        // as well.
        ASSERT_EQ(query.numRowsAffected(), 1);
    }

    // Gives "<no row>" when the operator has no schedule and an empty string for NULL, so the two
    // can be told apart. Padding spaces are trimmed.
    QString Coluna(const QString &column)
    {
        QSqlQuery query(TMVFWDBConnection::GetInstance().GetConnection());
        EXPECT_TRUE(query.prepare(QStringLiteral("select %1 from BackupConfig where OperadoraID = :pOperadora")
                                      .arg(column)));
        query.bindValue(QStringLiteral(":pOperadora"), FRegistro);
        if (!query.exec() || !query.next())
            return QStringLiteral("<no row>");
        const QVariant value = query.value(0);
        if (value.isNull())
            return QString();
        if (value.metaType().id() == QMetaType::QDate || value.metaType().id() == QMetaType::QDateTime)
            return value.toDate().toString(Qt::ISODate);
        return value.toString().trimmed();
    }

    // ISO format, the same that Coluna returns for date columns.
    static QString Dia(int offset) { return QDate::currentDate().addDays(offset).toString(Qt::ISODate); }

    QString FRegistro;
};

// --- The reminder at exit -------------------------------------------------

TEST_F(BackupScreens, ADueReminderShowsOnExitAndCancelKeepsTheProgramOpenAndConnected)
{
    WithCompetence();
    MainWindow main;
    main.Activate();
    Agenda(7, 0);
    QString texto;
    // The handler runs inside Sair, while the reminder is open. The text is copied out because the
    // checks on it come after the window has closed.
    WhenModal<TQBFWFrmBackupConfirma>([&texto](TQBFWFrmBackupConfirma *reminder) {
        texto = reminder->TextHeader();
        EXPECT_EQ(reminder->windowTitle(), QStringLiteral("Backup Automático"));
        EXPECT_TRUE(reminder->RbFazerAgora()->isChecked());
        EXPECT_FALSE(reminder->EdDias()->isEnabled());
        reminder->BtnCancelar()->click();
    });
    // Cancel in the reminder cancels the whole exit, hence false and, further down, a visible
    // window and an open connection.
    EXPECT_FALSE(main.Controller.Sair());
    // The date in the text is the start of the interval set by Agenda(7, 0); this test has made no
    // backup.
    const QString data = QDate::currentDate().addDays(-7).toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_TRUE(texto.contains(QStringLiteral("O último Backup foi feito em %1 (7 dias atrás).").arg(data)))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("É extremamente aconselhável fazer um backup atualizado")));
    EXPECT_TRUE(main.Window.isVisible());
    EXPECT_TRUE(main.Workspace.IsConnected());
    EXPECT_TRUE(main.Action("alBackupFazer")->isEnabled());
    // Nothing changed in the schedule.
    EXPECT_EQ(Coluna(QStringLiteral("DataPrevista")), Dia(0));
    EXPECT_EQ(Coluna(QStringLiteral("BackupAutomatico")), QStringLiteral("S"));
}

TEST_F(BackupScreens, NoReminderBeforeItsDateTheProgramCloses)
{
    WithCompetence();
    MainWindow main;
    main.Activate();
    // Due tomorrow, one day short of the reminder.
    Agenda(6, 1);
    // mrOK means that the exit may go on; here it must come back without a window having been
    // shown.
    EXPECT_EQ(TViewMainWorkspace::VerificarAtualizacaoAutomatica(&main.Window), MVWindows::mrOK);
    EXPECT_TRUE(main.Controller.Sair());
    EXPECT_FALSE(Shown(QStringLiteral("Backup Automático")));
    EXPECT_FALSE(main.Window.isVisible());
    // A completed exit also closes the database, which is why other tests reopen it before they
    // read the schedule.
    EXPECT_FALSE(TMVFWDBConnection::GetInstance().IsConnected());
}

TEST_F(BackupScreens, LaterRefusesZeroDaysAndStaysThenSavesTheDaysAndCloses)
{
    WithCompetence();
    MainWindow main;
    main.Activate();
    // An interval of 5 days, different from the default 7, shows that the field below is filled
    // from the saved row.
    Agenda(7, 0, 5);
    bool ficouAberto = false;
    WhenModal<TQBFWFrmBackupConfirma>([&ficouAberto](TQBFWFrmBackupConfirma *reminder) {
        reminder->RbFazerDepois()->click();
        EXPECT_TRUE(reminder->EdDias()->isEnabled());
        EXPECT_EQ(reminder->EdDias()->text(), QStringLiteral("5"));
        reminder->EdDias()->setText(QStringLiteral("0"));
        // Answers the message about zero days, which opens inside the click that follows.
        MVWindows::setNextAnswer(QMessageBox::Ok);
        reminder->BtnOK()->click();
        // Whether the window stayed open can be seen only at this moment, between the two clicks,
        // so it is kept for a check after the exit.
        ficouAberto = reminder->isVisible();
        reminder->EdDias()->setText(QStringLiteral("12"));
        reminder->BtnOK()->click();
    });
    EXPECT_TRUE(main.Controller.Sair());
    EXPECT_TRUE(ficouAberto);
    EXPECT_EQ(ShownText(QStringLiteral("Quantidade de Dias Inválido")),
              QStringLiteral("A quantidade de Dias deve ser maior que zero"));
    EXPECT_FALSE(main.Window.isVisible());
    EXPECT_FALSE(TMVFWDBConnection::GetInstance().IsConnected());
    // The exit closed the connection, so the file is opened again to read what was saved.
    TQBFWMain reopen;
    ASSERT_TRUE(reopen.AbrirBancoDados().Ok);
    EXPECT_EQ(Coluna(QStringLiteral("DiasBackup")), QStringLiteral("12"));
    // Putting the backup off starts a new interval today: 12 days give a due date of today + 12.
    EXPECT_EQ(Coluna(QStringLiteral("DataStart")), Dia(0));
    EXPECT_EQ(Coluna(QStringLiteral("DataPrevista")), Dia(12));
}

TEST_F(BackupScreens, TurningTheReminderOffAsksFirstAndNoStays)
{
    WithCompetence();
    MainWindow main;
    main.Activate();
    Agenda(7, 0);
    bool ficouAberto = false;
    WhenModal<TQBFWFrmBackupConfirma>([&ficouAberto](TQBFWFrmBackupConfirma *reminder) {
        reminder->RbNaoSolicitar()->click();
        EXPECT_FALSE(reminder->EdDias()->isEnabled());
        EXPECT_TRUE(reminder->EdDias()->text().isEmpty());
        // The first OK is answered with No and must leave the reminder open; the second is
        // answered with Yes and closes it.
        MVWindows::setNextAnswer(QMessageBox::No);
        reminder->BtnOK()->click();
        ficouAberto = reminder->isVisible();
        MVWindows::setNextAnswer(QMessageBox::Yes);
        reminder->BtnOK()->click();
    });
    EXPECT_TRUE(main.Controller.Sair());
    EXPECT_TRUE(ficouAberto);
    EXPECT_EQ(ShownText(QStringLiteral("Cancelar Backup Automático")),
              QStringLiteral("Você solicitou o cancelamento do Backup Automático.\r\n\r\nConfirma?"));
    TQBFWMain reopen;
    ASSERT_TRUE(reopen.AbrirBancoDados().Ok);
    EXPECT_EQ(Coluna(QStringLiteral("BackupAutomatico")), QStringLiteral("N"));
    // The field was blank in the window, yet the saved count is 0, and the due date is empty.
    EXPECT_EQ(Coluna(QStringLiteral("DiasBackup")), QStringLiteral("0"));
    EXPECT_EQ(Coluna(QStringLiteral("DataPrevista")), QString());
    // With the reminder switched off in the file, the check lets the exit go on without asking; no
    // parent window is needed for that.
    EXPECT_EQ(TViewMainWorkspace::VerificarAtualizacaoAutomatica(nullptr), MVWindows::mrOK);
}

TEST_F(BackupScreens, MakingTheBackupNowFromTheReminderMovesTheIntervalOnWithoutTheResultWindow)
{
    WithCompetence();
    MainWindow main;
    main.Activate();
    Agenda(7, 0);
    const QString alvo = Home(QStringLiteral("lembrete.rpsk"));
    // "Now" is the choice already marked, so OK alone opens the backup wizard. That wizard runs
    // inside this click, and the handler set up below works it.
    WhenModal<TQBFWFrmBackupConfirma>([](TQBFWFrmBackupConfirma *reminder) { reminder->BtnOK()->click(); });
    WhenModal<TQBFWFrmBackupFazer>([&alvo](TQBFWFrmBackupFazer *wizard) {
        wizard->EdArquivo()->setText(alvo);
        wizard->BtnProximo()->click();
        wizard->BtnConcluir()->click();
    });
    EXPECT_TRUE(main.Controller.Sair());
    // From the menu a backup ends with a result window; on the way out it must not appear.
    EXPECT_FALSE(Shown(QStringLiteral("Backup Concluído")));
    // Also fails when the file is missing, since Bytes then returns nothing.
    EXPECT_TRUE(Bytes(alvo).startsWith(QByteArray::fromHex("78da")));
    TQBFWMain reopen;
    ASSERT_TRUE(reopen.AbrirBancoDados().Ok);
    // The new interval starts on the day of the backup and keeps its 7 days, so it is next due at
    // today + 7.
    EXPECT_EQ(Coluna(QStringLiteral("DataStart")), Dia(0));
    EXPECT_EQ(Coluna(QStringLiteral("DataPrevista")), Dia(7));
    EXPECT_EQ(Coluna(QStringLiteral("DataUltimoBackup")), Dia(0));
    // The folder is saved with a trailing slash, which absolutePath() leaves off.
    EXPECT_EQ(Coluna(QStringLiteral("Pasta")), QFileInfo(alvo).absolutePath() + QLatin1Char('/'));
}

TEST_F(BackupScreens, CancellingTheWizardOfTheReminderKeepsTheReminderOpen)
{
    WithCompetence();
    MainWindow main;
    main.Activate();
    Agenda(7, 0);
    bool ficouAberto = false;
    WhenModal<TQBFWFrmBackupConfirma>([&ficouAberto](TQBFWFrmBackupConfirma *reminder) {
        // No handler is set up for the wizard, so this queued answer closes it as cancelled.
        MVWindows::setNextAnswer(MVWindows::mrCancel); // the wizard
        reminder->BtnOK()->click();
        ficouAberto = reminder->isVisible();
        // With the reminder still open, the test has to close it, or Sair would not return.
        reminder->BtnCancelar()->click();
    });
    EXPECT_FALSE(main.Controller.Sair());
    EXPECT_TRUE(ficouAberto);
    EXPECT_EQ(Coluna(QStringLiteral("DataPrevista")), Dia(0));
    EXPECT_TRUE(main.Workspace.IsConnected());
}

// --- The backup wizard ----------------------------------------------------

// The wizard copies whatever file "nome_banco_dados" names; here a database
// no connection holds, so its bytes stay fixed while the open working file
// takes the record of the backup.
TEST_F(BackupScreens, TheWizardWritesABackupThatRestoresTheFile)
{
    WithCompetence();
    TMVApplication &app = TMVApplication::GetInstance();
    // Kept because the variable points to another file during the wizard and must name the open
    // one again afterwards.
    const QString aberto = app.GetVarText(QStringLiteral("nome_banco_dados"));
    const QString origem = Home(QStringLiteral("origem.rpsd"));
    TTestDatabase::CopyTemplate(TTestDatabase::TTemplate::Working, origem);
    app.SetVar(QStringLiteral("nome_banco_dados"), origem);
    // The extension in capitals must be accepted, and the path must be reported back as typed.
    const QString alvo = Home(QStringLiteral("copia.RPSK"));

    auto wizard = std::make_unique<TQBFWFrmBackupFazer>();
    wizard->SetFreeOnExit(false);
    wizard->show();
    EXPECT_TRUE(wizard->EdArquivo()->text().endsWith(QStringLiteral(".rpsk")));
    // The suggested name begins with the operator's number and an underscore; it is replaced below
    // by the test's own.
    EXPECT_TRUE(QFileInfo(wizard->EdArquivo()->text()).fileName().startsWith(FRegistro + QLatin1Char('_')));
    EXPECT_EQ(wizard->PaginaAtual(), 0);
    // The finish button is off on the first page and the next button off on the second, so the
    // name cannot be left unchecked.
    EXPECT_FALSE(wizard->BtnConcluir()->isEnabled());
    wizard->EdArquivo()->setText(alvo);
    ASSERT_TRUE(wizard->Proximo());
    EXPECT_EQ(wizard->PaginaAtual(), 1);
    EXPECT_TRUE(wizard->BtnVoltar()->isEnabled());
    EXPECT_FALSE(wizard->BtnProximo()->isEnabled());
    ASSERT_TRUE(wizard->Concluir());
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    EXPECT_EQ(wizard->ArquivoBackup(), alvo);
    app.SetVar(QStringLiteral("nome_banco_dados"), aberto);

    const QString restaurado = Home(QStringLiteral("restaurado.rpsd"));
    // For a restore the arguments change places: the backup comes first as the source, and the
    // database file to be written is third.
    TMVBackup restore(alvo, app.ProductKey(), restaurado, TMVBackupDatabase{});
    ASSERT_TRUE(restore.Restore());
    // The copy is taken with the file frozen by the engine, whose header then
    // moves on: the restored file has the source's pages and size, and the
    // copy's frozen mark is cleared.
    const QByteArray original = Bytes(origem);
    const QByteArray copia = Bytes(restaurado);
    ASSERT_FALSE(original.isEmpty());
    // Sizes are compared and not bytes, because the header of the source changes after the copy.
    EXPECT_EQ(copia.size(), original.size());
    EXPECT_EQ(TMVFWDBFreeze::BackupState(copia.constData(), copia.size()), 0);
    EXPECT_TRUE(Bytes(alvo).startsWith(QByteArray::fromHex("78da")));
    EXPECT_EQ(Coluna(QStringLiteral("Pasta")), QFileInfo(alvo).absolutePath() + QLatin1Char('/'));
    EXPECT_EQ(Coluna(QStringLiteral("DataUltimoBackup")), Dia(0));
    // The time is kept as six digits, hours, minutes and seconds, such as 142530.
    EXPECT_EQ(Coluna(QStringLiteral("HoraUltimoBackup")).size(), 6);
}

TEST_F(BackupScreens, NextRefusesNamesThatCannotBeWrittenAndStaysOnThePage)
{
    WithCompetence();
    struct Case
    {
        const char *Name;
        QString File;
        QString Title;
    };
    // In the second case the extension is right and the folder missing, and in the third the
    // folder is there and the extension wrong, so each title points to one check.
    const Case cases[] = {
        {"no folder", QStringLiteral("copia.rpsk"), QStringLiteral("Pasta Não Informada")},
        {"missing folder", Home(QStringLiteral("nao/existe/copia.rpsk")), QStringLiteral("Pasta não existe")},
        {"other extension", Home(QStringLiteral("copia.zip")), QStringLiteral("Extensão inválida")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        MVWindows::ClearShownMessages();
        auto wizard = std::make_unique<TQBFWFrmBackupFazer>();
        wizard->SetFreeOnExit(false);
        wizard->EdArquivo()->setText(c.File);
        MVWindows::setNextAnswer(QMessageBox::Ok);
        EXPECT_FALSE(wizard->Proximo());
        EXPECT_EQ(wizard->PaginaAtual(), 0);
        EXPECT_TRUE(Shown(c.Title));
        // A refusal must not leave an empty file behind under the name that was tried.
        EXPECT_FALSE(QFileInfo::exists(c.File));
    }
    EXPECT_EQ(MVWindows::PendingAnswers(), 0);
}

TEST_F(BackupScreens, AFailedCopyIsToldTheWizardStaysAndTheDatabaseIsStillOpen)
{
    WithCompetence();
    // A folder where the backup file should be: the copy cannot write it.
    const QString alvo = Home(QStringLiteral("pasta.rpsk"));
    // The folder has the right extension and an existing parent, so Proximo accepts the name and
    // the failure comes in the copy itself.
    ASSERT_TRUE(QDir().mkpath(alvo));
    auto wizard = std::make_unique<TQBFWFrmBackupFazer>();
    wizard->SetFreeOnExit(false);
    wizard->EdArquivo()->setText(alvo);
    ASSERT_TRUE(wizard->Proximo());
    MVWindows::setNextAnswer(QMessageBox::Ok);
    EXPECT_FALSE(wizard->Concluir());
    EXPECT_EQ(wizard->PaginaAtual(), 1);
    EXPECT_TRUE(wizard->BtnConcluir()->isEnabled());
    EXPECT_TRUE(wizard->BtnVoltar()->isEnabled());
    // The wizard is not shown in this test, so isVisible() would be false in any case; isVisibleTo
    // tells whether the bar itself was hidden again.
    EXPECT_FALSE(wizard->Progresso()->isVisibleTo(wizard.get()));
    EXPECT_TRUE(ShownText(QStringLiteral("Erro ao gerar Backup")).startsWith(QStringLiteral("Erro ao gerar o Backup\r\n")));
    EXPECT_TRUE(TMVFWDBConnection::GetInstance().IsConnected());
    // A failed copy must not be recorded as the last backup.
    EXPECT_EQ(Coluna(QStringLiteral("DataUltimoBackup")), QString());
    wizard->Voltar();
    EXPECT_EQ(wizard->PaginaAtual(), 0);
}

TEST_F(BackupScreens, CancelDuringTheCopyStopsItWithoutAFileOrAMessage)
{
    WithCompetence();
    const QString alvo = Home(QStringLiteral("cancelada.rpsk"));
    auto wizard = std::make_unique<TQBFWFrmBackupFazer>();
    wizard->SetFreeOnExit(false);
    // Shown here because the checks below ask whether the wizard is still visible after the
    // cancel.
    wizard->show();
    wizard->EdArquivo()->setText(alvo);
    ASSERT_TRUE(wizard->Proximo());
    // Cancel or Escape (both reject the dialog) once the copy has started.
    bool executando = false;
    // Queued before Concluir, which handles events while it copies, so this runs in the middle of
    // it. With the wizard as context the timer is dropped if the wizard is destroyed first.
    QTimer::singleShot(0, wizard.get(), [&wizard, &executando] {
        executando = wizard->Executando();
        // During a copy reject() stops the copy and leaves the wizard open; the same call at the
        // end of the test, with no copy running, closes it.
        wizard->reject();
    });
    EXPECT_FALSE(wizard->Concluir());
    EXPECT_TRUE(executando);
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(wizard->PaginaAtual(), 1);
    EXPECT_TRUE(wizard->BtnConcluir()->isEnabled());
    // What had been written up to the cancel must be gone too.
    EXPECT_FALSE(QFileInfo::exists(alvo));
    EXPECT_TRUE(MVWindows::ShownMessages().isEmpty());
    EXPECT_TRUE(TMVFWDBConnection::GetInstance().IsConnected());
    EXPECT_EQ(Coluna(QStringLiteral("DataUltimoBackup")), QString());
    // Out of the copy, Escape closes the wizard.
    wizard->reject();
    EXPECT_FALSE(wizard->isVisible());
}

TEST_F(BackupScreens, TheMainWindowCommandMakesTheBackupAndShowsTheResult)
{
    WithCompetence();
    MainWindow main;
    main.Activate();
    const QString alvo = Home(QStringLiteral("menu.rpsk"));
    // The two windows open one after the other within the trigger below, so both handlers are set
    // up before it.
    WhenModal<TQBFWFrmBackupFazer>([&alvo](TQBFWFrmBackupFazer *wizard) {
        wizard->EdArquivo()->setText(alvo);
        wizard->BtnProximo()->click();
        wizard->BtnConcluir()->click();
    });
    QString origemMostrada, backupMostrado;
    // Both start at the opposite of what is expected, so a result window that never opened fails
    // the checks.
    bool podeEnviar = false, avisoVisivel = true;
    WhenModal<TQBFWFrmBackupMensagem>([&](TQBFWFrmBackupMensagem *result) {
        origemMostrada = result->EdOrigem()->text();
        backupMostrado = result->EdBackup()->text();
        podeEnviar = result->BtnEnviarSuporte()->isEnabled();
        avisoVisivel = result->LblAviso()->isVisible();
        // Answers the send-mail window, which opens inside the click on the next line.
        MVWindows::setNextAnswer(QMessageBox::Ok);
        result->BtnEnviarSuporte()->click();
        result->BtnOK()->click();
    });
    main.Action("alBackupFazer")->trigger();
    EXPECT_TRUE(QFileInfo::exists(alvo));
    const QString aberto = TMVApplication::GetInstance().GetVarText(QStringLiteral("nome_banco_dados"));
    // The path is followed by the file's size in parentheses, given in MB.
    EXPECT_TRUE(origemMostrada.startsWith(aberto + QStringLiteral(" ("))) << origemMostrada.toStdString();
    EXPECT_TRUE(origemMostrada.endsWith(QStringLiteral("MB)")));
    EXPECT_TRUE(backupMostrado.startsWith(alvo + QStringLiteral(" ("))) << backupMostrado.toStdString();
    EXPECT_TRUE(podeEnviar);
    EXPECT_FALSE(avisoVisivel);
    // "Enviar para suporte" opened the send-mail window (answered by the queued OK).
    bool enviarEmail = false;
    // Looks through all recorded windows, since the send-mail one need not be the last.
    for (const TMVShownMessage &m : MVWindows::ShownMessages())
        enviarEmail = enviarEmail || m.Title == QStringLiteral("Enviar e-mail");
    EXPECT_TRUE(enviarEmail);
    // The file was closed for the copy and is open again, with its data.
    EXPECT_TRUE(main.Workspace.IsConnected());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from OperadoraCompetencia")), QStringLiteral("1"));
    EXPECT_EQ(Coluna(QStringLiteral("DataUltimoBackup")), Dia(0));
    // The queued OK must have been used; one left over would mean that the send-mail window did
    // not ask for it.
    EXPECT_EQ(MVWindows::PendingAnswers(), 0);
}

} // namespace
