/*
 * Saves pictures of the running program's windows and then ends it. ScheduleIfAsked reads the
 * target from the environment and starts a timer, whose callback grabs the main window, the
 * screen, the other visible titled windows and last the windows named in LUMO_SCREENSHOT_WINDOWS.
 * SaveWindows hands each of those names to MakeWindow, which asks the filing and report helpers
 * first, then tries its own names and ends with MakeMovementWindow. A null pointer means that
 * nobody knows the name. A flag gathers the failures and becomes the exit code, 0 or 3.
 */
#include "TLumoScreenshot.h"

#include "TLumoScreenshotFiling.h"
#include "TLumoScreenshotRelatorio.h"

#include <EMVException.h>
#include <TMVApplication.h>
#include <email/TMVFrmSendMail.h>
#include <inicio/TFrmSuporteRemoto.h>
#include <inicio/TMVFrmAppUpdateWizard.h>
#include <mail/TMVClientSmtp.h>
#include <mail/TMVEmailEnvio.h>
#include <opcoes/TFrmOpcao.h>
#include <backup/TQBFWFrmBackupConfig.h>
#include <backup/TQBFWFrmBackupConfirma.h>
#include <backup/TQBFWFrmBackupFazer.h>
#include <backup/TQBFWFrmBackupMensagem.h>
#include <backup/TQBFWFrmBackupRestaurar.h>
#include <manutencao/TQBFWFrmManutencao.h>
#include <servidor/TFrmAbrirServidor.h>
#include <base/TMVFrmGlobalError.h>
#include <competencia/TQBFWFrmSelOperadoraCompetencia.h>
#include <TQBFWMain.h>
#include <competencia/TfrmNovaCompetencia.h>
#include <movimento/TFrmBase1.h>
#include <movimento/TFrmBase2.h>
#include <movimento/TFrmExcluiMovimento.h>
#include <movimento/TfrmMovimentoView.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QFileInfo>
#include <QPixmap>
#include <QTabWidget>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// The movement lists of inclusions and exclusions ("lista-inclusao",
// "lista-exclusao"), the movement editors of each kind, new, on the current competence
// ("movimento-inclusao", "-alteracao", "-exclusao", "-vinculacao"; with
// "-planos" at the end, their page "Vinculação Planos"), and "excluir-movimento".
std::unique_ptr<QWidget> MakeMovementWindow(const QString &name, QWidget *parent)
{
    if (name == QLatin1String("excluir-movimento"))
        return std::make_unique<TFrmExcluiMovimento>(parent);
    if (name == QLatin1String("lista-inclusao") || name == QLatin1String("lista-exclusao")) {
        std::unique_ptr<TfrmMovimentoView> lista;
        if (name == QLatin1String("lista-inclusao"))
            lista = std::make_unique<TFrmMovimentoInclusaoView>(parent);
        else
            lista = std::make_unique<TFrmMovimentoExclusaoView>(parent);
        // With a parent the list would be drawn inside it; the flag makes it a window of its own
        // and has to be set before show(), since changing it hides the widget.
        lista->setWindowFlag(Qt::Window);
        lista->resize(900, 420);
        lista->show();
        lista->AguardarCarga();
        return lista;
    }
    // Ties each base name to its movement kind; below, the first two kinds open in TFrmBase1 and
    // the other two in TFrmBase2.
    const struct { const char *Name; TTipoMovimento Tipo; } editors[] = {
        {"movimento-inclusao", TTipoMovimento::mvInclusao},
        {"movimento-alteracao", TTipoMovimento::mvAlteracao},
        {"movimento-exclusao", TTipoMovimento::mvExclusao},
        {"movimento-vinculacao", TTipoMovimento::mvVinculacao},
    };
    for (const auto &editor : editors) {
        const QString base = QString::fromLatin1(editor.Name);
        // Only the base name or the base name with "-planos" matches: "movimento-exclusao-planos"
        // stops at the third entry, while "movimento-exclusao-x" passes through all four and ends
        // in the null pointer.
        if (name != base && name != base + QStringLiteral("-planos"))
            continue;
        std::unique_ptr<TFrmMovimentoEditor> window;
        if (editor.Tipo == TTipoMovimento::mvInclusao || editor.Tipo == TTipoMovimento::mvAlteracao)
            window = std::make_unique<TFrmBase1>(editor.Tipo, true, 0, parent);
        else
            window = std::make_unique<TFrmBase2>(editor.Tipo, true, 0, parent);
        // The page is chosen as the last one, not by its title: with three pages the index is 2. A
        // page added after it would be pictured instead.
        if (name.endsWith(QLatin1String("-planos")))
            window->Paginas()->setCurrentIndex(window->Paginas()->count() - 1);
        return window;
    }
    return nullptr;
}

