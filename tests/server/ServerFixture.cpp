/*
 * Connects the tests to one shared Firebird server and runs lumo-cli against it. The server is
 * created on first use and kept until StopServer; SetUp gives each test a new database on it and
 * fills FPath and FAddress. Run and Start put that address in front of their arguments, and
 * PrepareOperator works through Run, so all three need SetUp to have passed.
 */
#include "ServerFixture.h"

#include "TTestDocumentos.h"

#include <QFile>
#include <QUuid>

namespace {
// Held by pointer so that StopServer can destroy the server while the program is still running,
// not during static destruction.
std::unique_ptr<TFirebirdServer> &Instance()
{
    static std::unique_ptr<TFirebirdServer> server;
    return server;
}
} // namespace

QString Cnpj(int n)
{
    // Eight padded digits plus 0001 make the twelve that precede the check digits: 7 gives
    // 000000070001. An n above 99999999 would make the text too long.
    return TTestDocumentos::Cnpj(QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')) + QStringLiteral("0001"));
}

TFirebirdServer &ServerFixture::Server()
{
    if (!Instance())
        Instance() = std::make_unique<TFirebirdServer>();
    return *Instance();
}

void ServerFixture::StopServer()
{
    Instance().reset();
}

void ServerFixture::SetUp()
{
    // Tested before the first call of Server(), which would try to start one. After a skip in
    // SetUp, GoogleTest does not run the test body.
    if (!TFirebirdServer::Installed())
        GTEST_SKIP() << "Servidor Firebird não instalado (pacote firebird3.0-server).";
    ASSERT_TRUE(Server().Started()) << Server().Error().toStdString();
    FPath = Server().NewDatabase(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".rpsd"));
    FAddress = Server().Address(FPath);
    FCli.SetVariable(QStringLiteral("LUMO_SERVER_PASSWORD"), Server().Password());
}

TCliRunner::TResult ServerFixture::Run(QStringList arguments) const
{
    // Prepended in reverse, so the command line begins with --db and then the address.
    arguments.prepend(FAddress);
    arguments.prepend(QStringLiteral("--db"));
    return FCli.Run(arguments);
}

std::unique_ptr<QProcess> ServerFixture::Start(QStringList arguments) const
{
    arguments.prepend(FAddress);
    arguments.prepend(QStringLiteral("--db"));
    return FCli.Start(arguments);
}

TCliRunner::TResult ServerFixture::Collect(QProcess &process)
{
    if (process.state() != QProcess::NotRunning)
        return TCliRunner::Wait(process);
    TCliRunner::TResult result;
    // A crashed child has no usable exit code; -1 keeps it apart from success.
    result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.Out = QString::fromUtf8(process.readAllStandardOutput());
    result.Err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QList<int> ServerFixture::PrepareOperator(const QStringList &months)
{
    QList<int> keys;
    auto result = Run({QStringLiteral("operadora"), QStringLiteral("salvar"), QStringLiteral("--registro-ans"),
                       QStringLiteral("123455"), QStringLiteral("--cnpj"), QStringLiteral("11222333000181"),
                       QStringLiteral("--nome"), QStringLiteral("Operadora Teste")});
    // ASSERT_EQ needs a function returning void, so a failure is only recorded here and the work
    // goes on. Output that is no number becomes key 0.
    EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    for (const QString &month : months) {
        result = Run({QStringLiteral("competencia"), QStringLiteral("criar"), QStringLiteral("--registro-ans"),
                      QStringLiteral("123455"), QStringLiteral("--competencia"), month, QStringLiteral("--lote"),
                      QStringLiteral("1")});
        EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
        keys << result.Out.trimmed().toInt();
    }
    if (!keys.isEmpty()) {
        result = Run({QStringLiteral("competencia"), QStringLiteral("selecionar"), QString::number(keys.first())});
        EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    }
    return keys;
}

QString ServerFixture::WriteFile(const QString &name, const QStringList &lines) const
{
    const QString path = FCli.FilePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    return path;
}
