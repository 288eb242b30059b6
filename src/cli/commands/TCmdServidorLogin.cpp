/*
 * Stores the user name and password for a database server in the settings file, as a command the
 * static object at the end makes known to the registry. Run refuses stray words before it asks for
 * anything, and touches the settings only once a non-empty password has arrived, so an empty input
 * leaves them as they were. Prompt and messages go to the error stream, which leaves standard
 * output free.
 */
#include "TCliArguments.h"
#include "TCliCommandRegistry.h"
#include "TCliContext.h"
#include "TMVIniFile.h"
#include "TQBFWMain.h"
#include "security/TMVSecretStore.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {
// Reads one line from standard input; on a terminal without echoing it.
QString ReadPassword(QTextStream &err)
{
    const bool terminal = isatty(STDIN_FILENO) == 1;
    termios before{};
    if (terminal) {
        err << "Senha do servidor: ";
        err.flush();
        // Keeps the terminal's settings so that they can be put back after the read; quiet differs
        // from them in the echo bit alone, so line editing still works.
        tcgetattr(STDIN_FILENO, &before);
        termios quiet = before;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH also drops keys typed before the prompt, which would otherwise become the
        // start of the password.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    QFile input;
    input.open(stdin, QIODevice::ReadOnly);
    QString line = QString::fromUtf8(input.readLine());
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &before);
        // The user's Enter was not echoed, so the line is ended here.
        err << '\n';
        err.flush();
    }
    // Only line ends are cut, "\r\n" included. Spaces stay, since they may belong to the password:
    // "abc \r\n" gives "abc ".
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

// servidor login [--usuario NOME]: the login of a working file on a Firebird
// server, kept in the settings file (the password protected, read from the
// standard input, never from the command line).
class TCmdServidorLogin : public TCliCommand
{
public:
    QStringList Path() const override { return {QStringLiteral("servidor"), QStringLiteral("login")}; }
    QString Usage() const override { return QStringLiteral("[--usuario NOME]  (a senha é lida da entrada padrão)"); }
    QStringList ValueOptions() const override { return {QStringLiteral("usuario")}; }

    int Run(TCliContext &context, const TCliArguments &arguments, const QStringList &words) override
    {
        if (!words.isEmpty())
            return context.Fail(QStringLiteral("Uso: lumo-cli servidor login ") + Usage());
        const QString user = arguments.Value(QStringLiteral("usuario")).trimmed();
        const QString password = ReadPassword(context.Err());
        if (password.isEmpty())
            return context.Fail(QStringLiteral("Nenhuma senha informada na entrada padrão."));
        TMVIniFile ini(TQBFWMain().GetNomeArquivoIni());
        const QString section = QStringLiteral("Database");
        // A run without --usuario also replaces a name stored earlier, with SYSDBA.
        ini.WriteString(section, QStringLiteral("ServerUser"),
                        user.isEmpty() ? QStringLiteral("SYSDBA") : user);
        ini.WriteString(section, QStringLiteral("ServerPassword"), TMVSecretStore::Application().Protect(password));
        if (!ini.UpdateFile())
            return context.Fail(QStringLiteral("Não foi possível gravar o arquivo de configurações."));
        context.Err() << "Usuário e senha do servidor guardados.\n";
        return cliOk;
    }
};

TCliCommandRegistration<TCmdServidorLogin> registration;
} // namespace
