/*
 * Manages which database the application works on: finds its path in the settings or the first
 * parameter, creates it from a template on a first run, opens it and switches to another. The
 * current path is kept in the application variable "nome_banco_dados", which AbrirBancoDados
 * reads; NovoArquivo, AbrirArquivo and SalvarComo therefore set it first and put the earlier path
 * back if the new database did not open. Opening tries a probe connection, checks ownership,
 * connects the default connection and then runs the database update. Failures reach the caller as
 * a TQBFWOutcome with a title and a text.
 */
#include "TQBFWMain.h"

#include "EMVException.h"
#include "LumoDbTemplates.h"
#include "MVData.h"
#include "TMVExplicacaoFalha.h"
#include "TMVApplication.h"
#include "TMVFWDBConnection.h"
#include "TMVFWDBFileLock.h"
#include "TMVFWDBLocation.h"
#include "TMVFWDBServerLogin.h"
#include "TMVFWDBServerProbe.h"
#include "TMVFWFBEngine.h"
#include "TMVIniFile.h"
#include "TMVSafeFileWriter.h"
#include "TQBFWAppDBConnector.h"
#include "TQBFWAppFolder.h"
#include "TBD.h"
#include "Tdmdb2.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Registry name of the short-lived connection on which a database is tried. AbrirBancoDados and
// BancoPertenceAPP share it, so each deletes it before the other registers it.
const char *ProbeConnection = "probe";

QString Quoted(const QString &path)
{
    return QLatin1Char('"') + path + QLatin1Char('"');
}

TMVApplication &App()
{
    return TMVApplication::GetInstance();
}

// An empty path matches nothing, not even another empty one, so a missing database name is not
// taken for the open file.
bool SamePath(const QString &a, const QString &b)
{
    return !a.isEmpty() && !b.isEmpty()
           && QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

// A server database is named as the server knows it; a local file by its
// absolute path.
QString Normalized(const QString &path)
{
    const TMVFWDBLocation location = TMVFWDBLocation::Parse(path);
    return location.IsRemote() ? location.Text() : QFileInfo(path).absoluteFilePath();
}
} // namespace

// The key becomes part of file names, so " Lumo " gives "lumo.ini". The extension is expected
// without its dot, which GetNomeBancoPadrao adds.
TQBFWMain::TQBFWMain(const QString &productKey, const QString &databaseExtension)
    : FProductKey(productKey.trimmed().toLower()), FExtension(databaseExtension)
{
}

QString TQBFWMain::GetNomeArquivoIni() const
{
    return TQBFWAppFolder::FilePath(FProductKey + QStringLiteral(".ini"));
}

QString TQBFWMain::GetNomeBancoPadrao() const
{
    return TQBFWAppFolder::FilePath(FProductKey + QLatin1Char('.') + FExtension);
}

QString TQBFWMain::ProductName() const
{
    return App().ProductName();
}

// Empty until a path has been set.
QString TQBFWMain::CurrentDatabase()
{
    return App().HasVar(QStringLiteral("nome_banco_dados")) ? App().GetVarText(QStringLiteral("nome_banco_dados"))
                                                             : QString();
}

void TQBFWMain::SetCurrentDatabase(const QString &path)
{
    App().SetVar(QStringLiteral("nome_banco_dados"), path);
}

void TQBFWMain::LerINI(const QStringList &parameters)
{
    // Set before SalvarINI, which writes the current path: a new settings file then names the
    // default database.
    SetCurrentDatabase(GetNomeBancoPadrao());
    App().SetVar(QStringLiteral("nome_arquivo_ini"), GetNomeArquivoIni());
    if (!QFileInfo::exists(GetNomeArquivoIni()))
        SalvarINI();
    LerConfiguracoes(parameters);
}

