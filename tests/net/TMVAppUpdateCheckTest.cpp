/*
 * Pins down how an installed version is compared with the one the server offers, and when the
 * program asks for it at all. The comparison and the name helpers are called directly with plain
 * text, while the longest test runs Execute against a new local server for each case. The check
 * takes its settings from the application singleton, so the tests set host, AutoUpdate and
 * settings file there first, and those values outlive the test that set them.
 */
#include "EMVException.h"
#include "TLocalPeer.h"
#include "TMVApplication.h"
#include "update/TMVAppUpdateCheck.h"
#include "update/TMVFWVersao.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TMVFWVersao, ComparesPositionByPositionOfTheLocalVersion)
{
    const QList<std::tuple<const char *, const char *, bool>> cases = {
        {"1.0.60.0", "1.0.61.0", true},  {"1.0.60.0", "1.0.60.0", false}, {"1.0.60.0", "1.1.0.0", true},
        {"1.0.60.0", "1.0.59.9", false}, {"1.0.60.0", "1.0.60.0.5", false}, {"1.6.9.0", "2.0.0.0", true},
        {"1.6.9.0", "1.6.10.0", true},   {"1.10.0.0", "1.9.99.99", false},
    };
    for (const auto &[local, server, newer] : cases)
        EXPECT_EQ(TMVFWVersao::IsNewer(QString::fromLatin1(local), QString::fromLatin1(server)), newer)
            << local << " x " << server;
    // A server version shorter than the local one, or a position on either side that is not a
    // number, throws instead of counting as equal or older.
    const QList<std::pair<const char *, const char *>> errors = {
        {"1.0.60.0", "1.0.60"}, {"1.0.60.0", "1.0.x.0"}, {"1.a.60.0", "1.0.60.0"},
    };
    for (const auto &[local, server] : errors)
        EXPECT_THROW(TMVFWVersao::IsNewer(QString::fromLatin1(local), QString::fromLatin1(server)), EMVException)
            << local << " x " << server;
}

TEST(TMVAppUpdateCheck, IdentifierControlFileAndItsLocalVersionLines)
{
    TMVFWFileVersionInfo info;
    // The ending is dropped and the case folded, so LUMO.EXE and lumo share one identifier. The
    // address uses it twice, as folder and as start of the file name.
    info.SetOriginalFileName(QStringLiteral("LUMO.EXE"));
    EXPECT_EQ(TMVAppUpdateCheck::IdAplicativo(info), "lumo");
    info.SetOriginalFileName(QStringLiteral("lumo"));
    EXPECT_EQ(TMVAppUpdateCheck::IdAplicativo(info), "lumo");
    EXPECT_EQ(TMVAppUpdateCheck::ControlFileUrl(QStringLiteral("dl.exemplo"), QStringLiteral("lumo"), false),
              "http://dl.exemplo/arquivos/lumo/lumo_update.inf");
    EXPECT_EQ(TMVAppUpdateCheck::ControlFileUrl(QStringLiteral("dl.exemplo"), QStringLiteral("lumo"), true),
              "http://dl.exemplo/arquivos/app-build/lumo/lumo_update.inf");
    // Two entries name the program in different case; both must end up with the name it runs
    // under, and the url line between them must not move.
    const QString control = QStringLiteral("[files]\nLocalVersion =LUMO.exe\nurl=x\nlocalversion =lumo.exe\n");
    EXPECT_EQ(TMVAppUpdateCheck::RewriteLocalVersion(control, QStringLiteral("lumo"), QStringLiteral("lumo-2")),
              "[files]\nlocalversion =lumo-2\nurl=x\nlocalversion =lumo-2\n");
    // Here the running name matches the entries apart from case, so the text comes back untouched,
    // down to the spelling of its keys.
    EXPECT_EQ(TMVAppUpdateCheck::RewriteLocalVersion(control, QStringLiteral("lumo"), QStringLiteral("LUMO.exe")),
              control);
}

