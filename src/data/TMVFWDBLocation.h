#pragma once

#include <QString>

// Where a working file lives, as the settings, "Abrir" and lumo-cli --db name
// it: a local file (opened in-process by the embedded engine) or a database
// served by a Firebird server, in the server's own notation:
//
//   host:/path/to/file.rpsd     host/port:/path/to/file.rpsd     host:alias
//
// A text is a server database when what stands before its first colon is a
// host name (letters, digits, '.', '-', '_'; two characters at least, so
// that a drive letter "C:" stays a local path), optionally followed by
// "/port", and something follows the colon. Anything else is a local path.
class TMVFWDBLocation
{
public:
    static TMVFWDBLocation Parse(const QString &text);
    static bool IsServer(const QString &text) { return Parse(text).IsRemote(); }

    bool IsRemote() const { return !FHost.isEmpty(); }
    QString Host() const { return FHost; }
    // 0 when the text names no port (the server's default, 3050).
    int Port() const { return FPort; }
    // The file path or alias on the server; the local path itself otherwise.
    QString Path() const { return FPath; }
    // The text in the server's notation ("host/port:path", "host:path"), or
    // the local path.
    QString Text() const;

private:
    QString FHost;
    int FPort = 0;
    QString FPath;
};