// Reads the settings without creating the file. The first parameter, when there is one, takes
// precedence over the stored database path; further parameters are not looked at.
void TQBFWMain::LerConfiguracoes(const QStringList &parameters)
{
    const QString defaultPath = GetNomeBancoPadrao();
    SetCurrentDatabase(defaultPath);
    App().SetVar(QStringLiteral("nome_arquivo_ini"), GetNomeArquivoIni());
    const TMVIniFile ini(GetNomeArquivoIni());
    // Cleared on each reading, so a refusal from an earlier call does not carry over.
    FHasError = false;
    FErro.clear();
    App().SetVar(QStringLiteral("AutoUpdate"), ini.ReadString(QStringLiteral("OPTIONS"), QStringLiteral("AUTOUPDATE"),
                                                              QStringLiteral("TRUE")));
    App().SetVar(QStringLiteral("APIHost"), ini.ReadString(QStringLiteral("OPTIONS"), QStringLiteral("APIHOST"),
                                                           QString::fromLatin1(DefaultAPIHost)));
    // An engine folder of the installation's choosing (before any connection).
    const QString engineFolder = ini.ReadString(QStringLiteral("Database"), QStringLiteral("FirebirdFolder"), QString());
    // The login has to be in place before a server database is opened, because the connection
    // description takes its user and password from there.
    TMVFWDBServerLogin::SetUserName(ini.ReadString(QStringLiteral("Database"), QStringLiteral("ServerUser"), QString()));
    TMVFWDBServerLogin::SetStoredPassword(
        ini.ReadString(QStringLiteral("Database"), QStringLiteral("ServerPassword"), QString()));
    // An engine folder already given by the environment variable wins over the one in the
    // settings.
    if (!engineFolder.isEmpty() && qEnvironmentVariableIsEmpty(TMVFWFBEngine::FolderVariable)) {
        TMVFWFBEngine::SetFolder(engineFolder);
        TMVFWFBEngine::ApplyEnvironment();
    }

    if (parameters.isEmpty()) {
        SetCurrentDatabase(ini.ReadString(QStringLiteral("Database"), QStringLiteral("Database"), defaultPath));
        return;
    }
    const QString first = parameters.first();
    if (TMVFWDBLocation::IsServer(first)) {
        SetCurrentDatabase(Normalized(first));
        return;
    }
    // Only the text after the last dot counts, in either case: with the extension "fdb",
    // "dados.FDB" is accepted. Whether the file exists is not checked here; Iniciar does that.
    if (QFileInfo(first).suffix().compare(FExtension, Qt::CaseInsensitive) == 0) {
        SetCurrentDatabase(QFileInfo(first).absoluteFilePath());
        return;
    }
    // The current path is still the default one at this point, so callers must look at FHasError
    // before opening anything.
    FHasError = true;
    FErro = QStringLiteral("O arquivo de banco de dados informado não é válido para o ") + ProductName()
            + QStringLiteral(".\r\n\r\nArquivo: ") + first;
}

bool TQBFWMain::SalvarINI()
{
    // Falls back to the computed name when no settings have been read yet in this process.
    const QString fileName = App().HasVar(QStringLiteral("nome_arquivo_ini"))
                                 ? App().GetVarText(QStringLiteral("nome_arquivo_ini"))
                                 : GetNomeArquivoIni();
    TMVIniFile ini(fileName);
    ini.WriteString(QStringLiteral("Database"), QStringLiteral("Database"), CurrentDatabase());
    SalvarLoginServidor(ini);
    return ini.UpdateFile();
}

TQBFWMain::TStartUp TQBFWMain::Iniciar(const QStringList &parameters)
{
    TStartUp result;
    // Taken before LerINI, which creates the settings file and would make every start look like a
    // later one.
    result.FirstRun = !QFileInfo::exists(GetNomeArquivoIni());
    LerINI(parameters);
    if (FHasError) {
        result.Outcome = TQBFWOutcome::Failure(QStringLiteral("Banco de Dados inválido"), FErro);
        return result;
    }
    // A first run creates the default database even when a parameter names another file; an
    // existing default file is left alone.
    if (result.FirstRun && !QFileInfo::exists(GetNomeBancoPadrao())) {
        result.Outcome = CriarBancoDados(GetNomeBancoPadrao());
        if (!result.Outcome.Ok)
            return result;
        // The default path is made current only to be saved. LerINI then reads everything again,
        // so a database named by a parameter becomes the current one once more.
        SetCurrentDatabase(GetNomeBancoPadrao());
        SalvarINI();
        LerINI(parameters);
    }
    const QString path = CurrentDatabase();
    // Existence can be tested only for a local file; a server path goes straight on to the
    // connection attempt, which reports its own failure.
    if (!TMVFWDBLocation::IsServer(path) && !QFileInfo::exists(path)) {
        result.AskForFile = true;
        result.Outcome = TQBFWOutcome::Failure(
            QStringLiteral("Atenção"),
            QStringLiteral("O último Banco de Dados utilizado do ") + ProductName() + Quoted(path)
                + QStringLiteral(" não foi encontrado.\r\n\r\nO formulário para informar a localização será aberto "
                                 "automaticamente."));
        return result;
    }
    result.Outcome = AbrirBancoDados();
    return result;
}

