// The update of a portable install against a real download server on
// 127.0.0.1: a control file signed with a test key, the files it lists, and
// an application folder made by the test. Whatever fails, the folder must be
// exactly as before: compared entry by entry, contents byte for byte.
#include "update/TMVAppUpdater.h"
#include "EMVNetError.h"
#include "TEd25519TestKey.h"
#include "TLocalPeer.h"
#include "update/TMVAppRestart.h"
#include "update/TMVFWDownload.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <thread>

namespace
{

// Every entry under a folder: files with their bytes, links with their
// target, folders as such; hidden ones included.
QMap<QString, QByteArray> Retrato(const QString &pasta)
{
    QMap<QString, QByteArray> retrato;
    // Links to folders are listed but not entered, as FollowSymlinks is not given, so a link to
    // the outside adds one entry and none of the outside's content. On Unix, System also brings in
    // links whose target is missing.
    QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString nome = QDir(pasta).relativeFilePath(info.filePath());
        // Asked before isDir, which follows links: a link to a folder would otherwise be recorded
        // as a plain folder, and swapping one for the other would go unseen.
        if (info.isSymLink()) {
            retrato[nome] = "-> " + info.symLinkTarget().toUtf8();
        } else if (info.isDir()) {
            // Folders have an entry of their own, so one left behind empty makes two pictures
            // differ. Permissions are not recorded; a test that cares must compare them itself.
            retrato[nome] = "<pasta>";
        } else {
            QFile file(info.filePath());
            file.open(QIODevice::ReadOnly);
            retrato[nome] = file.readAll();
        }
    }
    return retrato;
}

// Writes a whole file, replacing what was there and making the folders above it; the bytes are
// flushed when the QFile goes out of scope. A failed ASSERT_TRUE leaves only this function, so the
// caller carries on with the failure recorded.
void Gravar(const QString &caminho, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(caminho).path());
    QFile file(caminho);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << caminho.toStdString();
    file.write(bytes);
}

// A missing file reads as "<ausente>", so a comparison cannot mistake it for an empty one.
QByteArray Ler(const QString &caminho)
{
    QFile file(caminho);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<ausente>");
}

// One entry of the control file; `servido` is what the server holds.
struct TEntrada {
    QString Nome; // as the control file names it
    QByteArray Conteudo; // what the digest and the size are made of
    QString Servido; // the file name on the server
};

