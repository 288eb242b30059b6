/*
 * Resolves deployment settings by finding the settings file, reading one key from it and checking
 * the value before handing it out. Each call reads again, with nothing cached here.
 */
#include "TLUMOEnderecos.h"

#include "TMVApplication.h"
#include "TMVIniFile.h"
#include "TQBFWAppFolder.h"

#include <QFileInfo>
#include <QUrl>

QString TLUMOEnderecos::ArquivoIni()
{
    const TMVApplication &app = TMVApplication::GetInstance();
    if (app.HasVar(QStringLiteral("nome_arquivo_ini"))) {
        const QString nome = app.GetVarText(QStringLiteral("nome_arquivo_ini"));
        // A blank name counts as not set and falls through to the file named after the product
        // key.
        if (!nome.trimmed().isEmpty())
            return nome;
    }
    return TQBFWAppFolder::FilePath(app.ProductKey() + QStringLiteral(".ini"));
}

QString TLUMOEnderecos::Ler(const QString &section, const QString &key, const QString &defaultValue)
{
    const QString arquivo = ArquivoIni();
    if (!QFileInfo(arquivo).isFile())
        return defaultValue;
    return TMVIniFile(arquivo).ReadString(section, key, defaultValue).trimmed();
}

QString TLUMOEnderecos::SchemasPasta()
{
    const QString valor = Ler(QStringLiteral("OPTIONS"), QStringLiteral("SCHEMASXSD"));
    // The same key may hold a folder or a web address. Only an existing folder is returned here,
    // so an address gives empty and is left to SchemasEndereco.
    return !valor.isEmpty() && QFileInfo(valor).isDir() ? valor : QString();
}

QString TLUMOEnderecos::SchemasEndereco()
{
    const QString valor = Ler(QStringLiteral("OPTIONS"), QStringLiteral("SCHEMASXSD"));
    const QUrl url(valor);
    // A host is required too, so a bare server name without its scheme gives empty.
    const bool web = url.isValid() && !url.host().isEmpty()
                     && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
    if (!web)
        return QString();
    // Only scheme, host and port: the path of the schemas is the program's.
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

QString TLUMOEnderecos::PaginaCNES(const QString &cnes)
{
    QString pagina = Ler(QStringLiteral("OPTIONS"), QStringLiteral("CNESURL"), QString::fromLatin1(PaginaCNESPadrao));
    // A key present but blank also gets the default page.
    if (pagina.isEmpty())
        pagina = QString::fromLatin1(PaginaCNESPadrao);
    // The code travels as a query value, never as a piece of the address.
    const QString codigo = QString::fromLatin1(QUrl::toPercentEncoding(cnes.trimmed()));
    // An address without the marker is returned unchanged, and the code is then not sent.
    return pagina.contains(QLatin1String("%1")) ? pagina.arg(codigo) : pagina;
}

QString TLUMOEnderecos::URL(int id)
{
    return Ler(QStringLiteral("URL"), QString::number(id));
}
