// Every dialog of the program, opened on a real working file: no two of its
// controls take the same Alt letter, and it fits a 1024×768 screen. The
// main window's menus are walked the same way.
#include "TestLumoHome.h"

#include <backup/TQBFWFrmBackupConfig.h>
#include <backup/TQBFWFrmBackupConfirma.h>
#include <backup/TQBFWFrmBackupFazer.h>
#include <backup/TQBFWFrmBackupMensagem.h>
#include <backup/TQBFWFrmBackupRestaurar.h>
#include <base/TMVFrmAlertList.h>
#include <base/TMVFrmGlobalError.h>
#include <base/TMVFrmProgress.h>
#include <competencia/TQBFWFrmSelOperadoraCompetencia.h>
#include <competencia/TfrmNovaCompetencia.h>
#include <inicio/TFrmSobre.h>
#include <inicio/TMVFrmAppUpdateWizard.h>
#include <manutencao/TQBFWFrmManutencao.h>
#include <TMVAlertList.h>
#include <TViewMain.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <functional>
#include <memory>

namespace {

using DialogsKeyboard = TestLumoHome;

// The letter after a single "&" ("&&" is a literal ampersand); 0 when none.
QChar Accelerator(const QString &text)
{
    // Stopping one short of the end keeps at(i + 1) in range, so a lone "&" at the end gives no
    // letter. The size is signed, which makes an empty text end the loop at once.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        // Skips both characters of a pair, one here and one in the loop step; otherwise the second
        // "&" would be taken for a marker. "A && B &Salvar" therefore gives "s".
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        // Lower case makes "&Concluir" and "&cancelar" count as the same letter. The first marked
        // letter wins and later ones are ignored.
        return text.at(i + 1).toLower();
    }
    return QChar();
}

// Texts that take an Alt letter among the controls the dialog shows.
QStringList AcceleratedTexts(QWidget *dialog)
{
    QStringList texts;
    // The search goes through all levels, so controls inside frames and group boxes are compared
    // with those of the dialog itself.
    for (QWidget *w : dialog->findChildren<QWidget *>()) {
        // isVisibleTo leaves out hidden controls and those on pages not currently shown, so two
        // controls that never appear together may share a letter.
        if (!w->isVisibleTo(dialog))
            continue;
        // A label is counted only when it has a buddy, the control its letter moves the focus to,
        // and a group box only when it can be checked.
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            texts << button->text();
        else if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy())
            texts << label->text();
        else if (auto *group = qobject_cast<QGroupBox *>(w); group && group->isCheckable())
            texts << group->title();
    }
    return texts;
}

// "letter: text, text" for every letter taken more than once.
QStringList Repeated(const QStringList &texts)
{
    // The map is sorted by letter, so the result has the same order on each run. Texts without a
    // letter give a null QChar and are left out.
    QMap<QChar, QStringList> byLetter;
    for (const QString &text : texts) {
        const QChar letter = Accelerator(text);
        if (!letter.isNull())
            byLetter[letter] << text;
    }
    QStringList repeated;
    for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it)
        if (it.value().size() > 1)
            repeated << QString(it.key()) + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    return repeated;
}

TEST(DialogsKeyboardHelpers, AcceleratorIsTheLetterAfterASingleAmpersand)
{
    EXPECT_EQ(Accelerator(QStringLiteral("&Concluir")), QChar(u'c'));
    EXPECT_EQ(Accelerator(QStringLiteral("Concl&uir")), QChar(u'u'));
    EXPECT_EQ(Accelerator(QStringLiteral("A && B &Salvar")), QChar(u's'));
    EXPECT_TRUE(Accelerator(QStringLiteral("Sem letra")).isNull());
    // "c" is taken twice and reported with both texts; "o" is taken once and does not appear.
    EXPECT_EQ(Repeated({QStringLiteral("&Concluir"), QStringLiteral("&Cancelar"), QStringLiteral("&OK")}),
              QStringList(QStringLiteral("c: &Concluir, &Cancelar")));
}