// Gives each test an installed folder (FApp), a served folder (FServida) and a fresh signing key.
// The order is: Servido places the files, Servir writes the control file and starts the server,
// Atualizador builds the updater. Url reads the port from FServidor, which is null until Servir
// has run, so Atualizador cannot come first.
class AppUpdater : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Gravar(Instalado(QStringLiteral("lumo")), "programa 1.6.9.0\n");
        // An unusual mode, rwxr-x---, that a newly written file would not get by itself, so a
        // replacement that loses the old permissions shows up.
        QFile::setPermissions(Instalado(QStringLiteral("lumo")),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                | QFile::ExeGroup);
        Gravar(Instalado(QStringLiteral("leiame.txt")), "leia-me da versão atual\n");
        Gravar(Instalado(QStringLiteral("lib/modulo.so")), "módulo antigo\n");
    }

    QString Instalado(const QString &nome) const { return FApp.filePath(nome); }
    QString Url(const QString &nome) const
    {
        return QStringLiteral("http://127.0.0.1:%1/arquivos/%2").arg(FServidor->Port()).arg(nome);
    }

    // Writes the control file (signed unless told otherwise) and starts the server.
    void Servir(const QList<TEntrada> &entradas, const QStringList &argumentos = {},
        bool assinar = true, const QByteArray &extra = {})
    {
        // Digest and size come from Conteudo and not from the file on the server, so a test can
        // serve something else and get a mismatch. The url is a bare name, resolved against the
        // control file's own address: "lumo" becomes /arquivos/lumo on the same host and port.
        QByteArray controle = "; controle de teste\nversao=1.6.10.0\n";
        for (const TEntrada &e : entradas) {
            controle += "\n[arquivo]\nlocalversion =" + e.Nome.toUtf8()
                + "\nversao=1.6.10.0\nsha256="
                + QCryptographicHash::hash(e.Conteudo, QCryptographicHash::Sha256).toHex()
                + "\ntamanho=" + QByteArray::number(e.Conteudo.size())
                + "\nurl=" + e.Servido.toUtf8() + "\n";
        }
        controle += extra;
        Gravar(FServida.filePath(QStringLiteral("lumo_update.inf")), controle);
        // The signature covers the finished text, extra included, so it must be made last. Without
        // signing, a signature file from an earlier call stays in place; the caller has to remove
        // it.
        if (assinar)
            Gravar(FServida.filePath(QStringLiteral("lumo_update.inf.sig")), FChave.Sign(controle));
        // A second call replaces the server, and with it the port and the recorded requests, so an
        // updater built before that call points at the old address.
        FServidor = std::make_unique<TLocalPeer>(QStringLiteral("api_server.py"),
            QStringList { QStringLiteral("--pasta"), FServida.path() } + argumentos);
        ASSERT_TRUE(FServidor->Started()) << FServidor->Error().toStdString();
    }

    // Puts bytes on the server under the name an entry gives as its Servido. They need not equal
    // that entry's Conteudo.
    void Servido(const QString &nome, const QByteArray &bytes)
    {
        Gravar(FServida.filePath(nome), bytes);
    }

    // Builds an updater for the installed folder that holds the public half of the test key,
    // enough to check a signature but not to make one. The flag is passed as a pointer, so it has
    // to outlive the updater; null means the test never cancels.
    TMVAppUpdater Atualizador(const std::atomic_bool *cancelar = nullptr) const
    {
        TMVAppUpdater::TSetup setup;
        setup.Pasta = FApp.path();
        setup.ControlUrl = QUrl(Url(QStringLiteral("lumo_update.inf")));
        setup.IdAplicativo = QStringLiteral("lumo");
        setup.NomeExecutavel = QStringLiteral("lumo");
        setup.Limites = { 5000, 10000, cancelar };
        return TMVAppUpdater(setup, TMVFWSignature(FChave.PublicKey()));
    }

    QStringList Pedidos()
    {
        QStringList caminhos;
        // Keeps what follows the last slash, so a request for /arquivos/ajuda.html counts as
        // "ajuda.html". These are names on the server: "doc/ajuda.html" would never be found in
        // the list.
        for (const QJsonObject &linha : FServidor->Lines(0, 200))
            caminhos
                << linha.value(QStringLiteral("path")).toString().section(QLatin1Char('/'), -1);
        return caminhos;
    }

    TEd25519TestKey FChave;
    QTemporaryDir FApp;
    QTemporaryDir FServida;
    // Declared last and therefore destroyed first, before the folder it serves is removed.
    std::unique_ptr<TLocalPeer> FServidor;
};