// Passes the path as if it were the first parameter, so the same extension rule applies to it. The
// settings file is not rewritten here, unlike in AbrirArquivo.
TQBFWOutcome TQBFWMain::AbrirArquivoInformado(const QString &path)
{
    LerConfiguracoes({Normalized(path)});
    if (FHasError)
        return TQBFWOutcome::Failure(QStringLiteral("Banco de Dados inválido"), FErro);
    return AbrirBancoDados();
}

TQBFWOutcome TQBFWMain::CriarBancoDados(const QString &path)
{
    LumoInitDbTemplates();
    QFile source(LumoDbTemplatePath());
    QString failure;
    if (!source.open(QIODevice::ReadOnly)) {
        failure = source.errorString();
    } else {
        // Every write and the sync are checked: a disk that fills up leaves
        // no file under the chosen name, never a cut-short one.
        try {
            TMVSafeFileWriter target(path);
            target.Write(source.readAll());
            target.Finish();
            target.Commit();
        } catch (const EMVException &e) {
            failure = e.message();
        }
    }
    // Both ways of failing, reading the template and writing the copy, leave their reason in
    // failure, so an empty text stands for success.
    if (failure.isEmpty())
        return TQBFWOutcome::Success();
    return TQBFWOutcome::Failure(QStringLiteral("Atenção"), QStringLiteral("Não foi possível criar o Banco de Dados ")
                                                              + Quoted(path) + QStringLiteral(".\r\n")
                                                              + TMVExplicacaoFalha::Mensagem(failure));
}

TQBFWOutcome TQBFWMain::OpenFailure(const QString &path, const std::exception &error) const
{
    // An EMVException gives its message as a QString; another standard exception has only what(),
    // which is read as UTF-8.
    const QString message = dynamic_cast<const EMVException *>(&error)
                                ? static_cast<const EMVException &>(error).message()
                                : QString::fromUtf8(error.what());
    return TQBFWOutcome::Failure(QStringLiteral("Erro ao Abrir Banco de Dados"),
                                 QStringLiteral("Não foi possível abrir o Banco de Dados ") + Quoted(path)
                                     + QStringLiteral(".\r\n") + TMVExplicacaoFalha::Mensagem(message));
}

// Compares the APPKEY stored in DBINFO with the product key, ignoring case. It works on the probe
// connection, so the default connection is not used.
bool TQBFWMain::BancoPertenceAPP(const QString &productKey, const QString &path)
{
    TMVFWDBConnection &registry = TMVFWDBConnection::GetInstance();
    registry.AddConnection(QString::fromLatin1(ProbeConnection), TQBFWAppDBConnector::Description(path));
    bool belongs = false;
    try {
        registry.Connect(QString::fromLatin1(ProbeConnection));
        // The handle and the query end with the try block, before DeleteConnection runs; Qt
        // expects no handle to be in use when a connection is removed.
        const QSqlDatabase db = registry.GetConnection(QString::fromLatin1(ProbeConnection));
        QString key;
        if (MVData::ExistTable(db, QStringLiteral("DBINFO"))) {
            TMVQuery query(QStringLiteral("select APPKEY from DBINFO"), db);
            query.Open();
            key = query.Eof() ? QString() : query.AsString(QStringLiteral("APPKEY")).trimmed();
        }
        // Without a DBINFO table, a row in it or a value in APPKEY, the key is empty, and the
        // presence of the table PRESTADORVINCULO decides instead.
        belongs = key.isEmpty() ? MVData::ExistTable(db, QStringLiteral("PRESTADORVINCULO"))
                                : key.compare(productKey.trimmed(), Qt::CaseInsensitive) == 0;
    } catch (const EMVException &) {
        // A database that cannot be opened or read counts as not belonging, so the caller gets a
        // plain no and no exception.
        belongs = false;
    }
    registry.DeleteConnection(QString::fromLatin1(ProbeConnection));
    return belongs;
}

namespace {
// Holds the installed wait function for the whole process. It is created at first use and starts
// empty, which makes EsperarServidor skip the probe.
TQBFWMain::TEsperaServidor &EsperaInstalada()
{
    static TQBFWMain::TEsperaServidor espera;
    return espera;
}
} // namespace

// Replaces the earlier function; passing an empty one turns the wait off again.
void TQBFWMain::SetEsperaServidor(TEsperaServidor espera)
{
    EsperaInstalada() = std::move(espera);
}

