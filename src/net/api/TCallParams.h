#pragma once

#include "TCallParam.h"

#include <QList>

// The members of a JSON object as a list of parameters, looked up by name
// without regard to letter case.
class TCallParams
{
public:
    TCallParams() = default;
    // Raises "O Json informado é inválido" when the text is no JSON object.
    explicit TCallParams(const QString &jsonObject);

    const QList<TCallParam> &Items() const { return FItems; }
    int Count() const { return static_cast<int>(FItems.size()); }
    bool Exists(const QString &name) const;
    // nullptr when absent.
    const TCallParam *Find(const QString &name) const;

private:
    QList<TCallParam> FItems;
};
