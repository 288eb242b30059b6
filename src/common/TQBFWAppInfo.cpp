/*
 * Holds the product's names and extensions and builds the file-dialog filters from them. The
 * constructor fills FDBInfo and the filter getters read it on each call, so a change made through
 * the non-const DBInfo() shows in the next filter. Extensions are stored bare, such as "rpsd";
 * Pattern adds the star and dot.
 */
#include "TQBFWAppInfo.h"

#include "EMVException.h"

namespace
{

const QString AllFiles = QStringLiteral("*");

QString Pattern(const QString &extension)
{
    return extension == AllFiles ? QStringLiteral("*.*") : QStringLiteral("*.") + extension;
}

} // namespace

TQBFWAppInfo::TQBFWAppInfo()
    : TQBFWAppInfo(QString::fromLatin1(LumoCode))
{
}

TQBFWAppInfo::TQBFWAppInfo(const QString &productCode)
{
    // Surrounding blanks and letter case do not matter, so " Lumo " is accepted; an empty code
    // raises the exception.
    if (productCode.trimmed().compare(QLatin1String(LumoCode), Qt::CaseInsensitive) != 0)
        throw EMVException(
            QStringLiteral("Produto desconhecido: '") + productCode + QStringLiteral("'."));
    FAppKeySTR = QStringLiteral("lumo");
    FAppName = QStringLiteral("LUMO");
    FCompetenciaTexto = QStringLiteral("Competência");
    FDBInfo.DBDefaultExtension = QStringLiteral("rpsd");
    FDBInfo.BKDefaultExtension = QStringLiteral("rpsk");
    FDBInfo.DBExtensionList = QStringList { QStringLiteral("rpsd") };
    FDBInfo.BKExtensionList = QStringList { QStringLiteral("rpsk") };
}

QString TQBFWAppInfo::NamedPattern(const QString &extension) const
{
    const QString name = extension == AllFiles ? QStringLiteral("Todos os arquivos") : FAppName;
    return name + QStringLiteral(" (") + Pattern(extension) + QStringLiteral(")|")
        + Pattern(extension);
}

QString TQBFWAppInfo::GetFilterDBDialog() const
{
    QStringList pairs;
    for (const QString &extension : FDBInfo.DBExtensionList)
        pairs << NamedPattern(extension);
    return pairs.join(QLatin1Char('|'));
}

QString TQBFWAppInfo::GetFilterDBDefault() const
{
    return NamedPattern(FDBInfo.DBDefaultExtension);
}

QString TQBFWAppInfo::GetFilterBKDefault() const
{
    return NamedPattern(FDBInfo.BKDefaultExtension);
}

QString TQBFWAppInfo::GetFilterBKDialog() const
{
    QStringList pairs;
    for (const QString &extension : FDBInfo.BKExtensionList) {
        // Unlike NamedPattern, the name carries the bare extension and no parentheses, so
        // ToQtNameFilters has to append the pattern to it.
        const QString name = extension == AllFiles ? QStringLiteral("Todos os arquivos")
                                                   : FAppName + QLatin1Char(' ') + extension;
        pairs << name + QLatin1Char('|') + Pattern(extension);
    }
    return pairs.join(QLatin1Char('|'));
}

QString TQBFWAppInfo::GetFilterBK() const
{
    // last() needs a non-empty list, so an empty one gives an empty string.
    return FDBInfo.BKExtensionList.isEmpty() ? QString() : FDBInfo.BKExtensionList.last();
}

QString TQBFWAppInfo::ToQtNameFilters(const QString &filter)
{
    const QStringList items = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Walks name and pattern in pairs. The i + 1 bound drops a trailing name without a pattern:
    // "A|*.a|B" gives "A (*.a)", and an empty filter gives an empty string.
    for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
        const QString name = items.at(i).trimmed();
        // Qt separates the patterns of one filter with spaces, so "*.a;*.b" becomes "*.a *.b".
        const QString pattern
            = items.at(i + 1).trimmed().replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString suffix = QStringLiteral("(") + pattern + QStringLiteral(")");
        filters << (name.endsWith(suffix) ? name : name + QLatin1Char(' ') + suffix);
    }
    return filters.join(QStringLiteral(";;"));
}