TEST_F(AppUpdater, ReplacesOnlyTheFilesThatDifferAndCleansUpAtTheNextStart)
{
    // Holds bytes that are not valid text, so a conversion anywhere between the server and the
    // disk would change the result.
    const QByteArray novo("programa 1.6.10.0\n\x01\x02\xff binário\n");
    Servido(QStringLiteral("lumo"), novo);
    // Differs from the installed file on purpose. The entry below carries the installed file's
    // digest, so this copy must never be requested.
    Servido(QStringLiteral("leiame.txt"), "não deveria ser baixado\n");
    Servido(QStringLiteral("ajuda.html"), "<p>ajuda</p>\n");
    // One entry for each outcome: a changed file whose listed name is not the installed one, an
    // unchanged file, and a new file in a folder that does not exist yet.
    Servir({ { QStringLiteral("lumo.exe"), novo, QStringLiteral("lumo") },
        { QStringLiteral("leiame.txt"), "leia-me da versão atual\n", QStringLiteral("leiame.txt") },
        { QStringLiteral("doc/ajuda.html"), "<p>ajuda</p>\n", QStringLiteral("ajuda.html") } });
    const QFile::Permissions permissoes
        = QFileInfo(Instalado(QStringLiteral("lumo"))).permissions();

    TMVAppUpdater atualizador = Atualizador();
    atualizador.BaixarControle();
    EXPECT_EQ(atualizador.Versao(), "1.6.10.0");
    QStringList pendentes;
    for (const TMVUpdateFile &arquivo : atualizador.Pendentes())
        pendentes << arquivo.Nome;
    // The executable's entry follows the name it runs under.
    EXPECT_EQ(pendentes, QStringList({ QStringLiteral("lumo"), QStringLiteral("doc/ajuda.html") }));

    QList<TMVAppUpdater::TProgresso> progresso;
    atualizador.BaixarArquivos(
        [&progresso](const TMVAppUpdater::TProgresso &p) { progresso << p; });
    ASSERT_FALSE(progresso.isEmpty());
    // The index counts from zero, so 1 is the second of the two pending files.
    EXPECT_EQ(progresso.last().Arquivo, 1);
    EXPECT_EQ(progresso.last().Total, progresso.last().TotalGeral);
    // The grand total covers pending files only: 31 bytes for the program and 13 for the help page
    // make 44, and the unchanged leiame.txt adds nothing.
    EXPECT_EQ(progresso.last().TotalGeral, novo.size() + QByteArray("<p>ajuda</p>\n").size());
    for (const TMVAppUpdater::TProgresso &p : progresso) {
        EXPECT_LE(p.Atual, p.AtualTotal);
        EXPECT_LE(p.Total, p.TotalGeral);
    }
    // Nothing is replaced before the user finishes the wizard.
    EXPECT_EQ(Ler(Instalado(QStringLiteral("lumo"))), "programa 1.6.9.0\n");

    atualizador.Aplicar();
    EXPECT_EQ(Ler(Instalado(QStringLiteral("lumo"))), novo);
    // The new content must carry the mode of the file it replaced, or the program could no longer
    // be started.
    EXPECT_EQ(QFileInfo(Instalado(QStringLiteral("lumo"))).permissions(), permissoes);
    // The previous program stays beside the new one as .old until the next start, which is what
    // makes undoing possible.
    EXPECT_EQ(Ler(Instalado(QStringLiteral("lumo.old"))), "programa 1.6.9.0\n");
    EXPECT_EQ(Ler(Instalado(QStringLiteral("doc/ajuda.html"))), "<p>ajuda</p>\n");
    EXPECT_FALSE(Pedidos().contains(QStringLiteral("leiame.txt")));

    // Stands for the next start: a new object that knows only the folder has to find the
    // leftovers. As the replacement was completed, it drops the .old file and the staging folder
    // and keeps the new files.
    TMVUpdateFolder(FApp.path()).RemoverSobras();
    const QMap<QString, QByteArray> esperado = {
        { QStringLiteral("lumo"), novo },
        { QStringLiteral("leiame.txt"), "leia-me da versão atual\n" },
        { QStringLiteral("lib"), "<pasta>" },
        { QStringLiteral("lib/modulo.so"), "módulo antigo\n" },
        { QStringLiteral("doc"), "<pasta>" },
        { QStringLiteral("doc/ajuda.html"), "<p>ajuda</p>\n" },
    };
    EXPECT_EQ(Retrato(FApp.path()), esperado);
}

TEST_F(AppUpdater, NothingIsListedWhenEveryFileIsTheSame)
{
    // The file itself is not put on the server: its digest is compared with the installed copy, so
    // nothing has to be fetched.
    Servir({ { QStringLiteral("leiame.txt"), "leia-me da versão atual\n",
        QStringLiteral("leiame.txt") } });
    TMVAppUpdater atualizador = Atualizador();
    atualizador.BaixarControle();
    EXPECT_TRUE(atualizador.Pendentes().isEmpty());
}