TQBFWMain::TRespostaServidor TQBFWMain::EsperarServidor(const QString &path, int timeoutSeconds)
{
    TRespostaServidor resposta;
    const TMVFWDBLocation location = TMVFWDBLocation::Parse(path);
    // A local file has no server to wait for, and without an installed function nothing can show
    // the wait; the unchanged answer then lets the caller go on to connect.
    if (!location.IsRemote() || !EsperaInstalada())
        return resposta;
    const TMVFWDBServerProbe sonda(path, timeoutSeconds);
    QString erro;
    try {
        // The installed function receives a text to show and the work to run. The work refers to
        // sonda and erro on this stack frame, so the function must not return or throw while the
        // work is still running. A cancel is reported by an EMVCanceled thrown from it.
        EsperaInstalada()(QStringLiteral("Conectando ao servidor de banco de dados %1...").arg(location.Host()),
                          [&sonda, &erro](const std::atomic_bool &cancelar) { erro = sonda.Sondar(cancelar); });
    } catch (const EMVCanceled &) {
        resposta.Cancelado = true;
        return resposta;
    }
    resposta.Erro = erro;
    return resposta;
}

// Opens the path in the current-database variable. A result that is not Ok does not mean that
// nothing is open: when only the update fails, the default connection stays connected, which is
// why the callers ask IsOpen.
TQBFWOutcome TQBFWMain::AbrirBancoDados()
{
    const QString path = CurrentDatabase();
    TMVFWDBConnection &registry = TMVFWDBConnection::GetInstance();
    // The server is asked before any connection is registered, so a cancel or an unreachable
    // server leaves the open database untouched.
    const TRespostaServidor servidor = EsperarServidor(path, 0);
    if (servidor.Cancelado)
        return TQBFWOutcome::Failure(QStringLiteral("Conexão cancelada"),
                                     QStringLiteral("A conexão com o servidor de banco de dados foi cancelada. Nada "
                                                    "foi aberto."));
    if (!servidor.Erro.isEmpty())
        return OpenFailure(path, EMVDatabaseError(servidor.Erro));
    try {
        TMVFWFBEngine::CheckFolder();
        // The file is tried on a connection of its own first, so a file that
        // does not open or does not belong here leaves the open one alone.
        registry.AddConnection(QString::fromLatin1(ProbeConnection), TQBFWAppDBConnector::Description(path));
        registry.Connect(QString::fromLatin1(ProbeConnection));
        registry.DeleteConnection(QString::fromLatin1(ProbeConnection));
    } catch (const EMVException &e) {
        // The probe is removed on this way out too, so its name is free for the next attempt.
        registry.DeleteConnection(QString::fromLatin1(ProbeConnection));
        // With the engine folder missing the cause is not the database file, so the message goes
        // out as it is, without the text about the file that OpenFailure adds.
        if (!TMVFWFBEngine::FolderExists())
            return TQBFWOutcome::Failure(QStringLiteral("Erro ao Abrir Banco de Dados"), e.message());
        return OpenFailure(path, e);
    }
    // Comes after the probe has been deleted, because this check registers a connection under the
    // same name.
    if (!BancoPertenceAPP(FProductKey, path))
        return TQBFWOutcome::Failure(
            QStringLiteral("Banco inválido"),
            QStringLiteral("O banco de dados não pertence ao aplicativo.\r\nVerifique se o banco foi selecionado "
                           "corretamente ou crie um novo banco de dados.\r\n\r\nBanco: ")
                + path);
    try {
        // The default connection is given the new path only now, after the database has opened on
        // the probe and passed the ownership check.
        TQBFWAppDBConnector::AddConnection(registry, path);
        registry.Connect();
    } catch (const EMVException &e) {
        return OpenFailure(path, e);
    }
    try {
        Tdmdb2().DatabaseUpdate();
    } catch (const EMVException &e) {
        // The file stays open, as it is this application's.
        return TQBFWOutcome::Failure(QStringLiteral("Erro"), e.message());
    }
    // Read after the update, through the default connection that has just been opened.
    FTema = ReadTheme();
    return TQBFWOutcome::Success();
}

// A missing row, a blank value and a failed query all give DefaultTheme, so the theme cannot keep
// a database from opening.
QString TQBFWMain::ReadTheme() const
{
    try {
        TMVQuery query(QStringLiteral("select TEMA from OPCAO"), TMVFWDBConnection::GetInstance().GetConnection());
        query.Open();
        const QString theme = query.Eof() ? QString() : query.AsString(QStringLiteral("TEMA")).trimmed();
        return theme.isEmpty() ? QString::fromLatin1(DefaultTheme) : theme;
    } catch (const EMVException &) {
        return QString::fromLatin1(DefaultTheme);
    }
}

