#pragma once

#include "TMVAlertList.h"
#include "TMVXMLValid.h"
#include "TQBFWValidaXMLSchemas.h"

#include <QString>

// One run of the validation dialog's worker: picks the schema of the file by
// its extension, checks the file and turns the result into the dialog's
// error list or into the message the dialog must show.
//
//     TQBFWValidaXMLCheck check(schemas, file, !interromper, folder);
//     QtConcurrent::run([&] { check.Run(); });   // on a worker
//     ... check.Cancel() from the user-interface thread ...
//     afterwards: check.Message()/MessageTitle() when not empty, else
//     check.Alerts() (empty: "O XML foi validado com sucesso!").
//
// The object is used by one thread at a time, except Cancel().
class TQBFWValidaXMLCheck
{
public:
    TQBFWValidaXMLCheck(const TQBFWValidaXMLSchemas &schemas, const QString &fileName, bool validAll,
                        const QString &schemaFolder = QString());

    // True when the file was checked and no error was found.
    bool Run();
    void Cancel() { FValidator.RequestCancel(); }
    bool Canceled() const { return FValidator.Canceled(); }

    const TMVAlertList &Alerts() const { return FAlerts; }
    // A message for a message box when the check could not be done.
    const QString &Message() const { return FMessage; }
    const QString &MessageTitle() const { return FMessageTitle; }
    TMVXMLValid &Validator() { return FValidator; }

private:
    TQBFWValidaXMLSchemas FSchemas;
    QString FFileName;
    bool FValidAll;
    TMVXMLValid FValidator;
    TMVAlertList FAlerts;
    QString FMessage;
    QString FMessageTitle;
};
