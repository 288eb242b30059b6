#pragma once

#include "TQBFWOutcome.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class TMVIniFile;

// The non-visual half of the main window's file operations: the settings
// file, the choice of the database at start-up, creating a file from the
// template, opening (connect, belonging test, upgrade, theme), "Novo",
// "Abrir", "Fechar" and "Salvar Como". The windows ask the questions and
// show the returned texts; these operations take the chosen paths as
// arguments and never open a window.
//
// The current file lives in the application variable "nome_banco_dados";
// the settings file path in "nome_arquivo_ini". Files are in the
// application folder (TQBFWAppFolder).
//
// A failed open keeps the previous state: the file that was open stays open
// and "nome_banco_dados" names it again.
class TQBFWMain
{
public:
    static constexpr const char *DefaultAPIHost = "api.meridov.com.br";
    static constexpr const char *DefaultTheme = "Office2010blue";

    explicit TQBFWMain(const QString &productKey = QStringLiteral("lumo"),
                       const QString &databaseExtension = QStringLiteral("rpsd"));

    QString GetNomeArquivoIni() const;   // <application folder>/lumo.ini
    QString GetNomeBancoPadrao() const;  // <application folder>/lumo.rpsd

    // parameters: the command line without the program path.
    void LerINI(const QStringList &parameters);
    // LerINI without writing the settings file when it is missing.
    void LerConfiguracoes(const QStringList &parameters);
    bool SalvarINI();
    bool HasError() const { return FHasError; }
    QString Erro() const { return FErro; }

    // What the main window's first activation does before the competence is
    // loaded: on a first run creates the default file; reports an invalid
    // command-line file ("Banco de Dados inválido"), a remembered file that
    // no longer exists (AskForFile: the "Abrir" dialog follows), or opens the
    // file.
    struct TStartUp
    {
        TQBFWOutcome Outcome;
        bool FirstRun = false;
        bool AskForFile = false;
    };
    TStartUp Iniciar(const QStringList &parameters);

    // The file a command line names (lumo-cli --db): the settings are read
    // when there are any, but nothing is written to the application folder
    // and no default file is made there. Then as AbrirBancoDados.
    TQBFWOutcome AbrirArquivoInformado(const QString &path);

    // Writes the bytes of the template to the path, replacing any file there;
    // nothing is left behind when it fails.
    TQBFWOutcome CriarBancoDados(const QString &path);
    // Opens the file named by "nome_banco_dados".
    TQBFWOutcome AbrirBancoDados();
    bool FecharBancoDados();
    // Read-only test on its own connection: DBINFO.APPKEY equals the key
    // (blanks and case ignored); with no key, the file has PRESTADORVINCULO.
    bool BancoPertenceAPP(const QString &productKey, const QString &path);

    // "Novo": the question to ask before replacing an existing file (empty
    // when there is none to ask), then the operation once the user agreed.
    QString NovoArquivoPergunta(const QString &path) const;
    static QString NovoArquivoPerguntaTitulo() { return QStringLiteral("Arquivo já existe"); }
    TQBFWOutcome NovoArquivo(const QString &path);
    // "Abrir": opens the chosen file and remembers it in the settings.
    TQBFWOutcome AbrirArquivo(const QString &path);
    // "Salvar Como": copies the open file (TBD::SalvarComo) and opens the
    // copy; the settings keep the file remembered before.
    TQBFWOutcome SalvarComo(const QString &path);

    // Attaches to the database (a server database, typically) on a
    // connection of its own and checks that it belongs here; the open file
    // is not touched. The outcome's message tells what happened.
    TQBFWOutcome TestarConexao(const QString &path);
    // Whether the working file is a server database (TMVFWDBLocation).
    static bool EmServidor();
    // What "Novo" and "Salvar Como" say about a server database.
    static QString ApenasArquivoLocal(const QString &comando);

    // Column TEMA of OPCAO of the open file, as read by the last open.
    QString Tema() const { return FTema; }
    // The text of the status-bar panel after an open: the path in lower case.
    QString TextoBarraStatus() const;

    // How a window waits for a server database to answer: runs `trabalho`
    // on a thread of its own while the window's event loop keeps turning,
    // and sets the flag the work reads when the user cancels; returns when
    // the work has ended and raises what it raised (EMVCanceled). Installed
    // by the windows; without one (lumo-cli) the attach simply waits.
    using TTrabalhoEspera = std::function<void(const std::atomic_bool &cancelar)>;
    using TEsperaServidor = std::function<void(const QString &texto, const TTrabalhoEspera &trabalho)>;
    static void SetEsperaServidor(TEsperaServidor espera);
    // The connect time-out of "Testar Conexão", shorter than the opening's.
    static constexpr int TempoTesteConexao = 8;

    // The default connection is attached to this file.
    static bool IsOpen(const QString &path);
    static QString CurrentDatabase();
    static void SetCurrentDatabase(const QString &path);

private:
    QString ProductName() const;
    QString ReadTheme() const;
    TQBFWOutcome OpenFailure(const QString &path, const std::exception &error) const;
    struct TRespostaServidor
    {
        bool Cancelado = false;
        QString Erro; // the engine's message; empty when the server answered
    };
    // A server database is first asked on a thread of its own behind the
    // installed wait (TMVFWDBServerProbe): an unreachable server then never
    // freezes the window, and a cancel leaves everything as it was. A local
    // file, or no wait installed: answered at once.
    static TRespostaServidor EsperarServidor(const QString &path, int timeoutSeconds);
    static void SalvarLoginServidor(TMVIniFile &ini);

    QString FProductKey;
    QString FExtension;
    bool FHasError = false;
    QString FErro;
    QString FTema;
};
