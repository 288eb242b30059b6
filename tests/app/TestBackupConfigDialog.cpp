// The dialog "Configurações do Backup" on a real working file.
#include "TestLumoHome.h"

#include <TQBFWBackupLib.h>
#include <backup/TQBFWFrmBackupConfig.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QTest>

#include <memory>

namespace {

// Every test starts from a working file with one operator and its default backup row, which the
// tests expect to hold the reminder on, 7 days, and a due date 7 days from today.
class BackupConfigDialog : public TestLumoHome
{
protected:
    void SetUp() override
    {
        TestLumoHome::SetUp();
        WithDatabase();
        FRegistro = RegistrosValidos(1).value(0);
        NovaCompetencia(FRegistro, QStringLiteral("OPERADORA ALFA SAUDE"), QStringLiteral("2024/01"));
        // The operator is set before the default row is made, and Coluna later looks for the row
        // under this same FRegistro.
        TMVApplication::GetInstance().SetVar(QStringLiteral("Operadora_ID"), FRegistro);
        TQBFWBackupLib().UpdateBackupConfigDadosDefault();
    }

    std::unique_ptr<TQBFWFrmBackupConfig> Dialog()
    {
        auto dialog = std::make_unique<TQBFWFrmBackupConfig>();
        // The unique_ptr owns the dialog, so the dialog must not delete itself when it closes.
        dialog->SetFreeOnExit(false);
        return dialog;
    }

    // Values are bound by position, the first to the first '?', so their order has to follow the
    // statement.
    void Executar(const QString &sql, const QVariantList &values)
    {
        QSqlQuery query(TMVFWDBConnection::GetInstance().GetConnection());
        ASSERT_TRUE(query.prepare(sql));
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    }

    // Reads one column of the operator's row as text. The column name is put into the statement
    // because a placeholder cannot stand for a name. A missing row gives "<no row>", while NULL
    // gives an empty string that compares equal to empty text.
    QString Coluna(const QString &column)
    {
        QSqlQuery query(TMVFWDBConnection::GetInstance().GetConnection());
        EXPECT_TRUE(query.prepare(QStringLiteral("select %1 from BackupConfig where OperadoraID = ?").arg(column)));
        query.addBindValue(FRegistro);
        if (!query.exec() || !query.next())
            return QStringLiteral("<no row>");
        const QVariant value = query.value(0);
        if (value.isNull())
            return QString();
        // Date and timestamp columns both come out as an ISO date, so the tests need not know
        // which type the column has.
        if (value.metaType().id() == QMetaType::QDate || value.metaType().id() == QMetaType::QDateTime)
            return value.toDate().toString(Qt::ISODate);
        return value.toString().trimmed();
    }

    // Dia has the format shown in the dialog and Iso the one Coluna returns; for the same day the
    // two strings differ.
    static QString Dia(int offset) { return QDate::currentDate().addDays(offset).toString(QStringLiteral("dd/MM/yyyy")); }
    static QString Iso(int offset) { return QDate::currentDate().addDays(offset).toString(Qt::ISODate); }