// The windows LUMO_SCREENSHOT_WINDOWS may name, each made on the open file.
std::unique_ptr<QWidget> MakeWindow(const QString &name, QWidget *parent)
{
    // Each helper gives a null pointer for a name it does not know, so the search goes on; a name
    // known to several places is taken by the first.
    if (auto filing = TLumoScreenshotFiling::MakeWindow(name, parent))
        return filing;
    if (auto relatorio = TLumoScreenshotRelatorio::MakeWindow(name, parent))
        return relatorio;
    if (name == QLatin1String("selecao"))
        return std::make_unique<TQBFWFrmSelOperadoraCompetencia>(parent);
    if (name == QLatin1String("nova-competencia"))
        return std::make_unique<TfrmNovaCompetencia>(parent);
    if (name == QLatin1String("abrir-servidor")) {
        // Static because the dialog receives this object and is used after the function has
        // returned.
        static TQBFWMain main;
        auto dialog = std::make_unique<TFrmAbrirServidor>(main, parent);
        dialog->EdtServidor()->setText(QStringLiteral("servidor-escritorio"));
        dialog->EdtBanco()->setText(QStringLiteral("/dados/lumo/lumo.rpsd"));
        return dialog;
    }
    if (name == QLatin1String("manutencao"))
        return std::make_unique<TQBFWFrmManutencao>(TQBFWMain::CurrentDatabase(), parent);
    if (name == QLatin1String("backup-lembrete"))
        return std::make_unique<TQBFWFrmBackupConfirma>(parent);
    if (name == QLatin1String("backup-fazer"))
        return std::make_unique<TQBFWFrmBackupFazer>(parent);
    if (name == QLatin1String("backup-fazer-concluir")) {
        // The second page, reached with the proposed name in the folder of
        // the open file.
        auto wizard = std::make_unique<TQBFWFrmBackupFazer>(parent);
        // Has to be filled in before Proximo() is called. An open file "/dados/lumo.rpsd" gives
        // "/dados/copia.rpsk".
        wizard->EdArquivo()->setText(QFileInfo(TQBFWMain::CurrentDatabase()).absolutePath()
                                     + QStringLiteral("/copia.rpsk"));
        wizard->Proximo();
        return wizard;
    }
    if (name == QLatin1String("backup-restaurar"))
        return std::make_unique<TQBFWFrmBackupRestaurar>(parent);
    if (name == QLatin1String("backup-config"))
        return std::make_unique<TQBFWFrmBackupConfig>(parent);
    if (name == QLatin1String("erro"))
        return std::make_unique<TMVFrmGlobalError>(
            QStringLiteral("Ocorreu um erro inesperado.\r\n\r\nDetalhes: exemplo de erro para a captura"), parent);
    if (name == QLatin1String("opcoes-smtp") || name == QLatin1String("opcoes-proxy")) {
        auto opcoes = std::make_unique<TFrmOpcao>(parent);
        opcoes->SetFreeOnExit(false);
        opcoes->MostrarPagina(name == QLatin1String("opcoes-smtp") ? QStringLiteral("Servidor SMTP")
                                                                   : QStringLiteral("Servidor Proxy"));
        return opcoes;
    }
    if (name == QLatin1String("enviar-email")) {
        // Static for the same reason as the object given to "abrir-servidor": the window is used
        // after this function returns.
        static TMVClientSmtp cliente;
        TMVMailMessage mensagem;
        mensagem.To = TMVMailMessage::SplitAddresses(TMVEmailEnvio::CaixaSuporte());
        mensagem.Subject = QStringLiteral("Backup ") + TMVApplication::GetInstance().ProductName();
        mensagem.Body = QStringLiteral("Registro ANS: 12345-6\nNome: OPERADORA EXEMPLO");
        mensagem.Attachments.append({TQBFWMain::CurrentDatabase(), QString()});
        return std::make_unique<TMVFrmSendMail>(mensagem, cliente, parent);
    }
    if (name == QLatin1String("suporte-remoto")) {
        auto janela = std::make_unique<TFrmSuporteRemoto>(parent);
        // The unique_ptr owns the window; if closing deleted it as well, it would be destroyed
        // twice.
        janela->setAttribute(Qt::WA_DeleteOnClose, false);
        return janela;
    }
    if (name == QLatin1String("atualizacao")) {
        // Its first page: the others need a signed update to show (the GUI
        // test saves them with LUMO_SCREENSHOT_DIR).
        TMVAppUpdater::TSetup setup;
        // Folder and name come from the running program: "/opt/lumo/lumo" gives the folder
        // "/opt/lumo" and "lumo" as both identifier and executable name.
        setup.Pasta = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
        setup.IdAplicativo = setup.NomeExecutavel = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        auto janela = std::make_unique<TMVFrmAppUpdateWizard>(setup, TMVFWSignature(), parent);
        janela->setAttribute(Qt::WA_DeleteOnClose, false);
        return janela;
    }
    // The open file's path is given for both arguments, so no backup has to be made for this
    // picture.
    if (name == QLatin1String("backup-concluido"))
        return std::make_unique<TQBFWFrmBackupMensagem>(TQBFWMain::CurrentDatabase(), TQBFWMain::CurrentDatabase(),
                                                        parent);
    return MakeMovementWindow(name, parent);
}

