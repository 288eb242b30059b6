/*
 * Runs one validation: the schema entry is chosen from the file name, the validator does the
 * check, and its outcome becomes either a list of alerts or a titled message. Alerts mean the file
 * was checked and has errors; a message means the check could not be completed.
 */
#include "TQBFWValidaXMLCheck.h"

#include "EMVException.h"

TQBFWValidaXMLCheck::TQBFWValidaXMLCheck(const TQBFWValidaXMLSchemas &schemas, const QString &fileName,
                                         bool validAll, const QString &schemaFolder)
    : FSchemas(schemas), FFileName(fileName), FValidAll(validAll)
{
    FValidator.SetSchemaFolder(schemaFolder);
}

bool TQBFWValidaXMLCheck::Run()
{
    // Results of an earlier run are dropped first, so the same object can run again without mixing
    // old alerts into the new outcome.
    FAlerts.Clear();
    FMessage.clear();
    FMessageTitle.clear();
    const TQBFWValidaXMLModel *schema = FSchemas.SchemaFor(FFileName);
    // An entry with a blank location counts the same as having no entry.
    if (!schema || schema->XSD.trimmed().isEmpty()) {
        FMessage = QStringLiteral("O arquivo XSD não foi informado. Para essa opção.") + TMVXMLValid::NewLine()
                   + QStringLiteral("A validação do XML não pode continuar");
        FMessageTitle = QStringLiteral("Aviso");
        return false;
    }
    try {
        if (!FValidator.ValidFromFileXML(FFileName, schema->XSD, FValidAll, schema->Schema)) {
            // One alert per error text: a load error keeps its "Linha:" and
            // "Posição:" with it.
            for (const QString &text : FValidator.Erros())
                FAlerts.AddError(text);
        }
    } catch (const EMVException &e) {
        FMessage = QStringLiteral("Erro ao tentar validar o XML") + TMVXMLValid::NewLine() + TMVXMLValid::NewLine()
                   + e.message();
        FMessageTitle = QStringLiteral("Erro");
        return false;
    }
    return FAlerts.Count() == 0;
}
