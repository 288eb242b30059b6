#pragma once

#include "TQBFWOutcome.h"

#include <QSqlDatabase>
#include <QString>

// The CNES register file ("MERIDOV-CNES.FDB" in the application folder) and
// its connection "cnes" in the connection registry, beside the working
// file's "default".
//
// ConectarCNES makes the file from the template the programs carry when it is
// missing (the first run, or a file the user removed), points the connection
// at it with the same options as the working file, connects and brings the
// file's schema up to date (Tdmdb2::CNESDatabaseUpdate). It never
// opens a window: a failure comes back as the message box to show.
class TCNESConnection
{
public:
    static constexpr const char *ConnectionName = "cnes";
    static constexpr const char *FileName = "MERIDOV-CNES.FDB";
    static constexpr const char *TableName = "cnes";

    TCNESConnection() = delete;

    // <application folder>/MERIDOV-CNES.FDB
    static QString FilePath();

    static TQBFWOutcome ConectarCNES();
    static TQBFWOutcome ConectarCNES(const QString &path);

    // Writes the empty register of the template at path unless a file is
    // already there. The file appears whole or not at all, and one made by
    // someone else meanwhile is left alone.
    static TQBFWOutcome CriarArquivoSeAusente(const QString &path);

    // The registry's "cnes" connection (invalid before the first ConectarCNES).
    static QSqlDatabase Database();
    static bool IsConnected();
    static void Desconectar();

    static QString TituloNaoEncontrado() { return QStringLiteral("Banco de dados não encontrado"); }
    static QString MensagemNaoEncontrado()
    {
        return QStringLiteral("O Banco de dados da CNES não foi encontrado.");
    }
};
