/*
 * Finds a state's abbreviation by searching a fixed table from the start; the text overload parses
 * its argument and hands the number to the other one.
 */
#include "TCNESEstados.h"

namespace
{

struct TEstado {
    int Codigo;
    const char *Sigla;
};

constexpr TEstado Estados[] = {
    { 11, "RO" }, { 12, "AC" }, { 13, "AM" }, { 14, "RR" }, { 15, "PA" }, { 16, "AP" },
    { 17, "TO" }, { 21, "MA" }, { 22, "PI" }, { 23, "CE" }, { 24, "RN" }, { 25, "PB" },
    { 26, "PE" }, { 27, "AL" }, { 28, "SE" }, { 29, "BA" }, { 31, "MG" }, { 32, "ES" },
    { 33, "RJ" }, { 35, "SP" }, { 41, "PR" }, { 42, "SC" }, { 43, "RS" }, { 50, "MS" },
    { 51, "MT" }, { 52, "GO" }, { 53, "DF" }, { 54, "EX" },
};

} // namespace

QString TCNESEstados::Sigla(int codigoIBGE)
{
    for (const TEstado &estado : Estados)
        if (estado.Codigo == codigoIBGE)
            return QString::fromLatin1(estado.Sigla);
    return {};
}

QString TCNESEstados::Sigla(QStringView codigoIBGE)
{
    bool ok = false;
    const int codigo = codigoIBGE.trimmed().toInt(&ok);
    // Text that is not a number and a number that is not in the table both end as an empty string.
    return ok ? Sigla(codigo) : QString();
}
