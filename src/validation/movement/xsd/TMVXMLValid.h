#pragma once

#include "TSubject.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// Checks one XML document against one XSD schema with libxml2.
//
// Two modes:
//  - ValidAll (every error): the file is loaded without validation, then
//    validated once, and the elements are walked in document order; each
//    element contributes the first error found in its own content, unless it
//    repeats the last text collected (an ancestor repeats its descendant's
//    error). Observers are notified once per element and the walk stops when
//    cancelled.
//  - stop at the first error: the file is validated while it is read and the
//    first problem (well-formedness or schema) is reported as its text,
//    "Linha:" and the line, CR LF, "Posição:" and the column.
// A file that is not well formed gives that first load error in both modes.
//
// The document is read through its own file handle; nothing it refers to is
// ever loaded (no DTD, no external entity, no network: see MVLibXml). The
// schema and its includes come from TMVXSDSource (HTTPS, a local folder or
// the built-in copies).
//
// One object per thread at a time; it owns all its parser state, so checks
// may run on several worker threads at once.
class TMVXMLValid : public TSubject
{
public:
    TMVXMLValid();

    // True when no error was collected. Any failure to check (schema not
    // reachable or broken, file missing) is raised as EMVException
    // "Erro ao tentar validar a estrutura do xml: " CR LF CR LF + the reason.
    bool ValidFromFileXML(const QString &XMLFileName, const QString &XSDFileName, bool ValidAll,
                          const QString &URLSchemas = QString());

    // The collected errors, one per line (CR LF).
    QString ObterErro() const;
    const QStringList &Erros() const { return FslErros; }
    int ErrosCount() const { return FErrosCount; }
    int ErrosMax() const { return FErrosMax; }
    // Most errors to collect in ValidAll mode; 0 (default) means no limit.
    void SetErrosMax(int value) { FErrosMax = value; }
    // A folder holding the schema documents; when set they are read from it
    // by name and never fetched.
    void SetSchemaFolder(const QString &folder) { FSchemaFolder = folder; }
    QString SchemaFolder() const { return FSchemaFolder; }

    QDateTime TimeIni() const { return FTimeIni; }
    QDateTime TimeEnd() const { return FTimeEnd; }

    static QString NewLine() { return QStringLiteral("\r\n"); }

private:
    friend class TMVXMLValidRun;

    // Adds a text when the limit allows; false once the limit is reached.
    bool AddErro(const QString &text);
    bool LimitReached() const { return FErrosMax >= 1 && FErrosCount >= FErrosMax; }
    void Notify(const QString &text, int position, int max);

    bool FValidAll = false;
    QString FXMLFileName;
    QString FXSDFileName;
    QString FURLSchemas;
    QString FSchemaFolder;
    int FErrosMax = 0;
    int FErrosCount = 0;
    QStringList FslErros;
    QDateTime FTimeIni;
    QDateTime FTimeEnd;
};