QString TQBFWMain::TextoBarraStatus() const
{
    return CurrentDatabase().toLower();
}

// Turns an exception from the registry into false, so callers need no handler of their own.
bool TQBFWMain::FecharBancoDados()
{
    try {
        TMVFWDBConnection::GetInstance().Disconnect();
        return true;
    } catch (const EMVException &) {
        return false;
    }
}

// An empty text means that there is nothing to ask, as no file has that name yet.
QString TQBFWMain::NovoArquivoPergunta(const QString &path) const
{
    if (!QFileInfo::exists(path))
        return QString();
    return QStringLiteral("O arquivo ") + Quoted(path) + QStringLiteral(" já existe. Substitui ?");
}

// Creates a database from the template and opens it, replacing an existing file of that name. The
// question from NovoArquivoPergunta is not asked here, so the caller has to put it to the user
// beforehand.
TQBFWOutcome TQBFWMain::NovoArquivo(const QString &path)
{
    if (TMVFWDBLocation::IsServer(path))
        return TQBFWOutcome::Failure(QStringLiteral("Atenção"), ApenasArquivoLocal(QStringLiteral("Novo")));
    const QString previous = CurrentDatabase();
    // Worked out at the start, while the connection still names the database that is open.
    const bool replacesOpenFile = SamePath(path, TMVFWDBConnection::GetInstance().GetConnection().databaseName());
    // Declared outside the block below so that the lock is held while the file is replaced and
    // opened, until the method returns.
    TMVFWDBFileLock::THandle exclusive;
    if (QFileInfo::exists(path)) {
        if (!QFileInfo(QFileInfo(path).absolutePath()).isWritable() || !QFileInfo(path).isWritable())
            return TQBFWOutcome::Failure(QStringLiteral("Erro"),
                                         QStringLiteral("Não foi possível excluir o arquivo ") + path
                                             + QStringLiteral("\r\n , verifique se o mesmo não está em uso."));
        // Another process on the file would go on writing into the replaced one.
        try {
            exclusive = TMVFWDBFileLock::Exclusive(path, QStringLiteral("substituir o arquivo"));
        } catch (const EMVException &e) {
            return TQBFWOutcome::Failure(QStringLiteral("Erro"), e.message());
        }
        // The connection is closed only when its own file is about to be replaced; another open
        // database stays connected while the new file is created.
        if (replacesOpenFile)
            FecharBancoDados();
    }
    TQBFWOutcome outcome = CriarBancoDados(path);
    if (!outcome.Ok)
        return outcome;
    SetCurrentDatabase(QFileInfo(path).absoluteFilePath());
    outcome = AbrirBancoDados();
    // IsOpen is asked and not outcome.Ok: if the file opened but its update failed, it remains the
    // current database and is saved in the settings, while the failure is still returned.
    if (!IsOpen(CurrentDatabase())) {
        SetCurrentDatabase(previous);
        return outcome;
    }
    SalvarINI();
    return outcome;
}

// Switches to an existing local or server database. The path is normalised first, so the settings
// do not store one relative to the working directory.
TQBFWOutcome TQBFWMain::AbrirArquivo(const QString &path)
{
    const QString previous = CurrentDatabase();
    SetCurrentDatabase(Normalized(path));
    const TQBFWOutcome outcome = AbrirBancoDados();
    // As in NovoArquivo, a database that is open despite a failed update is kept; otherwise the
    // earlier path becomes current again and the settings file is not touched.
    if (!IsOpen(CurrentDatabase())) {
        SetCurrentDatabase(previous);
        return outcome;
    }
    SalvarINI();
    return outcome;
}

TQBFWOutcome TQBFWMain::SalvarComo(const QString &path)
{
    // A copy of a server database is a backup taken through the server.
    if (TMVFWDBLocation::IsServer(CurrentDatabase()) || TMVFWDBLocation::IsServer(path))
        return TQBFWOutcome::Failure(QStringLiteral("Atenção"), ApenasArquivoLocal(QStringLiteral("Salvar Como")));
    QString copy;
    // The path opened afterwards is the one handed back in copy, not the one that was asked for.
    const TQBFWOutcome outcome = TBD::SalvarComo(path, copy);
    if (!outcome.Ok)
        return outcome;
    const QString previous = CurrentDatabase();
    SetCurrentDatabase(copy);
    const TQBFWOutcome opened = AbrirBancoDados();
    if (!IsOpen(copy))
        SetCurrentDatabase(previous);
    return opened;
}