// Control files that must be refused before anything is downloaded or
// written: the folder stays as it was and nothing outside it is touched.
TEST_F(AppUpdater, RefusesUnsignedControlFilesAndNamesOutsideTheFolder)
{
    // An outside folder with one file, reachable from the install through a folder link and a file
    // link. Both links are made before the first picture is taken, so they belong to the state
    // that must survive.
    QTemporaryDir fora;
    Gravar(fora.filePath(QStringLiteral("x")), "de fora\n");
    ASSERT_TRUE(QFile::link(fora.path(), Instalado(QStringLiteral("atalho"))));
    ASSERT_TRUE(
        QFile::link(fora.filePath(QStringLiteral("x")), Instalado(QStringLiteral("ligado"))));
    Servido(QStringLiteral("x"), "substituto\n");
    struct TCaso {
        const char *Caso;
        const char *Nome;
        bool Assinar;
        QByteArray Extra;
        const char *Mensagem;
    };
    // Names that climb or start at the root are refused by their text: lib/../../x goes into lib,
    // back out, and then above the folder. The linked names look harmless as text and are refused
    // for where they lead, hence the other message. The updater's own staging folder is out of
    // bounds as well.
    const QList<TCaso> casos = {
        { "sem assinatura", "leiame.txt", false, {}, "Ocorreu um erro durante o download: " },
        { "alterado depois de assinado", "leiame.txt", true, "[arquivo]\n",
            "assinatura digital válida" },
        { "subindo de pasta", "../x", true, {}, "sai da pasta da aplicação" },
        { "no meio do nome", "lib/../../x", true, {}, "sai da pasta da aplicação" },
        { "caminho absoluto", "/tmp/x", true, {}, "sai da pasta da aplicação" },
        { "pasta que é um link para fora", "atalho/x", true, {}, "fora da pasta da aplicação" },
        { "arquivo que é um link para fora", "ligado", true, {}, "fora da pasta da aplicação" },
        { "na pasta de preparo", ".atualizacao/arquivos/lumo", true, {},
            "fora da pasta da aplicação" },
    };
    const QMap<QString, QByteArray> antes = Retrato(FApp.path());
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.Caso);
        // Servir leaves an old signature in place, so it is removed here; the unsigned case then
        // does not depend on its position in the list.
        QFile::remove(FServida.filePath(QStringLiteral("lumo_update.inf.sig")));
        Servir(
            { { QString::fromUtf8(c.Nome), "substituto\n", QStringLiteral("x") } }, {}, c.Assinar);
        if (!c.Extra.isEmpty()) {
            // Changed after it was signed.
            QFile controle(FServida.filePath(QStringLiteral("lumo_update.inf")));
            ASSERT_TRUE(controle.open(QIODevice::Append));
            controle.write(c.Extra);
        }
        TMVAppUpdater atualizador = Atualizador();
        try {
            atualizador.BaixarControle();
            ADD_FAILURE() << "aceito";
        } catch (const EMVException &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.Mensagem))) << e.what();
        }
        // A refusal must leave no pending entry that a later BaixarArquivos could pick up.
        EXPECT_TRUE(atualizador.Pendentes().isEmpty());
        EXPECT_EQ(Retrato(FApp.path()), antes);
        // The picture of the folder records only where a link points, not what is behind it, so
        // the outside file has to be read separately.
        EXPECT_EQ(Ler(fora.filePath(QStringLiteral("x"))), "de fora\n");
        // Each case serves its file as x, whatever name the entry asks for, so this one check
        // shows that no content was requested.
        EXPECT_FALSE(Pedidos().contains(QStringLiteral("x")));
    }
}

