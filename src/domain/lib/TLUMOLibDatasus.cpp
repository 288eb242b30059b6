/*
 * Takes the page address from the OPTIONS section of the configured ini file, falling back on the
 * built-in one when no file is named or the entry is missing or blank.
 */
#include "TLUMOLib.h"

#include "TMVApplication.h"
#include "TMVIniFile.h"

QString TLUMOLib::GetEnderecoPaginaDatasus()
{
    const QString padrao = QString::fromLatin1(EnderecoPaginaDatasusPadrao);
    const TMVApplication &app = TMVApplication::GetInstance();
    if (!app.HasVar(QStringLiteral("nome_arquivo_ini")))
        return padrao;
    const TMVIniFile ini(app.GetVarText(QStringLiteral("nome_arquivo_ini")));
    const QString endereco = ini.ReadString(QStringLiteral("OPTIONS"), QStringLiteral("DATASUSCNES"), padrao).trimmed();
    return endereco.isEmpty() ? padrao : endereco;
}
