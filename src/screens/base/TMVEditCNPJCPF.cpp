/*
 * Chooses the mask afresh from the current digits whenever the field is left, and leaves the
 * display to the base class.
 */
#include "TMVEditCNPJCPF.h"

#include <lib/TLUMOLib.h>

TMVEditCNPJCPF::TMVEditCNPJCPF(QWidget *parent)
    : TMVEditDigitos(14, parent)
{
}

QString TMVEditCNPJCPF::MascaraPara(const QString &digitos)
{
    return TLUMOLib::GetMaskIdentificador(digitos).section(QLatin1Char(';'), 0, 0);
}

void TMVEditCNPJCPF::focusOutEvent(QFocusEvent *event)
{
    // This goes before the base handler, which finishes by showing the value with the mask then in
    // force.
    SetMascara(MascaraPara(Valor()));
    TMVEditDigitos::focusOutEvent(event);
}
