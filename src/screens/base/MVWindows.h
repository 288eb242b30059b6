#pragma once

#include "TMVFormClass.h"

#include <QList>
#include <QMessageBox>
#include <QUrl>
#include <QString>

class QDialog;
class QWidget;
class TMVAlertList;
class TMVFiltro;
class TMVfrmForm;

// One message, alert list or modal window the program showed (or would have
// shown, when an answer was queued in advance).
struct TMVShownMessage
{
    QString Kind; // "message", "alert", "form"
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

// The window operations every screen uses: showing screens as windows or in
// a panel, message boxes, file dialogs and the alert list window.
//
// Tests drive real windows offscreen without blocking on modal boxes: an
// answer queued with setNextAnswer() is returned by the next modal box or
// window instead of showing it, and setNextFileName() answers the next file
// dialog ("" cancels). Every box asked for is recorded in ShownMessages().
class MVWindows
{
public:
    // Modal results of windows: OK and Cancel.
    static constexpr int mrOK = 1;
    static constexpr int mrCancel = 0;

    static QString AlertBoxDefaultCaption();
    static QString AlertBoxDefaultHeader();

    // Shows a screen as a window of its own. A window of that class already
    // open is brought back to normal size and reused. Modal: returns the
    // modal result; otherwise shows and focuses it and returns mrOK.
    static int ShowForm(const TMVFormClass &formClass, bool modal);
    template <class TForm>
    static int ShowForm(bool modal) { return ShowForm(TMVFormClass::Of<TForm>(), modal); }

    // Closes what the panel hosts and hosts a new screen there, borderless
    // and filling the panel.
    static TMVfrmForm *ShowFormInPanel(const TMVFormClass &formClass, QWidget *panel);
    static void HostInPanel(QWidget *form, QWidget *panel);
    static void FreeFormsPanel(QWidget *panel);

    // Runs a dialog modally, or answers for it from the test queue.
    static int ExecModal(QDialog *dialog, const QString &kind = QStringLiteral("form"));

    static QMessageBox::StandardButton MessageBox(QWidget *parent, const QString &text, const QString &title,
                                                  QMessageBox::Icon icon,
                                                  QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // Opens a web page or a folder with the desktop's own program. When there
    // is no address (descricao names what it would be: "da Ajuda") or the
    // desktop has no program for it, says so in a warning and returns false.
    static bool AbrirNoDesktop(QWidget *parent, const QUrl &endereco, const QString &descricao);
    // Warning box with OK, titled "Atenção" unless given.
    static void Aviso(QWidget *parent, const QString &text, const QString &title = QStringLiteral("Atenção"));
    // Yes/No question; true for "Sim".
    static bool Pergunta(QWidget *parent, const QString &text, const QString &title,
                         QMessageBox::StandardButton defaultButton = QMessageBox::Yes);

    // File dialogs. The filter is written as pairs "Nome|*.ext|Nome|*.ext".
    static QString GetOpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                                   const QString &filter);
    static QString GetSaveFileName(QWidget *parent, const QString &caption, const QString &fileName,
                                   const QString &filter);
    static QString QtFilter(const QString &pairFilter);
    // A save dialog whose filter pairs a description with a bare extension
    // ("PDF|PDF|Excel|XLSX"); tipo holds the description to start on and
    // receives the one chosen (unchanged when a test answers the dialog).
    static QString GetSaveFileNameExtensao(QWidget *parent, const QString &caption, const QString &fileName,
                                           const QString &filter, QString &tipo);
    // A folder chooser starting at `folder`; "" when cancelled (answered by
    // setNextFileName in the tests, as the file dialogs).
    static QString GetExistingDirectory(QWidget *parent, const QString &caption, const QString &folder);

    // The "Erros e Avisos" window; returns mrOK or mrCancel.
    static int AlertBox(const TMVAlertList *alertList, const QString &reportTitle = QString(),
                        bool showErrorCode = false, const QString &headerText = AlertBoxDefaultHeader(),
                        const QString &caption = AlertBoxDefaultCaption());

    // The alert list of a register's rules, in the window titled with the
    // current operator's name ("nome_operadora"), which also heads its report.
    static int AlertBoxOperadora(const TMVAlertList *alertList);
    // A record that could not be stored: "Erro salvar os Dados+", a line
    // break and the reason, titled "Erro".
    static void ErroSalvarDados(QWidget *parent, const QString &erro);

    // The filter of a list after its editor closed: a filter holding a LIKE
    // is rebuilt so that each value is looked for anywhere in its field,
    // whatever its letter case (TMVFiltro::ConfigurarLike); any other filter
    // stays as the user built it. True when it was rebuilt.
    static bool ConfigurarFiltroGrid(TMVFiltro &filtro);

    // Test hooks.
    static void setNextAnswer(int answer);
    static void setNextFileName(const QString &fileName);
    static void clearTestAnswers();
    static int PendingAnswers();
    static const QList<TMVShownMessage> &ShownMessages();
    static void ClearShownMessages();

private:
    static bool TakeAnswer(int &answer);
    static bool TakeFileName(QString &fileName);
    static void Record(const QString &kind, const QString &title, const QString &text, QMessageBox::Icon icon);
};
