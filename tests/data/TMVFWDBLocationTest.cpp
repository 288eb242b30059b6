#include "TMVFWDBLocation.h"
#include "TQBFWAppDBConnector.h"
#include "TMVFWDBServerLogin.h"

#include <gtest/gtest.h>

// What the working-file setting names: a local file or a database on a
// Firebird server, in the server's own notation.
TEST(TMVFWDBLocation, ServerNotationAndLocalPathsAreToldApart)
{
    struct TCase
    {
        const char *Text;
        const char *Host; // empty: a local path
        int Port;
        const char *Path;
    } cases[] = {
        {"servidor:/dados/lumo.rpsd", "servidor", 0, "/dados/lumo.rpsd"},
        {"192.168.0.10/3051:/dados/lumo.rpsd", "192.168.0.10", 3051, "/dados/lumo.rpsd"},
        {"srv-escritorio.local:lumo", "srv-escritorio.local", 0, "lumo"},
        {" servidor:C:\\Dados\\LUMO.RPSD ", "servidor", 0, "C:\\Dados\\LUMO.RPSD"},
        {"/home/ana/lumo.rpsd", "", 0, "/home/ana/lumo.rpsd"},
        {"C:\\Dados\\lumo.rpsd", "", 0, "C:\\Dados\\lumo.rpsd"},
        {"lumo.rpsd", "", 0, "lumo.rpsd"},
        {"/home/ana/a:b.rpsd", "", 0, "/home/ana/a:b.rpsd"}, // a colon inside a local path
        {"servidor:", "", 0, "servidor:"},                   // nothing on the server named
        {"servidor/99999:/x.rpsd", "", 0, "servidor/99999:/x.rpsd"}, // no such port
        {"", "", 0, ""},
    };
    for (const TCase &c : cases) {
        const TMVFWDBLocation location = TMVFWDBLocation::Parse(QString::fromUtf8(c.Text));
        EXPECT_EQ(location.Host(), QString::fromUtf8(c.Host)) << c.Text;
        EXPECT_EQ(location.IsRemote(), *c.Host != '\0') << c.Text;
        EXPECT_EQ(location.Port(), c.Port) << c.Text;
        EXPECT_EQ(location.Path(), QString::fromUtf8(c.Path)) << c.Text;
    }
    EXPECT_EQ(TMVFWDBLocation::Parse(QStringLiteral(" 10.0.0.1/3051 : /x.rpsd")).Text(),
              QStringLiteral("10.0.0.1/3051:/x.rpsd"))
        << "blanks around the colon";
}

// A server database is described with the server's login, never with the
// embedded administrator's; a local file exactly as before.
TEST(TMVFWDBLocation, ConnectionDescriptionFollowsTheLocation)
{
    qputenv(TMVFWDBServerLogin::UserVariable, "ANA");
    qputenv(TMVFWDBServerLogin::PasswordVariable, "segredo-do-servidor");
    const TMVDatabaseServerStruct remote = TQBFWAppDBConnector::Description(QStringLiteral("srv/3051:/dados/lumo.rpsd"));
    EXPECT_EQ(remote.Host, QStringLiteral("srv"));
    EXPECT_EQ(remote.Port, 3051u);
    EXPECT_EQ(remote.DatabaseName, QStringLiteral("/dados/lumo.rpsd"));
    EXPECT_EQ(remote.Username, QStringLiteral("ANA"));
    EXPECT_EQ(remote.Password, QStringLiteral("segredo-do-servidor"));

    const TMVDatabaseServerStruct local = TQBFWAppDBConnector::Description(QStringLiteral("/tmp/lumo.rpsd"));
    EXPECT_TRUE(local.Host.isEmpty());
    EXPECT_EQ(local.Port, 0u);
    EXPECT_EQ(local.DatabaseName, QStringLiteral("/tmp/lumo.rpsd"));
    EXPECT_NE(local.Password, QStringLiteral("segredo-do-servidor"));
    qunsetenv(TMVFWDBServerLogin::UserVariable);
    qunsetenv(TMVFWDBServerLogin::PasswordVariable);
}

// A protected stored password is made clear only by the installed reader;
// without one, the protected text is never sent as the password.
TEST(TMVFWDBServerLogin, StoredPasswordIsReadThroughTheSecretReader)
{
    qunsetenv(TMVFWDBServerLogin::PasswordVariable);
    TMVFWDBServerLogin::SetStoredPassword(QStringLiteral("ENC1:abc"));
    TMVFWDBServerLogin::SetUnprotect({});
    EXPECT_TRUE(TMVFWDBServerLogin::Password().isEmpty());
    TMVFWDBServerLogin::SetUnprotect([](const QString &stored) { return stored == QLatin1String("ENC1:abc") ? QStringLiteral("claro") : QString(); });
    EXPECT_EQ(TMVFWDBServerLogin::Password(), QStringLiteral("claro"));
    qputenv(TMVFWDBServerLogin::PasswordVariable, "do-ambiente");
    EXPECT_EQ(TMVFWDBServerLogin::Password(), QStringLiteral("do-ambiente"));
    qunsetenv(TMVFWDBServerLogin::PasswordVariable);
    TMVFWDBServerLogin::SetUnprotect({});
    TMVFWDBServerLogin::SetStoredPassword(QString());
}