// Failures after the control file was accepted: a file that does not match
// its digest, a file missing on the server, a replacement that cannot be
// made halfway through, a download cancelled by the user. Each leaves the
// folder exactly as before, with nothing staged.
TEST_F(AppUpdater, AFailureAtAnyStepLeavesTheFolderAsBefore)
{
    const QByteArray exe("programa 1.6.10.0\n");
    const QByteArray modulo("módulo novo\n");
    struct TCaso {
        const char *Caso;
        QByteArray ServidoModulo; // what the server sends for lib/modulo.so (empty: 404)
        bool AntigoOcupado; // "lib/modulo.so.old" is a folder that cannot be removed
        const char *Mensagem;
        bool MarcaOcupada = false; // the mark of a complete replacement cannot be written
    };
    // In each case the program itself is sound and lib/modulo.so, second in the list, is where
    // things may go wrong, so there is already work to undo. "módulo nov0" has the same length as
    // "módulo novo": the size agrees and only the digest can tell them apart. The last two cases
    // download correctly and fail inside Aplicar, whose message must say that nothing was changed.
    const QList<TCaso> casos = {
        { "arquivo adulterado", "módulo novo\nrm -rf ~\n", false,
            "não confere com o arquivo de controle" },
        { "mesmo tamanho, outro conteúdo", "módulo nov0\n", false,
            "não confere com o arquivo de controle" },
        { "segundo arquivo ausente", {}, false, "Ocorreu um erro durante o download: " },
        { "substituição falha no segundo", modulo, true,
            "Nenhum arquivo da aplicação foi alterado." },
        { "marca de conclusão não gravada", modulo, false,
            "Nenhum arquivo da aplicação foi alterado.", true },
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.Caso);
        // Clears what the previous case served and blocked. Without this the 404 case would still
        // find a module on the server, and the case after the blocked one would be blocked too.
        QFile::remove(FServida.filePath(QStringLiteral("modulo.so")));
        QDir(Instalado(QStringLiteral("lib/modulo.so.old"))).removeRecursively();
        Servido(QStringLiteral("lumo"), exe);
        if (!c.ServidoModulo.isEmpty())
            Servido(QStringLiteral("modulo.so"), c.ServidoModulo);
        // Writing a file below that name makes modulo.so.old a folder that is not empty, so the
        // old module cannot be moved there.
        if (c.AntigoOcupado)
            Gravar(Instalado(QStringLiteral("lib/modulo.so.old/ocupado")), "x");
        Servir({ { QStringLiteral("lumo.exe"), exe, QStringLiteral("lumo") },
            { QStringLiteral("lib/modulo.so"), modulo, QStringLiteral("modulo.so") } });
        // Taken after the obstacle is in place: the blocking folder is part of what must be left
        // alone.
        const QMap<QString, QByteArray> antes = Retrato(FApp.path());
        TMVAppUpdater atualizador = Atualizador();
        atualizador.BaixarControle();
        // Also proves that the case before was undone: had the new program stayed, it would match
        // its digest and only one file would be pending.
        ASSERT_EQ(atualizador.Pendentes().size(), 2);
        try {
            atualizador.BaixarArquivos();
            // Placed between download and replacement so that only Aplicar meets it. A folder sits
            // where the mark file belongs, which makes the last step fail after both files were
            // replaced. It lies in the staging folder and is not in the picture, so it has to be
            // gone afterwards too.
            if (c.MarcaOcupada)
                Gravar(Instalado(QStringLiteral(".atualizacao/substituicao.ok/ocupado")), "x");
            atualizador.Aplicar();
            ADD_FAILURE() << "concluído";
        } catch (const EMVException &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.Mensagem))) << e.what();
        }
        EXPECT_EQ(Retrato(FApp.path()), antes);
    }
}

TEST_F(AppUpdater, CancelDuringASlowDownloadLeavesTheFolderAsBefore)
{
    // 65536 bytes, sent slowly, leave time to cancel between the first bytes and the last.
    const QByteArray grande(64 * 1024, 'z');
    Servido(QStringLiteral("lumo"), grande);
    Servir({ { QStringLiteral("lumo.exe"), grande, QStringLiteral("lumo") } },
        { QStringLiteral("--devagar"), QStringLiteral("lumo") });
    const QMap<QString, QByteArray> antes = Retrato(FApp.path());
    // Declared before the updater that points at it, so it is destroyed after it.
    std::atomic_bool cancelar = false;
    TMVAppUpdater atualizador = Atualizador(&cancelar);
    atualizador.BaixarControle();
    // Written by the worker and read by the waiting loop at the same time, so it must be atomic;
    // cancelado is read only after join and can be a plain bool.
    std::atomic<qint64> recebidos = 0;
    bool cancelado = false;
    // Only the cancel exception is caught: another kind escaping the thread function would end the
    // whole test program.
    std::thread trabalho([&] {
        try {
            atualizador.BaixarArquivos(
                [&recebidos](const TMVAppUpdater::TProgresso &p) { recebidos = p.Atual; });
        } catch (const EMVCanceled &) {
            cancelado = true;
        }
    });
    // Cancelled once some bytes of the file have arrived.
    while (recebidos == 0)
        std::this_thread::yield();
    cancelar = true;
    trabalho.join();
    EXPECT_TRUE(cancelado);
    // Fewer bytes than the whole file shows that the download was cut short and did not merely
    // finish before the flag was seen.
    EXPECT_LT(recebidos.load(), grande.size());
    EXPECT_EQ(Retrato(FApp.path()), antes);
}

