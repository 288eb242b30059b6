#pragma once

#include "TQBFWAppDBInfo.h"

#include <QString>

// What the rest of the program needs to know about this product: its short
// key, display name, the word for a filing period and its file extensions,
// with the file-dialog filters built from them. Filters use the
// "name|pattern|name|pattern" form; ToQtNameFilters turns one into the form
// Qt's file dialogs take.
class TQBFWAppInfo
{
public:
    static constexpr const char *LumoCode = "lumo";

    // This product's description.
    TQBFWAppInfo();
    // The description of the product with that code (letter case ignored).
    // Only this product is known; any other code raises EMVException.
    explicit TQBFWAppInfo(const QString &productCode);

    QString AppKeySTR() const { return FAppKeySTR; }
    QString AppName() const { return FAppName; }
    QString CompetenciaTexto() const { return FCompetenciaTexto; }
    const TQBFWAppDBInfo &DBInfo() const { return FDBInfo; }
    TQBFWAppDBInfo &DBInfo() { return FDBInfo; }

    // "LUMO (*.rpsd)|*.rpsd", one pair per database extension; an entry "*"
    // gives "Todos os arquivos (*.*)|*.*".
    QString GetFilterDBDialog() const;
    // "LUMO (*.rpsd)|*.rpsd" for the default database extension.
    QString GetFilterDBDefault() const;
    // "LUMO (*.rpsk)|*.rpsk" for the default backup extension.
    QString GetFilterBKDefault() const;
    // "LUMO rpsk|*.rpsk", one pair per backup extension.
    QString GetFilterBKDialog() const;
    // The last backup extension ("rpsk").
    QString GetFilterBK() const;

    // "LUMO (*.rpsd)|*.rpsd|Todos os arquivos (*.*)|*.*" becomes
    // "LUMO (*.rpsd);;Todos os arquivos (*.*)"; a name without its pattern in
    // parentheses gets it appended ("LUMO rpsk (*.rpsk)").
    static QString ToQtNameFilters(const QString &filter);

private:
    QString NamedPattern(const QString &extension) const;

    QString FAppKeySTR;
    QString FAppName;
    QString FCompetenciaTexto;
    TQBFWAppDBInfo FDBInfo;
};
