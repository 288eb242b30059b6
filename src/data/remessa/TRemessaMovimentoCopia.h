#pragma once

#include "TMovimentoColunas.h"

#include <QList>
#include <QPair>
#include <QString>

// One movement as a filing wrote it into its RPS file, with its kind and the
// plan links the file carries (type "RPS" or "SCPA" and the code).
struct TRemessaMovimentoCopia : TMovimentoColunas {
    QString TipoMovimento_ID;
    QList<QPair<QString, QString>> Planos;
};
