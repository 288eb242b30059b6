/*
 * Opens screens as windows or inside a panel, and runs the message boxes, file choosers and alert
 * lists that wait for the user. Each of those waiting calls is logged by Record and asks
 * TakeAnswer or TakeFileName for a queued reply before it would block; only with an empty queue
 * does the real window run. The two reply queues and the log are process-wide, so a reply left
 * over from one step is handed to the next window that asks, until clearTestAnswers drops it.
 * Non-modal screens shown by ShowForm or hosted in a panel touch neither the queues nor the log.
 */
#include "MVWindows.h"

#include "TMVFrmAlertList.h"
#include "TMVfrmForm.h"

#include <TMVApplication.h>
#include <lista/TMVFiltro.h>
#include <TMVExplicacaoFalha.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QQueue>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// One first-in, first-out queue serves message boxes, modal windows and alert lists alike, so
// replies must be queued in the order the windows will ask for them.
QQueue<int> &AnswerQueue()
{
    static QQueue<int> queue;
    return queue;
}

QQueue<QString> &FileNameQueue()
{
    static QQueue<QString> queue;
    return queue;
}

QList<TMVShownMessage> &ShownList()
{
    static QList<TMVShownMessage> list;
    return list;
}

// Modal windows belong to the main window when there is one, so they stay in
// front of it and open centred on it.
QWidget *MainWindow()
{
    // Takes the first main window found. Before one exists the result is null, and the dialogs
    // simply open without a parent.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow *>(w))
            return w;
    }
    return nullptr;
}

// This name is the key by which ShowForm recognises a window that is already open, so the search
// and the creation must both build it here.
QString FormObjectName(const QString &className)
{
    return QStringLiteral("x") + className;
}

} // namespace

QString MVWindows::AlertBoxDefaultCaption()
{
    return QStringLiteral("Erros e Avisos");
}

QString MVWindows::AlertBoxDefaultHeader()
{
    return QStringLiteral("Os erros são impeditivos de continuar, os aviso apenas alertam para uma possível "
                          "situação de erro");
}

int MVWindows::ShowForm(const TMVFormClass &formClass, bool modal)
{
    if (formClass.IsNull())
        return mrCancel;
    const QString name = FormObjectName(formClass.ClassName);
    TMVfrmForm *form = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Only top-level widgets are searched. A screen hosted in a panel carries the same kind of
        // name but is a child widget, so it is not found and a separate window is created.
        if (w->objectName() == name) {
            form = qobject_cast<TMVfrmForm *>(w);
            if (form) {
                form->showNormal();
                break;
            }
        }
    }
    if (!form) {
        form = formClass.Create(MainWindow());
        // Without the name the next ShowForm of this class would miss this window and open a
        // second one.
        form->setObjectName(name);
    }
    if (modal)
        return ExecModal(form);
    form->show();
    form->raise();
    form->activateWindow();
    form->setFocus();
    return mrOK;
}

void MVWindows::HostInPanel(QWidget *form, QWidget *panel)
{
    QLayout *layout = panel->layout();
    if (!layout) {
        layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // Changing the parent hides a widget, which is why show() has to follow once it is in the
    // layout.
    form->setParent(panel, Qt::Widget); // no border, no title bar
    layout->addWidget(form);
    form->show();
    form->setFocus();
}

TMVfrmForm *MVWindows::ShowFormInPanel(const TMVFormClass &formClass, QWidget *panel)
{
    // The panel is emptied before the class is checked, so a null class serves to clear the panel
    // and returns null.
    FreeFormsPanel(panel);
    if (formClass.IsNull())
        return nullptr;
    TMVfrmForm *form = formClass.Create(nullptr);
    form->setObjectName(FormObjectName(formClass.ClassName));
    HostInPanel(form, panel);
    return form;
}

void MVWindows::FreeFormsPanel(QWidget *panel)
{
    // Direct children are enough, since what lies deeper is destroyed with them. The layout is not
    // a widget, so it stays and HostInPanel uses it again.
    const QList<QWidget *> hosted = panel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *w : hosted) {
        // Taken out of the layout at once, because the old screen lives on until the event loop
        // runs and would otherwise still be managed beside the new one.
        if (panel->layout())
            panel->layout()->removeWidget(w);
        // Freed once control returns to the event loop: the screen may be the
        // one whose handler asked for the change.
        w->hide();
        w->deleteLater();
    }
}