// A run that died between its renames is undone at the next start: here the
// update completed but never marked it, as if the process ended right after
// the last rename.
TEST_F(AppUpdater, AnInterruptedReplacementIsUndoneAtTheNextStart)
{
    const QByteArray exe("programa 1.6.10.0\n");
    Servido(QStringLiteral("lumo"), exe);
    Servido(QStringLiteral("ajuda.html"), "<p>ajuda</p>\n");
    Servir({ { QStringLiteral("lumo.exe"), exe, QStringLiteral("lumo") },
        { QStringLiteral("doc/ajuda.html"), "<p>ajuda</p>\n", QStringLiteral("ajuda.html") } });
    const QMap<QString, QByteArray> antes = Retrato(FApp.path());
    TMVAppUpdater atualizador = Atualizador();
    atualizador.BaixarControle();
    atualizador.BaixarArquivos();
    atualizador.Aplicar();
    ASSERT_EQ(Ler(Instalado(QStringLiteral("lumo"))), exe);
    // The mark is all that tells a finished replacement from one that died: with it the .old files
    // are thrown away, without it they are put back. Removing it turns this finished update into
    // an interrupted one.
    ASSERT_TRUE(QFile::remove(Instalado(QStringLiteral(".atualizacao/substituicao.ok"))));
    // Undoing takes two forms here: lumo comes back from lumo.old, while doc/ajuda.html replaced
    // nothing and has to be deleted.
    TMVUpdateFolder(FApp.path()).RemoverSobras();
    QMap<QString, QByteArray> depois = Retrato(FApp.path());
    // The new file's folder may stay, empty.
    depois.remove(QStringLiteral("doc"));
    // Only the key "doc" was taken out, so a help page left inside that folder would still make
    // the comparison fail.
    EXPECT_EQ(depois, antes);
}

} // namespace