// Saves a picture of each window asked for, beside the main one, named
// "<base>-<window>.png". False when one could not be made or saved.
bool SaveWindows(QWidget *main, const QFileInfo &target)
{
    bool saved = true;
    // "selecao,,erro" gives two names, as empty parts are dropped. A part of blanks only is kept,
    // becomes an empty name after trimming and is reported as unavailable.
    const QStringList names =
        qEnvironmentVariable("LUMO_SCREENSHOT_WINDOWS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &raw : names) {
        const QString name = raw.trimmed();
        std::unique_ptr<QWidget> window;
        // An EMVException thrown while a window is made leaves the pointer null, so the check
        // below counts the failure and the remaining names still get their turn.
        try {
            window = MakeWindow(name, main);
        } catch (const EMVException &e) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(e.message()));
        }
        if (!window) {
            std::fprintf(stderr, "Janela não disponível para a captura: %s\n", qPrintable(name));
            saved = false;
            continue;
        }
        // Set for every window, whatever its maker did, because the unique_ptr deletes it at the
        // end of this round.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        // Lets the pending show, layout and paint events run before the window is grabbed.
        QApplication::processEvents();
        // completeBaseName drops only the last suffix: "/tmp/lumo.v2.png" with "erro" gives
        // "/tmp/lumo.v2-erro.png".
        const QString file = target.absolutePath() + QLatin1Char('/') + target.completeBaseName() + QLatin1Char('-')
                             + name + QStringLiteral(".png");
        // The save stands before the &&, so a picture is still taken after an earlier one has
        // failed.
        saved = window->grab().save(file, "PNG") && saved;
        window->hide();
    }
    return saved;
}

} // namespace

bool TLumoScreenshot::ScheduleIfAsked(QWidget *window)
{
    const QString target = qEnvironmentVariable("LUMO_SCREENSHOT");
    if (target.isEmpty())
        return false;
    bool ok = false;
    // A missing, non-numeric or negative delay becomes 1500 ms; 0 is accepted and fires as soon as
    // the event loop runs.
    int delayMs = qEnvironmentVariableIntValue("LUMO_SCREENSHOT_DELAY_MS", &ok);
    if (!ok || delayMs < 0)
        delayMs = 1500;
    // The window is also the timer's context: if it is destroyed first, the callback is dropped
    // and never uses a dead pointer.
    QTimer::singleShot(delayMs, window, [window, target] {
        // save() does not create folders, so the target's folder is made first.
        QDir().mkpath(QFileInfo(target).absolutePath());
        bool saved = window->grab().save(target, "PNG");
        // The whole screen as the user sees it: which window is in front of
        // which (a splash left over a question would show here).
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            const QFileInfo info(target);
            // Window 0 stands for the whole screen. The result of this save does not enter the
            // exit code.
            screen->grabWindow(0).save(info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
                                           + QStringLiteral("-tela.png"),
                                       "PNG");
        }
        // A window in front of the main one (a message, a dialog) is saved
        // beside it, named after the window.
        int extra = 0;
        for (QWidget *other : QApplication::topLevelWidgets()) {
            if (other == window || !other->isVisible() || other->windowTitle().isEmpty())
                continue;
            const QFileInfo info(target);
            // The number starts at 1 and counts only the windows that pass the test above:
            // "/tmp/lumo.png" gives "/tmp/lumo-janela1.png".
            const QString name = info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
                                 + QStringLiteral("-janela%1.png").arg(++extra);
            saved = other->grab().save(name, "PNG") && saved;
        }
        // Comes after the loop over the open windows, so the windows made here are not pictured
        // there as well.
        saved = SaveWindows(window, QFileInfo(target)) && saved;
        // A window waiting for the user (a message of the first activation)
        // runs a loop of its own, and another may follow it: the request to
        // end is repeated until the program's own loop has ended.
        const int code = saved ? 0 : 3;
        // Owned by the application, so it keeps ticking after this callback has returned; the exit
        // code is copied into its handler for the same reason.
        auto *ending = new QTimer(qApp);
        QObject::connect(ending, &QTimer::timeout, qApp, [code] {
            // Closing the active dialog lets its own loop return; one that opens afterwards is met
            // by the next tick, 50 ms later.
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
            QApplication::exit(code);
        });
        ending->start(50);
        QApplication::exit(code);
    });
    return true;
}