int MVWindows::ExecModal(QDialog *dialog, const QString &kind)
{
    int answer = 0;
    // The queued value is returned as it is, without being checked against mrOK or mrCancel.
    if (TakeAnswer(answer)) {
        Record(kind, dialog->windowTitle(), QString(), QMessageBox::NoIcon);
        // exec() deletes a dialog with this attribute when it finishes. As exec() is skipped here,
        // the deletion is done by hand, so in both cases the caller must not touch such a dialog
        // afterwards; without the attribute the dialog remains the caller's.
        if (dialog->testAttribute(Qt::WA_DeleteOnClose))
            delete dialog;
        return answer;
    }
    // Logged before exec(), which returns only after the user has closed the window.
    Record(kind, dialog->windowTitle(), QString(), QMessageBox::NoIcon);
    return dialog->exec() == QDialog::Accepted ? mrOK : mrCancel;
}

QMessageBox::StandardButton MVWindows::MessageBox(QWidget *parent, const QString &text, const QString &title,
                                                  QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                                  QMessageBox::StandardButton defaultButton)
{
    // A failure of the engine or of the disk reaches the user with its cause
    // in Portuguese first and without the statement that failed.
    const QString shown = TMVExplicacaoFalha::Mensagem(text);
    // The log receives the explained text and not the one passed in, so a comparison with
    // ShownMessages() must expect the converted wording.
    Record(QStringLiteral("message"), title, shown, icon);
    int answer = 0;
    // The number is cast straight to a button, so a reply meant for a message box must be a
    // StandardButton value such as QMessageBox::Yes and not mrOK.
    if (TakeAnswer(answer))
        return static_cast<QMessageBox::StandardButton>(answer);

    // On the heap and watched: a window that goes away while the box waits
    // (a screen replaced, a list closed during its own error) takes the box
    // with it, and the answer is then "no button".
    QPointer<QMessageBox> box = new QMessageBox(icon, title, shown, buttons, parent ? parent : MainWindow());
    // The captions are the system's own, whatever translation is loaded.
    const struct { QMessageBox::StandardButton Button; const char *Caption; } captions[] = {
        {QMessageBox::Ok, "&OK"}, {QMessageBox::Cancel, "&Cancelar"},
        {QMessageBox::Yes, "&Sim"}, {QMessageBox::No, "&Não"},
    };
    for (const auto &c : captions) {
        // button() returns null for a button that was not asked for, so only those present in the
        // box are renamed.
        if (QAbstractButton *b = box->button(c.Button))
            b->setText(QString::fromUtf8(c.Caption));
    }
    if (defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(defaultButton);
    // exec() runs its own event loop, in which the parent may be destroyed and the box with it.
    // The pointer must therefore be tested again before the box is used or deleted.
    const int resposta = box->exec();
    if (!box)
        return QMessageBox::NoButton;
    delete box.data();
    return static_cast<QMessageBox::StandardButton>(resposta);
}

bool MVWindows::AbrirNoDesktop(QWidget *parent, const QUrl &endereco, const QString &descricao)
{
    if (endereco.isEmpty() || !endereco.isValid()) {
        Aviso(parent, QStringLiteral("O endereço ") + descricao + QStringLiteral(" não está configurado nesta instalação."));
        return false;
    }
    if (QDesktopServices::openUrl(endereco))
        return true;
    // A local file address is worded as a folder and shown with the system's own separators;
    // anything else is worded as a web page.
    const bool pasta = endereco.isLocalFile();
    Aviso(parent, QStringLiteral("Não foi possível abrir ") + (pasta ? QStringLiteral("a pasta ") : QStringLiteral("o endereço "))
                      + (pasta ? QDir::toNativeSeparators(endereco.toLocalFile()) : endereco.toDisplayString())
                      + QStringLiteral(".\r\n\r\nNenhum programa deste computador está configurado para abrir ")
                      + (pasta ? QStringLiteral("pastas") : QStringLiteral("páginas da internet"))
                      + QStringLiteral(". Abra-") + (pasta ? QStringLiteral("a") : QStringLiteral("o"))
                      + QStringLiteral(" por outro caminho ou peça ajuda ao responsável pelo computador."));
    return false;
}

void MVWindows::Aviso(QWidget *parent, const QString &text, const QString &title)
{
    MessageBox(parent, text, title, QMessageBox::Warning);
}

bool MVWindows::Pergunta(QWidget *parent, const QString &text, const QString &title,
                         QMessageBox::StandardButton defaultButton)
{
    // Only "Sim" counts as agreement: a box that vanished while waiting answers NoButton and so
    // gives false.
    return MessageBox(parent, text, title, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, defaultButton)
           == QMessageBox::Yes;
}

QString MVWindows::QtFilter(const QString &pairFilter)
{
    const QStringList parts = pairFilter.split(QLatin1Char('|'));
    QStringList filters;
    // "PDF|*.pdf|Imagens|*.png;*.jpg" becomes "PDF (*.pdf);;Imagens (*.png *.jpg)". A last part
    // without a partner is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts.at(i).trimmed();
        QString pattern = parts.at(i + 1).trimmed();
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (pattern == QLatin1String("*.*"))
            pattern = QStringLiteral("*");
        // A name that already has a parenthesis is kept as written and its separate pattern is not
        // used, so that parenthesis must hold the pattern itself.
        if (!name.contains(QLatin1Char('(')))
            name += QStringLiteral(" (") + pattern + QLatin1Char(')');
        filters << name;
    }
    return filters.join(QStringLiteral(";;"));
}

