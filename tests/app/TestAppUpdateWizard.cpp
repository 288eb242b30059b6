// The update wizard of a portable install, driven through its buttons
// against a real download server on 127.0.0.1 and an application folder
// made by the test (a control file signed with a test key).
#include "TestFolderSnapshot.h"
#include "TestLumoHome.h"
#include "TestUrlCatcher.h"

#include <TEd25519TestKey.h>
#include <TLocalPeer.h>
#include <inicio/TMVFrmAppUpdate.h>
#include <inicio/TMVFrmAppUpdateWizard.h>
#include <update/TMVAppUpdateCheck.h>

#include <QCryptographicHash>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace
{

// A missing file reads as "<ausente>" and not as empty bytes, so a comparison can tell it from an
// empty file.
QByteArray Ler(const QString &caminho)
{
    QFile file(caminho);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<ausente>");
}

// Creates the parent folder when needed and replaces what the file held. The ASSERT leaves this
// helper and marks the test as failed, but the caller's next line still runs.
void Gravar(const QString &caminho, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(caminho).path());
    QFile file(caminho);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << caminho.toStdString();
    file.write(bytes);
}

// Events run until `pronto` holds (a bound far above any expected wait, so
// a hung step fails the test instead of hanging it).
bool Esperar(const std::function<bool()> &pronto)
{
    // Each round sleeps 5 ms after up to about 10 ms of events, so 3000 rounds give up after 15 to
    // 45 seconds. Events must run here because the wizard works in this same thread's event loop.
    for (int i = 0; i < 3000 && !pronto(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    // Asked once more, so a condition that became true in the last round still counts.
    return pronto();
}

// FApp plays the installed program and FServida is the folder the local server hands out. A test
// calls Servir first, which writes the served files and starts the server, and then Assistente,
// which needs the port of that server.
class AppUpdateWizard : public TestLumoHome
{
protected:
    void SetUp() override
    {
        TestLumoHome::SetUp();
        // The installed program is "lumo", without an extension, although the control file lists
        // it as lumo.exe.
        Gravar(FApp.filePath(QStringLiteral("lumo")), "programa 1.6.9.0\n");
        Gravar(FApp.filePath(QStringLiteral("leiame.txt")), "leia-me\n");
    }

    // The control file lists lumo (served as `novo`) and the unchanged leiame.txt.
    void Servir(const QByteArray &novo, const QByteArray &servido, bool assinar = true,
        const QStringList &argumentos = {})
    {
        QByteArray controle = "versao=1.6.10.0\n";
        // The hash and the size below are taken from `novo`, while the server hands out `servido`.
        // Passing two different values therefore gives a download that does not match its control
        // file.
        const QList<std::pair<QByteArray, QByteArray>> arquivos
            = { { "lumo.exe", novo }, { "leiame.txt", "leia-me\n" } };
        for (const auto &[nome, bytes] : arquivos)
            controle += "[arquivo]\nlocalversion =" + nome
                + "\nsha256=" + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()
                + "\ntamanho=" + QByteArray::number(bytes.size())
                + "\nurl=" + QByteArray(nome).replace(".exe", "") + "\n";
        Gravar(FServida.filePath(QStringLiteral("lumo_update.inf")), controle);
        // The signature covers the exact bytes written above, so `controle` must be complete by
        // now. With `assinar` false no signature is written, but one left by an earlier call is
        // not removed either.
        if (assinar)
            Gravar(FServida.filePath(QStringLiteral("lumo_update.inf.sig")), FChave.Sign(controle));
        // Null and empty differ here: QByteArray() leaves the file off the server, while an empty
        // but non-null value would be served as a file of zero bytes.
        if (!servido.isNull())
            Gravar(FServida.filePath(QStringLiteral("lumo")), servido);
        // A second call starts the new server before the old one is destroyed, so the port can
        // change and a wizard has to be made after this call.
        FServidor = std::make_unique<TLocalPeer>(QStringLiteral("api_server.py"),
            QStringList { QStringLiteral("--pasta"), FServida.path() } + argumentos);
        ASSERT_TRUE(FServidor->Started()) << FServidor->Error().toStdString();
    }

    std::unique_ptr<TMVFrmAppUpdateWizard> Assistente()
    {
        TMVAppUpdater::TSetup setup;
        setup.Pasta = FApp.path();
        setup.ControlUrl = QUrl(
            QStringLiteral("http://127.0.0.1:%1/arquivos/lumo_update.inf").arg(FServidor->Port()));
        setup.IdAplicativo = QStringLiteral("lumo");
        setup.NomeExecutavel = QStringLiteral("lumo");
        // The public half of the test key is handed over explicitly, so the control file signed in
        // Servir can be verified whatever key the build carries.
        auto assistente
            = std::make_unique<TMVFrmAppUpdateWizard>(setup, TMVFWSignature(FChave.PublicKey()));
        // The restart is replaced by a counter, so the test process goes on and can check when it
        // was asked for. The lambda holds `this`, so the wizard must not outlive the fixture.
        assistente->SetReiniciar([this] { ++FReinicios; });
        assistente->show();
        return assistente;
    }

    // With LUMO_SCREENSHOT_DIR set, each page is saved there as a picture
    // (for looking at it; nothing is compared).
    static void Foto(TMVFrmAppUpdateWizard &assistente, const QString &pagina)
    {
        const QString folder = qEnvironmentVariable("LUMO_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        // Pending layout and paint events run first, so that the picture shows the page just
        // reached.
        QCoreApplication::processEvents();
        EXPECT_TRUE(assistente.grab().save(
            folder + QStringLiteral("/atualizacao-") + pagina + QStringLiteral(".png"), "PNG"));
    }

    // click() on a disabled button does nothing, and on a hidden one it still works. Checking both
    // first makes the test fail here, with the button's text, and not at some later page check.
    static void Clicar(QPushButton *botao)
    {
        ASSERT_TRUE(botao->isVisible() && botao->isEnabled()) << botao->text().toStdString();
        botao->click();
    }

    // The visible buttons' texts, and their Alt letters all different.
    static QStringList Botoes(TMVFrmAppUpdateWizard &assistente)
    {
        QStringList textos;
        QSet<QChar> letras;
        for (QPushButton *botao : assistente.findChildren<QPushButton *>()) {
            // isVisibleTo asks whether the button would show with the wizard, so buttons hidden on
            // the current page are left out. The order of the result is that of findChildren, and
            // the expected lists depend on it.
            if (!botao->isVisibleTo(&assistente))
                continue;
            textos << botao->text();
            // The Alt letter is the one after '&': "C&ontinuar >" gives 'o' and "&Cancelar" gives
            // 'c'. Letters are compared in lower case, so "&C" and "&c" would clash.
            const qsizetype e = botao->text().indexOf(QLatin1Char('&'));
            EXPECT_GE(e, 0) << botao->text().toStdString();
            EXPECT_FALSE(letras.contains(botao->text().at(e + 1).toLower()))
                << botao->text().toStdString();
            letras.insert(botao->text().at(e + 1).toLower());
        }
        return textos;
    }

    TEd25519TestKey FChave;
    QTemporaryDir FApp;
    QTemporaryDir FServida;
    // Declared after FServida, so it is destroyed first and the server is gone before the folder
    // it serves is deleted.
    std::unique_ptr<TLocalPeer> FServidor;
    int FReinicios = 0;
};

using TPagina = TMVFrmAppUpdateWizard::TPagina;


// A build without the maker's key takes no downloaded file: a portable
// install is told of the new version and sent to the download page, as a
// package install is, and no wizard opens.
TEST_F(AppUpdateWizard, ABuildWithoutTheMakersKeySendsToTheDownloadPage)
{
    // With a key in the build a portable install takes another path, so there is nothing to check
    // here.
    if (TMVFWSignature().HasKey())
        GTEST_SKIP() << "this build carries the maker's key";
    const QList<TMVAppUpdateResult::TKind> tipos
        = { TMVAppUpdateResult::TKind::NewerInstalled, TMVAppUpdateResult::TKind::NewerPortable };
    for (const TMVAppUpdateResult::TKind tipo : tipos) {
        SCOPED_TRACE(static_cast<int>(tipo));
        // Messages pile up between passes, and the check below expects exactly one.
        MVWindows::ClearShownMessages();
        TestUrlCatcher catcher;
        TMVAppUpdateResult resultado;
        resultado.Kind = tipo;
        resultado.Versao = QStringLiteral("1.6.10.0");
        resultado.ControlUrl = QStringLiteral("http://127.0.0.1:9/arquivos/lumo/lumo_update.inf");
        resultado.Pagina = QStringLiteral("http://127.0.0.1:9/download");
        // Queued before the call, since Responder shows its message box and needs the answer at
        // that point.
        MVWindows::setNextAnswer(QMessageBox::Ok);
        TMVFrmAppUpdate::Responder(nullptr, resultado);
        QCoreApplication::processEvents();
        ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
        EXPECT_TRUE(MVWindows::ShownMessages().first().Text.startsWith(
            QStringLiteral("Uma  nova versão está disponível")));
        EXPECT_TRUE(MVWindows::ShownMessages().first().Text.contains(
            QStringLiteral("Nova versão: 1.6.10.0")));
        EXPECT_EQ(catcher.Opened, QList<QUrl>({ QUrl(resultado.Pagina) }));
        bool assistente = false;
        // The wizard would be a window of its own, so the top-level widgets are searched;
        // qobject_cast gives null for those of another class.
        for (QWidget *janela : QApplication::topLevelWidgets())
            assistente = assistente || qobject_cast<TMVFrmAppUpdateWizard *>(janela);
        EXPECT_FALSE(assistente);
    }
}

TEST_F(AppUpdateWizard, WalksThePagesReplacesTheChangedFileAndRestarts)
{
    const QByteArray novo("programa 1.6.10.0\n");
    Servir(novo, novo);
    auto assistente = Assistente();
    // The title names the word size of the running build: pointers of 8 bytes give " 64-bit",
    // others " 32-bit".
    EXPECT_EQ(assistente->windowTitle(),
        QStringLiteral("Atualização automática ") + TMVApplication::GetInstance().ProductName()
            + (sizeof(void *) == 8 ? QStringLiteral(" 64-bit") : QStringLiteral(" 32-bit")));
    EXPECT_EQ(Botoes(*assistente),
        QStringList({ QStringLiteral("&Iniciar"), QStringLiteral("&Cancelar") }));
    Foto(*assistente, QStringLiteral("inicio"));

    Clicar(assistente->BtnAvancar());
    // The click starts work that goes on in the event loop, so the page is read once the wizard is
    // no longer busy.
    ASSERT_TRUE(Esperar([&] { return !assistente->Ocupado(); }));
    ASSERT_EQ(assistente->Pagina(), TPagina::NovaVersao) << assistente->Mensagem().toStdString();
    // leiame.txt is in the control file too, but its installed content has the same hash, so lumo
    // alone is to be replaced.
    EXPECT_EQ(assistente->Arquivos(), QStringList(QStringLiteral("lumo")));
    EXPECT_EQ(assistente->findChild<QLabel *>(QStringLiteral("lblNovaVersao"))->text(),
        "Nova versão: 1.6.10.0");
    EXPECT_TRUE(assistente->findChild<QLabel *>(QStringLiteral("lblVersaoAtual"))
                    ->text()
                    .startsWith("Versão atual: "));
    EXPECT_EQ(Botoes(*assistente),
        QStringList({ QStringLiteral("C&ontinuar >"), QStringLiteral("&Cancelar") }));
    Foto(*assistente, QStringLiteral("nova-versao"));

    Clicar(assistente->BtnAvancar());
    ASSERT_TRUE(Esperar([&] { return !assistente->Ocupado(); }));
    ASSERT_EQ(assistente->Pagina(), TPagina::Download);
    // 1000 is the value of the finished bar, not a count of bytes or files.
    EXPECT_EQ(assistente->findChild<QProgressBar *>(QStringLiteral("pbTotal"))->value(), 1000);
    EXPECT_EQ(Botoes(*assistente),
        QStringList({ QStringLiteral("&Próximo >"), QStringLiteral("&Cancelar") }));
    Foto(*assistente, QStringLiteral("download"));
    // After the download the installed file is still the old one; the new bytes wait elsewhere
    // until a later step.
    EXPECT_EQ(Ler(FApp.filePath(QStringLiteral("lumo"))), "programa 1.6.9.0\n");

    Clicar(assistente->BtnAvancar());
    // No wait before this check: the step to the last page has to be finished when the click
    // returns.
    ASSERT_EQ(assistente->Pagina(), TPagina::Concluida);
    EXPECT_EQ(Botoes(*assistente),
        QStringList({ QStringLiteral("Concl&uir"), QStringLiteral("&Cancelar") }));
    Foto(*assistente, QStringLiteral("concluida"));
    // Arriving on the last page restarts nothing; the click on "Concl&uir" does, once.
    EXPECT_EQ(FReinicios, 0);
    Clicar(assistente->BtnAvancar());
    EXPECT_EQ(FReinicios, 1);
    EXPECT_TRUE(assistente->Aplicado());
    EXPECT_EQ(assistente->result(), QDialog::Accepted);
    EXPECT_EQ(Ler(FApp.filePath(QStringLiteral("lumo"))), novo);
    EXPECT_EQ(Ler(FApp.filePath(QStringLiteral("leiame.txt"))), "leia-me\n");
    // The old file stays until the next start.
    assistente.reset();
    EXPECT_EQ(Ler(FApp.filePath(QStringLiteral("lumo.old"))), "programa 1.6.9.0\n");
    // Does by hand the clean-up of the next start. Comparing the whole folder afterwards shows
    // that lumo.old is gone and that no staged file was left behind.
    TMVUpdateFolder::RemoverSobrasDe(FApp.path());
    EXPECT_EQ(RetratoDaPasta(FApp.path()),
        (QMap<QString, QByteArray> {
            { QStringLiteral("lumo"), novo }, { QStringLiteral("leiame.txt"), "leia-me\n" } }));
}

// What the wizard says when it cannot go on; the folder stays as it was.
TEST_F(AppUpdateWizard, ReportsRefusalsAndFailuresWithItsTextsAndLeavesTheFolder)
{
    struct TCaso {
        const char *Caso;
        QByteArray Novo; // in the control file
        QByteArray Servido; // on the server (null: absent)
        bool Assinar;
        bool Continuar; // the failure comes after "Continuar >"
        const char *Titulo;
        const char *Detalhe;
    };
    // In the last case "novo\n" and "nova\n" are both five bytes long, so the size matches and the
    // difference lies in the content. In the second case the listed file equals the installed one,
    // so there is nothing to download.
    const QList<TCaso> casos = {
        { "controle sem assinatura", "novo\n", "novo\n", false, false,
            "Não foi possível conectar ao servidor de atualização ou",
            "Ocorreu um erro durante o download: " },
        { "nada diferente", "programa 1.6.9.0\n", "programa 1.6.9.0\n", true, false,
            "Nenhum arquivo encontrado para a atualização", "1.6.10.0" },
        { "arquivo ausente no servidor", "novo\n", QByteArray(), true, true,
            "Falha ao fazer download da(s) atualizaçõe(s)",
            "Ocorreu um erro durante o download: " },
        { "arquivo adulterado", "novo\n", "nova\n", true, true,
            "Falha ao fazer download da(s) atualizaçõe(s)",
            "não confere com o arquivo de controle" },
    };
    // Taken once before the loop, so a file left behind by one pass also fails the passes after
    // it.
    const QMap<QString, QByteArray> antes = RetratoDaPasta(FApp.path());
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.Caso);
        // Servir writes files but removes none. Without these two lines a file or signature of the
        // previous case would still be served in a case that needs it absent.
        QFile::remove(FServida.filePath(QStringLiteral("lumo")));
        QFile::remove(FServida.filePath(QStringLiteral("lumo_update.inf.sig")));
        Servir(c.Novo, c.Servido, c.Assinar);
        auto assistente = Assistente();
        Clicar(assistente->BtnAvancar());
        ASSERT_TRUE(Esperar([&] { return !assistente->Ocupado(); }));
        // The first two cases fail during the check, after one click; the other two pass it and
        // fail in the download, after a second click.
        if (c.Continuar) {
            ASSERT_EQ(assistente->Pagina(), TPagina::NovaVersao)
                << assistente->Mensagem().toStdString();
            Clicar(assistente->BtnAvancar());
            ASSERT_TRUE(Esperar([&] { return !assistente->Ocupado(); }));
        }
        ASSERT_EQ(assistente->Pagina(), TPagina::Mensagem);
        const QString mensagem = assistente->Mensagem();
        EXPECT_TRUE(mensagem.startsWith(QString::fromUtf8(c.Titulo))) << mensagem.toStdString();
        EXPECT_TRUE(mensagem.contains(QString::fromUtf8(c.Detalhe))) << mensagem.toStdString();
        EXPECT_EQ(Botoes(*assistente), QStringList(QStringLiteral("&Sair")));
        Foto(*assistente, QString::fromUtf8(c.Caso).replace(QLatin1Char(' '), QLatin1Char('-')));
        // The one visible button, "&Sair", is the cancel button with another text, which is why
        // Clicar accepts it here.
        Clicar(assistente->BtnCancelar());
        EXPECT_FALSE(assistente->isVisible());
        EXPECT_EQ(RetratoDaPasta(FApp.path()), antes);
        EXPECT_EQ(FReinicios, 0);
    }
}

// "Cancelar" on the pages after the check, Escape included: nothing is
// replaced and nothing staged stays.
TEST_F(AppUpdateWizard, CancelOnAnyLaterPageReplacesNothing)
{
    const QByteArray novo("programa 1.6.10.0\n");
    Servir(novo, novo);
    const QMap<QString, QByteArray> antes = RetratoDaPasta(FApp.path());
    // All four passes use the same server and application folder, which works because a cancelled
    // update must leave both unchanged.
    const QList<std::pair<TPagina, bool>> casos = {
        { TPagina::NovaVersao, false }, { TPagina::Download, false }, { TPagina::Concluida, false },
        { TPagina::Concluida, true }, // Escape
    };
    for (const auto &[pagina, escape] : casos) {
        SCOPED_TRACE(static_cast<int>(pagina));
        auto assistente = Assistente();
        // One click leads to NovaVersao, two to Download and three to Concluida. The check for the
        // message page ends the test on a failed step, where the loop would otherwise go on
        // looking for a page that does not come.
        while (assistente->Pagina() != pagina) {
            Clicar(assistente->BtnAvancar());
            ASSERT_TRUE(Esperar([&] { return !assistente->Ocupado(); }));
            ASSERT_NE(assistente->Pagina(), TPagina::Mensagem)
                << assistente->Mensagem().toStdString();
        }
        if (escape)
            QTest::keyClick(assistente.get(), Qt::Key_Escape);
        else
            Clicar(assistente->BtnCancelar());
        EXPECT_FALSE(assistente->isVisible());
        EXPECT_EQ(assistente->result(), QDialog::Rejected);
        EXPECT_EQ(RetratoDaPasta(FApp.path()), antes);
        EXPECT_EQ(FReinicios, 0);
    }
}

TEST_F(AppUpdateWizard, CancelDuringASlowDownloadClosesAndLeavesTheFolder)
{
    const QByteArray grande(64 * 1024, 'z');
    // The extra arguments go to the server script and name lumo as the file to send slowly, so the
    // download is still running when the test cancels it.
    Servir(grande, grande, true, { QStringLiteral("--devagar"), QStringLiteral("lumo") });
    const QMap<QString, QByteArray> antes = RetratoDaPasta(FApp.path());
    auto assistente = Assistente();
    Clicar(assistente->BtnAvancar());
    ASSERT_TRUE(Esperar([&] { return !assistente->Ocupado(); }));
    ASSERT_EQ(assistente->Pagina(), TPagina::NovaVersao) << assistente->Mensagem().toStdString();
    Clicar(assistente->BtnAvancar());
    auto *atual = assistente->findChild<QProgressBar *>(QStringLiteral("pbAtual"));
    // Waits for the first progress, so the cancel falls in the middle of the transfer and not
    // before it.
    ASSERT_TRUE(Esperar([&] { return atual->value() > 0; }));
    ASSERT_TRUE(assistente->Ocupado());
    Foto(*assistente, QStringLiteral("baixando"));
    Clicar(assistente->BtnCancelar());
    // Closing is waited for, as the running download may have to stop before the window goes away.
    ASSERT_TRUE(Esperar([&] { return !assistente->isVisible(); }));
    // The bar is a child of the wizard, which is hidden but not destroyed, so it can still be
    // read. A value below 1000 shows that the download did not finish first.
    EXPECT_LT(atual->value(), 1000);
    EXPECT_EQ(assistente->result(), QDialog::Rejected);
    EXPECT_EQ(RetratoDaPasta(FApp.path()), antes);
    EXPECT_EQ(FReinicios, 0);
}

} // namespace