TEST_F(DialogsKeyboard, EveryDialogHasUniqueAcceleratorsAndFitsTheSmallScreen)
{
    WithDatabase();
    NovaCompetencia(RegistrosValidos(1).value(0), QStringLiteral("OPERADORA ALFA SAUDE"), QStringLiteral("2024/01"));
    // The alert dialog receives a pointer to this list, so the list is declared before the loop
    // and outlives the dialog.
    TMVAlertList alertas;
    alertas.AddAlert(QStringLiteral("Um erro de exemplo"));
    const QString banco = Home(QStringLiteral("lumo.rpsd"));

    // Holds functions that build the dialogs, not the dialogs themselves, so each one is created
    // in its turn and destroyed before the next. The name beside it identifies the dialog when a
    // check fails.
    const QList<QPair<const char *, std::function<QDialog *()>>> dialogs = {
        {"Fazer Backup", [] { return new TQBFWFrmBackupFazer; }},
        {"Restaurar Backup", [] { return new TQBFWFrmBackupRestaurar; }},
        {"Configurações do Backup", [] { return new TQBFWFrmBackupConfig; }},
        {"Backup Automático", [] { return new TQBFWFrmBackupConfirma; }},
        {"Backup Concluído", [banco] { return new TQBFWFrmBackupMensagem(banco, banco); }},
        {"Manutenção", [banco] { return new TQBFWFrmManutencao(banco); }},
        {"Selecionar Operadora e Competência", [] { return new TQBFWFrmSelOperadoraCompetencia; }},
        {"Nova Competência", [] { return new TfrmNovaCompetencia; }},
        {"Sobre", [] { return new TFrmSobre; }},
        {"Erros e Avisos",
         [&alertas] {
             return new TMVFrmAlertList(&alertas, false, QStringLiteral("Cabeçalho"), QStringLiteral("Erros e Avisos"),
                                        QString());
         }},
        {"Progresso", [] { return new TMVFrmProgress; }},
        {"Ocorreu um Problema", [] { return new TMVFrmGlobalError(QStringLiteral("detalhes")); }},
        {"Atualização automática",
         [this] {
             TMVAppUpdater::TSetup setup;
             setup.Pasta = Home(QString());
             // The control address is on the local machine, so the test depends on no outside
             // server.
             setup.ControlUrl = QUrl(QStringLiteral("http://127.0.0.1:9/arquivos/lumo_update.inf"));
             setup.IdAplicativo = setup.NomeExecutavel = QStringLiteral("lumo");
             return new TMVFrmAppUpdateWizard(setup, TMVFWSignature());
         }},
    };
    const QSize pequena(1024, 768);
    for (const auto &[name, make] : dialogs) {
        SCOPED_TRACE(name);
        std::unique_ptr<QDialog> dialog(make());
        // The unique_ptr owns the dialog. With this attribute left on, closing the dialog would
        // delete it as well, and it would be freed twice.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->show();
        // The layout and the window frame are settled only after the events of show() have been
        // handled; the sizes below depend on both.
        QCoreApplication::processEvents();
        const QStringList texts = AcceleratedTexts(dialog.get());
        EXPECT_EQ(Repeated(texts), QStringList()) << texts.join(QStringLiteral(" | ")).toStdString();
        EXPECT_LE(dialog->frameGeometry().width(), pequena.width());
        EXPECT_LE(dialog->frameGeometry().height(), pequena.height());
        // The size shown may be smaller than what the contents need, so the layout's own minimum
        // is checked too.
        EXPECT_LE(dialog->minimumSizeHint().width(), pequena.width());
        EXPECT_LE(dialog->minimumSizeHint().height(), pequena.height());
        dialog->hide();
    }
}

TEST_F(DialogsKeyboard, MainWindowMenusHaveUniqueAcceleratorsAndFitTheSmallScreen)
{
    TViewMain window;
    QStringList titles;
    for (QAction *menu : window.menuBar()->actions()) {
        titles << menu->text();
        QStringList items;
        // Letters have to be unique within one menu, since one is open at a time. The same letter
        // may occur in two different menus, so the items are gathered afresh for each.
        for (QAction *item : menu->menu()->actions())
            if (!item->isSeparator())
                items << item->text();
        EXPECT_EQ(Repeated(items), QStringList()) << menu->text().toStdString();
    }
    // The titles stand side by side in the menu bar and are compared with one another, apart from
    // the items.
    EXPECT_EQ(Repeated(titles), QStringList());
    EXPECT_LE(window.minimumSizeHint().width(), 1024);
    EXPECT_LE(window.minimumSizeHint().height(), 768);
}

} // namespace
