/*
 * Translates theme names between the form displayed and the internal one, using a single fixed
 * table. Both searches go through its pairs in order, ignoring case and outer spaces, and return
 * the table's own spelling or a null text when nothing matches.
 */
#include "TMVTema.h"

const QList<QPair<QString, QString>> &TMVTema::Lista()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<QPair<QString, QString>> lista = {
        {QStringLiteral("Verde"), QStringLiteral("Office2007Green")},
        {QStringLiteral("Azul Claro"), QStringLiteral("Office2007Blue")},
        {QStringLiteral("Azul Escuro"), QStringLiteral("Office2010blue")},
        {QStringLiteral("Preto"), QStringLiteral("Office2010Black")},
        {QStringLiteral("Prateado"), QStringLiteral("Office2007Silver")},
        {QStringLiteral("Marrom"), QStringLiteral("Coffee")},
        {QStringLiteral("Windows 7"), QStringLiteral("Seven")},
    };
    return lista;
}

QString TMVTema::NomeExibido(const QString &nomeInterno)
{
    for (const auto &[exibido, interno] : Lista())
        if (interno.compare(nomeInterno.trimmed(), Qt::CaseInsensitive) == 0)
            return exibido;
    return QString();
}

QString TMVTema::NomeInterno(const QString &nomeExibido)
{
    for (const auto &[exibido, interno] : Lista())
        if (exibido.compare(nomeExibido.trimmed(), Qt::CaseInsensitive) == 0)
            return interno;
    return QString();
}

QString TMVTema::Padrao()
{
    // An internal name, displayed as "Azul Escuro"; it must remain in the table for NomeExibido to
    // find it.
    return QStringLiteral("Office2010blue");
}
