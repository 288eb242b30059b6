#pragma once

#include "TQBFWValidaXMLModel.h"

#include <QList>
#include <QString>

// The schema entries of the validation dialog, in the order added, with the
// rules that tie a file to its entry.
class TQBFWValidaXMLSchemas
{
public:
    static constexpr const char *RPSSchemaPath = "/padroes/rps/schemas/";

    void AddSchema(const QString &xsd) { AddSchema(xsd, QString(), QString(), QString()); }
    void AddSchema(const QString &xsd, const QString &schema, const QString &complement, const QString &extension);
    // The four RPS request schemas, in the order the generation screen offers
    // them: ".RPI", ".RPA", ".RPV", ".RPE". With a base address (scheme and
    // host of the system's web server) each is that address +
    // "/padroes/rps/schemas/" + the document name; with an empty one, the
    // built-in copies.
    void AddRPSSchemas(const QString &baseAddress);
    static QString RPSSchemaLocation(const QString &baseAddress, const QString &documentName);

    int Count() const { return static_cast<int>(FItems.size()); }
    const TQBFWValidaXMLModel &at(int index) const { return FItems.at(index); }
    const QList<TQBFWValidaXMLModel> &Items() const { return FItems; }

    // The last entry whose extension equals the file's (trimmed, any letter
    // case); the first entry when none does; nullptr when there is none.
    const TQBFWValidaXMLModel *SchemaFor(const QString &fileName) const;
    // The file name without folder, plus " " + Complement of every entry of
    // the same extension, in order.
    QString Caption(const QString &fileName) const;

private:
    static bool SameExtension(const QString &fileName, const QString &extension);

    QList<TQBFWValidaXMLModel> FItems;
};