namespace
{

TEST(TMVUpdateControlFile, ReadsEachFileEntryAndRefusesMalformedOnes)
{
    const QByteArray digest = QCryptographicHash::hash("x", QCryptographicHash::Sha256).toHex();
    const QUrl base(QStringLiteral("http://dl.exemplo/arquivos/lumo/lumo_update.inf"));
    // Shows what the reader tolerates: comment lines, unknown keys, section and key names in other
    // case, blanks around the equals sign, an upper-case digest and a size of zero. A versao
    // before the first section belongs to the whole update, one inside a section to that file.
    const QString valido
        = QStringLiteral("; comentário\nversao=2.0.0.0\nchave-desconhecida=1\n"
                         "[arquivo]\nlocalversion =lib/a.so\nsha256=%1\ntamanho=1\nurl=a.so\n"
                         "executavel=S\n[ARQUIVO]\nLocalVersion = b\nSHA256=%2\ntamanho=0\n"
                         "url=https://outro.exemplo/b\nversao=2.0.0.1\n")
              .arg(QString::fromLatin1(digest), QString::fromLatin1(digest).toUpper());
    const TMVUpdateControlFile control = TMVUpdateControlFile::Parse(valido, base);
    EXPECT_EQ(control.Versao(), "2.0.0.0");
    ASSERT_EQ(control.Arquivos().size(), 2);
    const TMVUpdateFile &a = control.Arquivos().at(0);
    EXPECT_EQ(a.Nome, "lib/a.so");
    EXPECT_EQ(a.Sha256.toHex(), digest);
    EXPECT_EQ(a.Tamanho, 1);
    // A relative address replaces the last part of the control file's own address, so
    // lumo_update.inf gives way to a.so. The absolute address of the second entry is kept as it
    // stands, on another host.
    EXPECT_EQ(a.Url.toString(), "http://dl.exemplo/arquivos/lumo/a.so");
    EXPECT_TRUE(a.Executavel);
    const TMVUpdateFile &b = control.Arquivos().at(1);
    EXPECT_EQ(b.Nome, "b");
    EXPECT_EQ(b.Url.toString(), "https://outro.exemplo/b");
    EXPECT_EQ(b.Versao, "2.0.0.1");
    // The key is missing from this entry, and missing means not executable.
    EXPECT_FALSE(b.Executavel);

    const QString d = QString::fromLatin1(digest);
    // Each label names the defect. In "sha256 não hexadecimal" the text has the right 64
    // characters; QByteArray::fromHex skips the g, and 63 digits still give 32 bytes, so checking
    // only the decoded length would let it through. In "nome repetido" one arg call fills both
    // digests, since it replaces every %1.
    const QList<std::pair<const char *, QString>> invalidos = {
        { "sem sha256", QStringLiteral("[arquivo]\nlocalversion =a\ntamanho=1\nurl=a\n") },
        { "sha256 curto",
            QStringLiteral("[arquivo]\nlocalversion =a\nsha256=%1\ntamanho=1\nurl=a\n")
                .arg(d.left(62)) },
        { "sha256 não hexadecimal",
            QStringLiteral("[arquivo]\nlocalversion =a\nsha256=%1\ntamanho=1\nurl=a\n")
                .arg(d.left(63) + "g") },
        { "tamanho negativo",
            QStringLiteral("[arquivo]\nlocalversion =a\nsha256=%1\ntamanho=-1\nurl=a\n").arg(d) },
        { "sem endereço",
            QStringLiteral("[arquivo]\nlocalversion =a\nsha256=%1\ntamanho=1\n").arg(d) },
        { "endereço de arquivo local",
            QStringLiteral(
                "[arquivo]\nlocalversion =a\nsha256=%1\ntamanho=1\nurl=file:///etc/passwd\n")
                .arg(d) },
        { "sem nome", QStringLiteral("[arquivo]\nsha256=%1\ntamanho=1\nurl=a\n").arg(d) },
        { "nome repetido",
            QStringLiteral("[arquivo]\nlocalversion =a\nsha256=%1\ntamanho=1\nurl=a\n"
                           "[arquivo]\nlocalversion =a\nsha256=%1\ntamanho=1\nurl=a\n")
                .arg(d) },
        { "linha sem igual", QStringLiteral("[arquivo]\nlocalversion a\n") },
    };
    for (const auto &[caso, texto] : invalidos)
        EXPECT_THROW(TMVUpdateControlFile::Parse(texto, base), EMVException) << caso;
}

TEST(TMVUpdateControlFile, ANameMustStayInsideTheFolder)
{
    // The rule works on whole parts between slashes: "a..b" is an ordinary name, while a part that
    // is empty, "." or ".." is refused, which also rules out "a//b", "a/" and a leading slash.
    // Backslashes and line breaks are refused too. No folder is passed in, so links cannot be
    // judged here; that happens when the control file is taken in.
    const QList<std::pair<const char *, bool>> nomes = {
        { "lumo", true },
        { "lib/x.so", true },
        { "a..b", true },
        { "..", false },
        { "../x", false },
        { "a/../../x", false },
        { "/etc/x", false },
        { "a//b", false },
        { "./a", false },
        { "a/", false },
        { "a\\..\\b", false },
        { "", false },
        { "a\nb", false },
    };
    for (const auto &[nome, seguro] : nomes)
        EXPECT_EQ(TMVUpdateControlFile::NomeSeguro(QString::fromUtf8(nome)), seguro) << nome;
}

// The restart starts the program with the same arguments, each as one
// argument (no shell), and only once.
TEST(TMVAppRestart, StartsWhatWasAskedOnceWithItsArguments)
{
    QTemporaryDir dir;
    const QString saida = dir.filePath(QStringLiteral("argumentos"));
    const QString programa = dir.filePath(QStringLiteral("novo programa"));
    // The script writes each argument in brackets to a .tmp file and then renames it, so the
    // awaited file appears only when complete. The program's own name has a space, which must
    // survive the start as well.
    Gravar(programa,
        QStringLiteral(
            "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > '%1.tmp'\nmv '%1.tmp' '%1'\n")
            .arg(saida)
            .toUtf8());
    // Gravar creates an ordinary file; without the execute bit the start would fail.
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(TMVAppRestart::Pedido());
    // With no request pending, the call starts nothing and says so. The request is static state,
    // so the test relies on none being left from earlier.
    EXPECT_FALSE(TMVAppRestart::IniciarSePedido());
    // One argument with a space, one that a shell would run as a command, and one that is empty:
    // each is altered, split or lost as soon as the list passes through a command line.
    TMVAppRestart::Pedir(programa,
        { QStringLiteral("/tmp/meu arquivo.rpsd"), QStringLiteral("$(touch x)"), QString() });
    EXPECT_TRUE(TMVAppRestart::Pedido());
    EXPECT_TRUE(TMVAppRestart::IniciarSePedido());
    // Starting used up the request, so a second call has nothing left to start.
    EXPECT_FALSE(TMVAppRestart::Pedido());
    // The program runs as a process of its own, so its output is polled for at most 250 times 20
    // ms, five seconds. If it never comes, Ler gives "<ausente>" and the comparison fails.
    for (int i = 0; i < 250 && !QFile::exists(saida); ++i)
        QThread::msleep(20);
    EXPECT_EQ(Ler(saida), "[/tmp/meu arquivo.rpsd]\n[$(touch x)]\n[]\n");
}

} // namespace