    QString FRegistro;
};

TEST_F(BackupConfigDialog, ShowsTheRowWithItsLastBackup)
{
    // There is no where clause: the fixture made a single operator, so its row is the one to
    // change. The time is stored as six digits, and 142530 must be shown as 14:25:30.
    Executar(QStringLiteral("update BackupConfig set DataUltimoBackup = ?, HoraUltimoBackup = ?, Pasta = ?"),
             {QDate(2026, 3, 9), QStringLiteral("142530"), Home(QString())});
    auto dialog = Dialog();
    EXPECT_TRUE(dialog->CkAutomatico()->isChecked());
    EXPECT_TRUE(dialog->EdDias()->isEnabled());
    EXPECT_EQ(dialog->EdDias()->text(), QStringLiteral("7"));
    EXPECT_EQ(dialog->EdDataBase()->text(), Dia(0));
    EXPECT_EQ(dialog->EdDataPrevista()->text(), Dia(7));
    EXPECT_EQ(dialog->EdDataUltimo()->text(), QStringLiteral("09/03/2026"));
    EXPECT_EQ(dialog->EdHoraUltimo()->text(), QStringLiteral("14:25:30"));
    EXPECT_EQ(dialog->EdPasta()->text(), Home(QString()));
}

TEST_F(BackupConfigDialog, TheDayCountTakesDigitsOnlyAndMovesTheDueDate)
{
    auto dialog = Dialog();
    dialog->show();
    dialog->EdDias()->setFocus();
    dialog->EdDias()->selectAll();
    // Typed key by key, so the field's own filter applies: 'a', '-' and 'b' are dropped and 1 and
    // 2 remain, which moves the due date to today + 12.
    QTest::keyClicks(dialog->EdDias(), QStringLiteral("a1-b2"));
    EXPECT_EQ(dialog->EdDias()->text(), QStringLiteral("12"));
    EXPECT_EQ(dialog->EdDataPrevista()->text(), Dia(12));
    dialog->EdDias()->selectAll();
    // Emptying the field leaves "0" and not a blank.
    QTest::keyClick(dialog->EdDias(), Qt::Key_Backspace);
    EXPECT_EQ(dialog->EdDias()->text(), QStringLiteral("0"));
    // A new start moves the due date with the same count.
    dialog->EdDias()->setText(QString());
    QTest::keyClicks(dialog->EdDias(), QStringLiteral("3"));
    dialog->EdDataBase()->setFocus();
    dialog->EdDataBase()->selectAll();
    // The eight digits are typed without separators. A start of today + 2 with the count of 3
    // gives a due date of today + 5.
    QTest::keyClicks(dialog->EdDataBase(), QDate::currentDate().addDays(2).toString(QStringLiteral("ddMMyyyy")));
    EXPECT_EQ(dialog->EdDataPrevista()->text(), Dia(5));
}

TEST_F(BackupConfigDialog, TurningTheReminderOffSavesNoDaysAndNoDates)
{
    const QString pasta = Home(QStringLiteral("copias")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(pasta));
    auto dialog = Dialog();
    dialog->EdPasta()->setText(pasta);
    // The box starts checked, so one click turns the reminder off.
    dialog->CkAutomatico()->click();
    EXPECT_FALSE(dialog->EdDias()->isEnabled());
    EXPECT_EQ(dialog->EdDias()->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialog->EdDataBase()->isReadOnly());
    EXPECT_EQ(dialog->EdDataPrevista()->text(), QString());
    EXPECT_TRUE(dialog->Salvar());
    EXPECT_EQ(Coluna(QStringLiteral("BackupAutomatico")), QStringLiteral("N"));
    // The day count is saved as 0, while both dates below are expected to be empty.
    EXPECT_EQ(Coluna(QStringLiteral("DiasBackup")), QStringLiteral("0"));
    EXPECT_EQ(Coluna(QStringLiteral("DataStart")), QString());
    EXPECT_EQ(Coluna(QStringLiteral("DataPrevista")), QString());
    EXPECT_EQ(Coluna(QStringLiteral("Pasta")), pasta);
}

TEST_F(BackupConfigDialog, OkRefusesWhatCannotBeKeptAndSavesNothing)
{
    struct Case
    {
        const char *Name;
        QString Dias;
        QString Pasta;
        int InicioDias; // start of the interval, days from today
        QString Title;
    };
    // Each case has one wrong value and is otherwise acceptable, so the title tells which check
    // refused it. In the last one the start is 10 days ago and the interval 2 days, so the due
    // date falls 8 days before today.
    const Case cases[] = {
        {"no days", QStringLiteral("0"), QString(), 0, QStringLiteral("Quantidade de Dias Inválido")},
        {"missing folder", QStringLiteral("7"), QStringLiteral("/nao/existe/"), 0, QStringLiteral("Pasta Inválida")},
        {"due date past", QStringLiteral("2"), QString(), -10, QStringLiteral("A Data Prevista inferior a data atual")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        MVWindows::ClearShownMessages();
        auto dialog = Dialog();
        dialog->show();
        // An empty Pasta in the table stands for the test's home folder, which exists.
        dialog->EdPasta()->setText(c.Pasta.isEmpty() ? Home(QString()) : c.Pasta);
        dialog->EdDataBase()->setFocus();
        dialog->EdDataBase()->selectAll();
        QTest::keyClicks(dialog->EdDataBase(),
                         QDate::currentDate().addDays(c.InicioDias).toString(QStringLiteral("ddMMyyyy")));
        dialog->EdDias()->selectAll();
        QTest::keyClicks(dialog->EdDias(), c.Dias);
        // Salvar shows its refusal in a message box, so the answer has to be queued before the
        // call.
        MVWindows::setNextAnswer(QMessageBox::Ok);
        EXPECT_FALSE(dialog->Salvar());
        ASSERT_FALSE(MVWindows::ShownMessages().isEmpty());
        EXPECT_EQ(MVWindows::ShownMessages().last().Title, c.Title);
        // The row must still hold the defaults from SetUp, 7 days and due in 7, and not the values
        // typed above.
        EXPECT_EQ(Coluna(QStringLiteral("DiasBackup")), QStringLiteral("7"));
        EXPECT_EQ(Coluna(QStringLiteral("DataPrevista")), Iso(7));
    }
    // Messages are cleared at the start of each pass, so the last one here belongs to the "due
    // date past" case: -10 + 2 gives Dia(-8).
    EXPECT_EQ(MVWindows::ShownMessages().last().Text,
              QStringLiteral("A Data Prevista (%1) é menor que a data atual (%2).\r\nAltere a Data Base ou a quantidade de dias.")
                  .arg(Dia(-8), Dia(0)));
}

} // namespace