QString MVWindows::GetOpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                                   const QString &filter)
{
    Record(QStringLiteral("open-file"), caption, folder, QMessageBox::NoIcon);
    QString fileName;
    // An empty queued name still counts as a reply and is returned like a cancelled dialog; the
    // queue being empty is what opens the real one.
    if (TakeFileName(fileName))
        return fileName;
    return QFileDialog::getOpenFileName(parent ? parent : MainWindow(), caption, folder, QtFilter(filter));
}

QString MVWindows::GetSaveFileName(QWidget *parent, const QString &caption, const QString &fileName,
                                   const QString &filter)
{
    Record(QStringLiteral("save-file"), caption, fileName, QMessageBox::NoIcon);
    QString chosen;
    if (TakeFileName(chosen))
        return chosen;
    // The callers ask their own question before replacing a file.
    return QFileDialog::getSaveFileName(parent ? parent : MainWindow(), caption, fileName, QtFilter(filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString MVWindows::GetSaveFileNameExtensao(QWidget *parent, const QString &caption, const QString &fileName,
                                           const QString &filter, QString &tipo)
{
    Record(QStringLiteral("save-file"), caption, fileName, QMessageBox::NoIcon);
    QString chosen;
    if (TakeFileName(chosen))
        return chosen;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList descriptions;
    QStringList filters;
    QString selected;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The extension comes bare and is offered as given and in lower case, for file systems
        // that tell them apart: "Excel|XLSX" gives "Excel (*.XLSX *.xlsx)".
        const QString extension = parts.at(i + 1).trimmed();
        filters << QStringLiteral("%1 (*.%2 *.%3)").arg(parts.at(i).trimmed(), extension, extension.toLower());
        descriptions << parts.at(i).trimmed();
        // If tipo matches no description, selected stays empty and names no starting filter.
        if (descriptions.last() == tipo)
            selected = filters.last();
    }
    chosen = QFileDialog::getSaveFileName(parent ? parent : MainWindow(), caption, fileName, filters.join(QStringLiteral(";;")),
                                          &selected, QFileDialog::DontConfirmOverwrite);
    // The dialog reports the chosen filter as its full text. Both lists are filled in step, so its
    // position in filters also finds the bare description; a cancelled dialog leaves tipo as it
    // was.
    const qsizetype index = filters.indexOf(selected);
    if (!chosen.isEmpty() && index >= 0)
        tipo = descriptions.at(index);
    return chosen;
}

QString MVWindows::GetExistingDirectory(QWidget *parent, const QString &caption, const QString &folder)
{
    Record(QStringLiteral("folder"), caption, folder, QMessageBox::NoIcon);
    QString chosen;
    if (TakeFileName(chosen))
        return chosen;
    return QFileDialog::getExistingDirectory(parent ? parent : MainWindow(), caption, folder);
}

int MVWindows::AlertBox(const TMVAlertList *alertList, const QString &reportTitle, bool showErrorCode,
                        const QString &headerText, const QString &caption)
{
    // The window is built even when a reply is queued, so its constructor runs in tests too; only
    // exec() is skipped, and the window is then deleted here.
    auto *window = new TMVFrmAlertList(alertList, showErrorCode, headerText, caption, reportTitle, MainWindow());
    window->setObjectName(QStringLiteral("xTMVFrmAlertList"));
    Record(QStringLiteral("alert"), caption, alertList ? alertList->ToStringMessage() : QString(),
           QMessageBox::NoIcon);
    int answer = 0;
    if (TakeAnswer(answer)) {
        delete window;
        return answer;
    }
    return window->exec() == QDialog::Accepted ? mrOK : mrCancel;
}

int MVWindows::AlertBoxOperadora(const TMVAlertList *alertList)
{
    const TMVApplication &app = TMVApplication::GetInstance();
    // When the variable is missing or empty, the report title stays empty and the window falls
    // back to the default caption.
    const QString operadora = app.HasVar(QStringLiteral("nome_operadora"))
                                  ? app.GetVarText(QStringLiteral("nome_operadora"))
                                  : QString();
    return AlertBox(alertList, operadora, false, AlertBoxDefaultHeader(),
                    operadora.isEmpty() ? AlertBoxDefaultCaption() : operadora);
}

void MVWindows::ErroSalvarDados(QWidget *parent, const QString &erro)
{
    MessageBox(parent, QStringLiteral("Erro salvar os Dados+\r\n") + erro, QStringLiteral("Erro"),
               QMessageBox::Critical);
}

bool MVWindows::ConfigurarFiltroGrid(TMVFiltro &filtro)
{
    return filtro.ConfigurarLike();
}

void MVWindows::setNextAnswer(int answer)
{
    AnswerQueue().enqueue(answer);
}

void MVWindows::setNextFileName(const QString &fileName)
{
    FileNameQueue().enqueue(fileName);
}

void MVWindows::clearTestAnswers()
{
    // Drops only the pending replies; the log of shown windows has its own ClearShownMessages().
    AnswerQueue().clear();
    FileNameQueue().clear();
}

int MVWindows::PendingAnswers()
{
    // Counts both queues together, so a value above zero after a scenario means that some expected
    // window never asked for its reply.
    return static_cast<int>(AnswerQueue().size() + FileNameQueue().size());
}

const QList<TMVShownMessage> &MVWindows::ShownMessages()
{
    // This is the live list and not a snapshot: later windows are added to it and
    // ClearShownMessages() empties it, so copy it to keep an earlier state.
    return ShownList();
}

void MVWindows::ClearShownMessages()
{
    ShownList().clear();
}

bool MVWindows::TakeAnswer(int &answer)
{
    // On an empty queue the caller's variable is left untouched, so it may be read only after a
    // true result.
    if (AnswerQueue().isEmpty())
        return false;
    answer = AnswerQueue().dequeue();
    return true;
}

bool MVWindows::TakeFileName(QString &fileName)
{
    if (FileNameQueue().isEmpty())
        return false;
    fileName = FileNameQueue().dequeue();
    return true;
}

void MVWindows::Record(const QString &kind, const QString &title, const QString &text, QMessageBox::Icon icon)
{
    // Entries stay in the order the windows were asked for and accumulate until
    // ClearShownMessages().
    ShownList().append(TMVShownMessage{kind, title, text, icon});
    // For whoever drives the program from outside (support, tests of whole
    // processes): one line per window, before it waits for the user.
    static const bool trace = qEnvironmentVariableIsSet("LUMO_TRACE_WINDOWS");
    if (trace) {
        std::fprintf(stderr, "janela %s: %s\n", qPrintable(kind), qPrintable(title));
        // Flushed at once so that a watching process sees the line while the window is still
        // waiting.
        std::fflush(stderr);
    }
}