// Tells whether the default connection is on the given database, from what the registry holds and
// not from the current-database variable, which may already name a path that failed to open.
bool TQBFWMain::IsOpen(const QString &path)
{
    const TMVFWDBConnection &registry = TMVFWDBConnection::GetInstance();
    if (!registry.IsConnected())
        return false;
    const TMVFWDBLocation location = TMVFWDBLocation::Parse(path);
    if (!location.IsRemote())
        return SamePath(registry.GetConnection().databaseName(), path);
    // On a server, the host is compared without regard to case, but the port and the path must
    // match exactly. The same path on another host or port is thus a different database.
    const TMVDatabaseServerStruct open = registry.GetDescription();
    return open.Host.compare(location.Host(), Qt::CaseInsensitive) == 0
           && static_cast<int>(open.Port) == location.Port() && open.DatabaseName == location.Path();
}

// Tries a database in three steps, the server's answer, the connection and the ownership check,
// and returns at the first that fails. The current path and the settings are not changed.
TQBFWOutcome TQBFWMain::TestarConexao(const QString &path)
{
    // On a connection of its own: the open file stays as it is.
    const TRespostaServidor servidor = EsperarServidor(path, TempoTesteConexao);
    if (servidor.Cancelado)
        return TQBFWOutcome::Failure(QStringLiteral("Testar Conexão"), QStringLiteral("Teste cancelado."));
    if (!servidor.Erro.isEmpty())
        return TQBFWOutcome::Failure(QStringLiteral("Testar Conexão"), TMVExplicacaoFalha::Mensagem(servidor.Erro));
    TMVFWDBConnection &registry = TMVFWDBConnection::GetInstance();
    // A name apart from the probe's, which BancoPertenceAPP uses further down.
    const QString name = QStringLiteral("teste-conexao");
    try {
        registry.AddConnection(name, TQBFWAppDBConnector::Description(path));
        registry.Connect(name);
    } catch (const EMVException &e) {
        registry.DeleteConnection(name);
        return TQBFWOutcome::Failure(QStringLiteral("Testar Conexão"), TMVExplicacaoFalha::Mensagem(e.message()));
    }
    // Closed before the ownership check, which opens the same database again on the probe
    // connection.
    registry.DeleteConnection(name);
    if (!BancoPertenceAPP(FProductKey, path))
        return TQBFWOutcome::Failure(QStringLiteral("Testar Conexão"),
                                     QStringLiteral("A conexão foi estabelecida, mas o banco de dados não pertence ao ")
                                         + ProductName() + QLatin1Char('.'));
    // Built by hand because this success carries a text to show to the user, whereas the other
    // successes here are returned without one.
    return TQBFWOutcome{true, QStringLiteral("Testar Conexão"),
                        QStringLiteral("Conexão estabelecida. O banco de dados pode ser aberto.")};
}

bool TQBFWMain::EmServidor()
{
    return TMVFWDBLocation::IsServer(CurrentDatabase());
}

// Shared refusal text of NovoArquivo and SalvarComo; comando is the command's name as the user
// reads it, put between quotation marks.
QString TQBFWMain::ApenasArquivoLocal(const QString &comando)
{
    return QStringLiteral("\"") + comando
           + QStringLiteral("\" se aplica apenas a arquivos locais. Um banco de dados em um servidor Firebird é "
                            "criado e copiado no próprio servidor (a cópia é o backup feito pelo servidor).");
}

// Adds the server login to an open settings object; the caller writes the file afterwards with
// UpdateFile.
void TQBFWMain::SalvarLoginServidor(TMVIniFile &ini)
{
    // Written once one was given (the password only in its protected form);
    // a file that never named a server keeps its lines as they were.
    const QString section = QStringLiteral("Database");
    const QString user = TMVFWDBServerLogin::ConfiguredUserName();
    // An empty user is written too when the entry already exists, so clearing the login also
    // clears the stored value. With no user and no entry, nothing is added.
    if (!user.isEmpty() || ini.ValueExists(section, QStringLiteral("ServerUser")))
        ini.WriteString(section, QStringLiteral("ServerUser"), user);
    const QString stored = TMVFWDBServerLogin::StoredPassword();
    // Decided apart from the user, by the same rule: either entry can be written without the
    // other.
    if (!stored.isEmpty() || ini.ValueExists(section, QStringLiteral("ServerPassword")))
        ini.WriteString(section, QStringLiteral("ServerPassword"), stored);
}
