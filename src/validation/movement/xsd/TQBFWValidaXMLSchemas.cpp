/*
 * Keeps the schema entries and ties files to them by extension. AddRPSSchemas builds its entries
 * through RPSSchemaLocation and AddSchema, while SchemaFor and Caption share SameExtension, so
 * both apply the same matching rule.
 */
#include "TQBFWValidaXMLSchemas.h"

#include "LumoXsdResources.h"

#include <QFileInfo>

void TQBFWValidaXMLSchemas::AddSchema(const QString &xsd, const QString &schema, const QString &complement,
                                      const QString &extension)
{
    FItems.append(TQBFWValidaXMLModel{xsd, schema, complement, extension});
}

QString TQBFWValidaXMLSchemas::RPSSchemaLocation(const QString &baseAddress, const QString &documentName)
{
    QString base = baseAddress.trimmed();
    if (base.isEmpty())
        return LumoXsdResourceBase() + documentName;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QLatin1String(RPSSchemaPath) + documentName;
}

void TQBFWValidaXMLSchemas::AddRPSSchemas(const QString &baseAddress)
{
    struct TEntry
    {
        const char *Extension;
        const char *Document;
        QString Complement;
    };
    const TEntry entries[] = {
        {".RPI", "SolicitacaoInclusaoPrestador.xsd", QStringLiteral("(Inclusao)")},
        {".RPA", "SolicitacaoAlteracaoPrestador.xsd", QStringLiteral("(Alteração)")},
        {".RPV", "SolicitacaoVinculacaoPrestadorRede.xsd", QStringLiteral("(Vinculação)")},
        {".RPE", "SolicitacaoExclusaoPrestador.xsd", QStringLiteral("(Exclusão)")},
    };
    for (const TEntry &entry : entries) {
        AddSchema(RPSSchemaLocation(baseAddress, QLatin1String(entry.Document)), QString(), entry.Complement,
                  QLatin1String(entry.Extension));
    }
}

bool TQBFWValidaXMLSchemas::SameExtension(const QString &fileName, const QString &extension)
{
    // suffix() is the part after the last dot, without the dot: "lote.2024.rpi" gives "rpi",
    // compared below as ".rpi" and equal to ".RPI".
    const QString suffix = QFileInfo(fileName.trimmed()).suffix();
    const QString wanted = extension.trimmed();
    // An entry added without an extension matches no file here; SchemaFor can still return it as
    // the fallback when it is the first one.
    if (suffix.isEmpty() || wanted.isEmpty())
        return false;
    return (QLatin1Char('.') + suffix).compare(wanted, Qt::CaseInsensitive) == 0;
}

const TQBFWValidaXMLModel *TQBFWValidaXMLSchemas::SchemaFor(const QString &fileName) const
{
    // Walks backwards so that an entry added later overrides an earlier one of the same extension.
    // The pointer returned leads into FItems and must not be kept across an AddSchema call, which
    // may move the items.
    for (qsizetype i = FItems.size() - 1; i >= 0; --i) {
        if (SameExtension(fileName, FItems.at(i).Extension))
            return &FItems.at(i);
    }
    return FItems.isEmpty() ? nullptr : &FItems.constFirst();
}

QString TQBFWValidaXMLSchemas::Caption(const QString &fileName) const
{
    QString caption = QFileInfo(fileName).fileName();
    for (const TQBFWValidaXMLModel &item : FItems) {
        if (SameExtension(fileName, item.Extension))
            caption += QLatin1Char(' ') + item.Complement;
    }
    return caption;
}
