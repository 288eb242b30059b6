#pragma once

#include "TVariable.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>

// The process-wide application object: who made the product, which product
// and version this is, who uses it, and the named application variables
// ("Operadora_ID", "nome_banco_dados", ...) through which screens and engines
// share the current context. One instance per process, created on the first
// GetInstance() and living until the process ends.
//
// UserPassword is held in memory only: nothing here writes it anywhere, and
// no caller may show, log or store it.
class TMVApplication
{
public:
    static constexpr const char *DefaultCompanyName = "MERIDOV";
    static constexpr const char *DefaultCompanyURL = "https://www.meridov.com.br";

    static TMVApplication &GetInstance();

    TMVApplication(const TMVApplication &) = delete;
    TMVApplication &operator=(const TMVApplication &) = delete;

    // The stored value; names compare trimmed and ignoring letter case. A
    // name never set raises EMVException
    // "A variável de Aplicativo 'name' não existe.".
    QVariant GetVar(const QString &name) const;
    // GetVar(name).toString(), for the text variables the program uses.
    QString GetVarText(const QString &name) const;
    bool HasVar(const QString &name) const;
    // Appends a new name or overwrites an existing one (the stored name takes
    // the letter case given).
    void SetVar(const QString &name, const QVariant &value);

    // Reads "/usuario <name>" and "/senha <password>" from a command line
    // whose first entry is the program path. Every entry that has a following
    // one is examined, trimmed and lowered; the switches may be written in
    // any letter case.
    void GetLineParameters(const QStringList &arguments);

    // Stored in lower case.
    void SetProductKey(const QString &value);
    // Stored as given when it begins with "MERIDOV" (letter case and outer
    // blanks ignored), otherwise prefixed with "MERIDOV ".
    void SetProductName(const QString &value);
    // The GUI reads HelpFile() when it opens the manual.
    void SetHelpFile(const QString &value);
    // The maker's web address comes from the settings; ProductURL follows it.
    void SetCompanyURL(const QString &value);

    QString CompanyName() const { return FCompanyName; }
    QString CompanyURL() const { return FCompanyURL; }
    QString HelpFile() const { return FHelpFile; }
    QString ProductName() const { return FProductName; }
    QString ProductURL() const { return FProductURL; }
    QString ProductVersion() const { return FProductVersion; }
    QString ProductKey() const { return FProductKey; }
    QString UserLogin() const { return FUserLogin; }
    QString UserPassword() const { return FUserPassword; }
    QList<TVariable> Variables() const;

    // "major.minor.release.build" from a compiled-in version text: missing
    // parts become 0; an empty or malformed text gives "0.0.0.0".
    static QString FormatProductVersion(const QString &compiledVersion);
    // The name of the user logged on to the operating system.
    static QString OperatingSystemUser();

private:
    TMVApplication();
    qsizetype IndexOf(const QString &name) const;

    QString FCompanyName;
    QString FCompanyURL;
    QString FHelpFile;
    QString FProductName;
    QString FProductURL;
    QString FProductVersion;
    QString FProductKey;
    QString FUserLogin;
    QString FUserPassword;
    QList<TVariable> FVariables;
    // Screens set the variables on the GUI thread; worker threads (backup,
    // schema check) may read them while that happens.
    mutable QMutex FLock;
};