namespace
{

// The size limit of a download: a file longer than allowed is cut off and
// never appears; an empty file may be asked for exactly.
TEST(TMVFWDownload, StopsAFileLongerThanAllowed)
{
    QTemporaryDir servida;
    QTemporaryDir destino;
    Gravar(servida.filePath(QStringLiteral("dez.bin")), "0123456789");
    Gravar(servida.filePath(QStringLiteral("vazio.bin")), QByteArray());
    TLocalPeer servidor(
        QStringLiteral("api_server.py"), { QStringLiteral("--pasta"), servida.path() });
    ASSERT_TRUE(servidor.Started()) << servidor.Error().toStdString();
    // The limit is inclusive: ten bytes pass with 10 and fail with 9. Zero is a real limit that
    // lets only an empty file through; -1 is the value for no limit.
    const QList<std::tuple<const char *, qint64, bool>> casos = {
        { "dez.bin", -1, true },
        { "dez.bin", 10, true },
        { "dez.bin", 9, false },
        { "dez.bin", 0, false },
        { "vazio.bin", 0, true },
    };
    for (const auto &[nome, limite, aceito] : casos) {
        SCOPED_TRACE(std::string(nome) + " " + std::to_string(limite));
        TMVFWDownload download;
        download.SetMaxSize(limite);
        const QString alvo = destino.filePath(QStringLiteral("baixado"));
        // Each round uses the same target, so a file from an accepted round must go first or the
        // check for absence would find it.
        QFile::remove(alvo);
        const QString url = QStringLiteral("http://127.0.0.1:%1/arquivos/%2")
                                .arg(servidor.Port())
                                .arg(QString::fromLatin1(nome));
        if (aceito) {
            download.Get(url, alvo);
            EXPECT_EQ(Ler(alvo), Ler(servida.filePath(QString::fromLatin1(nome))));
        } else {
            // The refusal has its own exception type, and the bytes received before the cut must
            // not remain under the target name.
            EXPECT_THROW(download.Get(url, alvo), EMVDownloadTooLarge);
            EXPECT_FALSE(QFile::exists(alvo));
        }
    }
}

} // namespace
