#include "Tdmdb2.h"

#include "EMVException.h"
#include "LumoDbTemplates.h"
#include "TMVDBUpdate.h"

#include <QFile>

void Tdmdb2::ExecutarScriptDoModelo(TMVDBUpdate &update, const QString &script)
{
    LumoInitDbTemplates();
    QFile file(LumoDbScriptPath(script));
    if (!file.open(QIODevice::ReadOnly))
        throw EMVException(QStringLiteral("O roteiro de atualização %1 não foi encontrado no programa.").arg(script));
    // One statement at a time, each ignored when it fails: a step interrupted
    // half-way runs again on the next open and finds what it made in place.
    for (const QString &statement : TMVDBUpdate::SplitScript(QString::fromUtf8(file.readAll())))
        update.ExecuteCommand(statement, true);
}
