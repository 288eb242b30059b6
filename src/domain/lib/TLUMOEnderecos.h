#pragma once

#include <QString>

// The addresses and places a deployment sets in the settings file
// ("lumo.ini" of the application folder) for the windows of the monthly
// filing:
//
//   [OPTIONS]
//   SCHEMASXSD=<a folder holding the request schemas, or the base address
//               (scheme and host) of the server that publishes them under
//               "/padroes/rps/schemas/">; empty: the copies built into the program
//   CNESURL=<the national CNES consultation page, "%1" standing for the code>
//   [URL]
//   502=<layout of the provider file>  503=<plans>  504=<movement CSV>  505=<movement XML>
//
// Nothing here is ever written; a missing file or key gives the default.
class TLUMOEnderecos
{
public:
    TLUMOEnderecos() = delete;

    static constexpr const char *PaginaCNESPadrao
        = "https://cnes.datasus.gov.br/pages/estabelecimentos/consulta.jsp?search=%1";

    // Where the request schemas come from: either a folder (SchemasPasta)
    // or a base address (SchemasEndereco); both empty for the built-in copies.
    static QString SchemasPasta();
    static QString SchemasEndereco();

    // The consultation page of one establishment; the code goes in trimmed.
    static QString PaginaCNES(const QString &cnes);

    // An address of the table of web pages (502 to 505 above); empty when
    // the deployment has not set it.
    static QString URL(int id);

    // The settings file read (the one the program opened, else the
    // application folder's).
    static QString ArquivoIni();

private:
    static QString Ler(const QString &section, const QString &key, const QString &defaultValue = QString());
};
