/*
 * Checks the window that lists errors and warnings, both built directly and opened as a modal
 * question through AlertBox. A helper fills a list with numbered alerts, the window is built over
 * that list, and its widgets are then found by object name and compared with the counts that went
 * in. The modal test works the other way round: a queued timer presses the buttons while AlertBox
 * waits for its answer. The last test reads the report text instead of the widgets.
 */
#include <base/MVWindows.h>
#include <TMVAlertList.h>
#include <base/TMVFrmAlertList.h>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct AlertCase
{
    const char *Name;
    int Errors;
    int Warnings;
    bool OkEnabled;
    bool PrintEnabled;
};

// Errors go in before warnings and both are numbered from 1, so MakeList(1, 2) gives "Erro 1",
// "Aviso 1" and "Aviso 2".
TMVAlertList MakeList(int errors, int warnings)
{
    TMVAlertList list;
    for (int i = 0; i < errors; ++i)
        list.AddError(QStringLiteral("Erro %1").arg(i + 1));
    for (int i = 0; i < warnings; ++i)
        list.AddWarning(QStringLiteral("Aviso %1").arg(i + 1));
    return list;
}

// The lookup uses the object name and the widget type together, so renaming a widget or changing
// its class in the window breaks these tests.
template <class T>
T *Child(QWidget &window, const char *name)
{
    T *child = window.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

} // namespace

TEST(AlertListWindow, OkOnlyWithoutErrorsPrintOnlyWithAlerts)
{
    const AlertCase cases[] = {
        {"one warning", 0, 1, true, true},
        {"one error", 1, 0, false, true},
        {"empty", 0, 0, true, false},
        {"errors and warnings", 2, 3, false, true},
        {"many warnings", 0, 1234, true, true},
    };
    for (const AlertCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TMVAlertList list = MakeList(c.Errors, c.Warnings);
        TMVFrmAlertList window(&list, false, MVWindows::AlertBoxDefaultHeader(), MVWindows::AlertBoxDefaultCaption(),
                               QString());
        // The window is a local variable destroyed at the end of the pass, so it must not delete
        // itself as well.
        window.SetFreeOnExit(false);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Erros e Avisos"));
        EXPECT_EQ(Child<QPushButton>(window, "btnOK")->isEnabled(), c.OkEnabled);
        EXPECT_EQ(Child<QPushButton>(window, "btnImprimir")->isEnabled(), c.PrintEnabled);
        EXPECT_TRUE(Child<QPushButton>(window, "btnCancelar")->isEnabled());
        // One row per alert: 2 errors and 3 warnings must give 5 rows.
        EXPECT_EQ(Child<QTableWidget>(window, "grdAlertas")->rowCount(), c.Errors + c.Warnings);
        EXPECT_EQ(Child<QLabel>(window, "lblErros")->text(), QStringLiteral("Erros: %1").arg(c.Errors));
    }
}

TEST(AlertListWindow, CountsAreFormattedWithThousandsDot)
{
    // The dot appears from four digits on, so a count below 1000 would prove nothing here.
    const TMVAlertList list = MakeList(0, 1234);
    TMVFrmAlertList window(&list, false, QString(), QStringLiteral("Erros e Avisos"), QString());
    window.SetFreeOnExit(false);
    EXPECT_EQ(Child<QLabel>(window, "lblAvisos")->text(), QStringLiteral("Avisos: 1.234"));
}

TEST(AlertListWindow, ErrorCodeColumnOnlyWhenAsked)
{
    TMVAlertList list;
    TMVAlert alert(TAlertType::atError, QStringLiteral("CNPJ inválido"));
    alert.AlertID = QStringLiteral("1203");
    list.AddAlert(alert);
    // The code text is expected in column 1 in both passes; the flag decides whether the column
    // and the header are hidden.
    for (bool showCode : {false, true}) {
        TMVFrmAlertList window(&list, showCode, QString(), QStringLiteral("Erros e Avisos"), QString());
        window.SetFreeOnExit(false);
        auto *grid = Child<QTableWidget>(window, "grdAlertas");
        EXPECT_EQ(grid->isColumnHidden(1), !showCode);
        EXPECT_EQ(grid->horizontalHeader()->isHidden(), !showCode);
        EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("1203"));
        EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("CNPJ inválido"));
    }
}

TEST(AlertListWindow, AlertBoxAnswersOkOrCancelFromTheButtons)
{
    struct Case
    {
        int Errors;
        const char *Button;
        int Expected;
    };
    const Case cases[] = {
        {0, "btnOK", MVWindows::mrOK},
        {0, "btnCancelar", MVWindows::mrCancel},
        {1, "btnCancelar", MVWindows::mrCancel},
        {1, "btnOK", MVWindows::mrCancel}, // disabled: the click does nothing, the window is then closed
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Button);
        const TMVAlertList list = MakeList(c.Errors, 1);
        const char *button = c.Button;
        // Queued before AlertBox is called, because that call blocks; the timer then fires inside
        // its event loop, when the window is already the active modal one.
        QTimer::singleShot(0, [button] {
            QWidget *window = QApplication::activeModalWidget();
            ASSERT_NE(window, nullptr);
            window->findChild<QPushButton *>(QString::fromLatin1(button))->click();
            // Reached as true when the click did nothing, as for btnOK with 1 error. Without the
            // close, AlertBox would go on waiting and the test would hang.
            if (window->isVisible())
                window->close(); // closing by the title bar counts as Cancel
        });
        EXPECT_EQ(MVWindows::AlertBox(&list), c.Expected);
    }
}

TEST(AlertListWindow, ReportListsEveryAlertAndTheTotals)
{
    TMVAlertList list = MakeList(1, 2);
    TMVFrmAlertList window(&list, false, QString(), QStringLiteral("Erros e Avisos"), QStringLiteral("OPERADORA X"));
    window.SetFreeOnExit(false);
    const QString html = window.ReportHtml();
    for (const char *text : {"Erros e Avisos", "Versão Aplicativo: 1.6.9.0", "OPERADORA X", "Erro 1", "Aviso 2",
                             "Total Erro(s): 1", "Total Aviso(s): 2", "Descrição do Erro"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(text))) << text;
}