// The check against a real version server: the settings file points the
// API at it; "AutoUpdate", the kind asked for and the answer decide.
TEST(TMVAppUpdateCheck, AsksTheServerOnlyWhenAutoUpdateAndComparesItsAnswer)
{
    struct TCase
    {
        const char *AutoUpdate;
        bool PreRelease;
        const char *Local;
        const char *ServerVersion;
        bool Asks;
        const char *Kind;
        bool Newer;
    };
    const QList<TCase> cases = {
        {"sim", false, "1.0.60.0", "1.0.61.0", true, "R", true},
        {"TRUE", true, "1.0.60.0", "1.0.61.0", true, "B", true},
        {"S", false, "1.0.60.0", "1.0.60.0", true, "R", false},
        {"S", false, "1.0.60.0", "", true, "R", false},
        {"S", false, "1.0.60.0", "1.0", true, "R", false},
        {"N", false, "1.0.60.0", "9.0.0.0", false, "", false},
        {"0", false, "1.0.60.0", "9.0.0.0", false, "", false},
        {"", false, "1.0.60.0", "9.0.0.0", false, "", false},
    };
    TMVApplication &app = TMVApplication::GetInstance();
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.AutoUpdate) + " " + c.ServerVersion);
        // A new server for each case starts with no recorded requests, so the count below belongs
        // to this case alone.
        TLocalPeer server(QStringLiteral("api_server.py"), {QStringLiteral("--versao"), QString::fromLatin1(c.ServerVersion)});
        ASSERT_TRUE(server.Started());
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("lumo.ini"));
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[OPTIONS]\nAPIPORTA=%1\n").arg(server.Port()).toUtf8());
        // Closing writes the buffered text out before Execute needs the port from it.
        file.close();
        app.SetVar(QStringLiteral("nome_arquivo_ini"), ini);
        app.SetVar(QStringLiteral("APIHost"), QStringLiteral("127.0.0.1"));
        app.SetVar(QStringLiteral("AutoUpdate"), QString::fromLatin1(c.AutoUpdate));
        TMVFWFileVersionInfo info;
        info.SetFileVersion(QString::fromLatin1(c.Local));
        info.SetOriginalFileName(QStringLiteral("lumo"));
        info.SetPreRelease(c.PreRelease);
        const TMVAppUpdateResult result = TMVAppUpdateCheck(info).Execute();
        EXPECT_EQ(result.Kind != TMVAppUpdateResult::TKind::Nothing, c.Newer);
        // A case that asks waits for its one line; a silent case passes a shorter limit and
        // expects none.
        const QList<QJsonObject> seen = server.Lines(c.Asks ? 1 : 0, c.Asks ? 5000 : 200);
        ASSERT_EQ(seen.size(), c.Asks ? 1 : 0);
        if (c.Asks) {
            const QJsonObject params =
                QJsonDocument::fromJson(seen.first().value("body").toString().toUtf8()).object().value("params").toObject();
            EXPECT_EQ(params.value("tipo_versao").toString(), QString::fromLatin1(c.Kind));
            EXPECT_EQ(params.value("id_aplicativo").toString(), "lumo");
            EXPECT_EQ(params.value("search").toObject().value("fields").toString(), "versao");
        }
        if (c.Newer) {
            EXPECT_EQ(result.Versao, QString::fromLatin1(c.ServerVersion));
        }
    }
    // The singleton outlives this test, while the folder of the last settings file is already
    // gone, so the path is cleared.
    app.SetVar(QStringLiteral("nome_arquivo_ini"), QString());
}

TEST(TMVAppUpdateCheck, AnEmptyApiHostIsTheDefaultForTheCallAndStaysEmpty)
{
    TMVApplication &app = TMVApplication::GetInstance();
    app.SetVar(QStringLiteral("AutoUpdate"), QStringLiteral("S"));
    app.SetVar(QStringLiteral("APIHost"), QString());
    TMVFWFileVersionInfo info;
    info.SetFileVersion(QStringLiteral("1.0.0.0"));
    // The default host is chosen inside the check and not written back, so the variable still
    // tells that no host was set.
    const TMVAppUpdateCheck check(info);
    EXPECT_EQ(check.ServidorConsultado(), "api.meridov.com.br");
    EXPECT_EQ(app.GetVarText(QStringLiteral("APIHost")), "");
}

TEST(TMVAppUpdateCheck, ASystemFolderBelongsToThePackages)
{
    QTemporaryDir mine;
    EXPECT_FALSE(TMVAppUpdateCheck::IsPackageInstalled(mine.path()));
    EXPECT_TRUE(TMVAppUpdateCheck::IsPackageInstalled(QStringLiteral("/usr/bin")));
}
