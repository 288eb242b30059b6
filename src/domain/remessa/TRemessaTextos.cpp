/*
 * Translates the one-letter codes of filings and movements into Portuguese words. The three
 * functions are independent lookups with no shared state.
 */
#include "TRemessa.h"

namespace TRemessaTextos {

QString Situacao(const QString &letra)
{
    if (letra == QLatin1String("G"))
        return QStringLiteral("Gerada");
    if (letra == QLatin1String("E"))
        return QStringLiteral("Enviada");
    if (letra == QLatin1String("P"))
        return QStringLiteral("Processada");
    // An unknown letter comes back as it stands, so an unexpected code stays visible.
    return letra;
}

QString SituacaoMovimento(const QString &letra)
{
    if (letra == QLatin1String("A"))
        return QStringLiteral("Aceito");
    if (letra == QLatin1String("R"))
        return QStringLiteral("Recusado");
    // Unlike the other two lookups, this one gives anything else, an empty value included, the
    // waiting text.
    return QStringLiteral("Aguardando");
}

QString TipoMovimento(const QString &letra)
{
    if (letra == QLatin1String("I"))
        return QStringLiteral("Inclusão");
    if (letra == QLatin1String("A"))
        return QStringLiteral("Alteração");
    if (letra == QLatin1String("E"))
        return QStringLiteral("Exclusão");
    if (letra == QLatin1String("V"))
        return QStringLiteral("Vinculação");
    return letra;
}

} // namespace TRemessaTextos
