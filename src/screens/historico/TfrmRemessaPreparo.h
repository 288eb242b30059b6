#pragma once

#include <QString>

class QWidget;

// Before a window reads the filing history's rows (the history screen, the
// provider list's situation column), makes those of the operator's latest
// filings, which a generation keeps in a compact copy. Usually there is
// nothing to do; otherwise the work runs on a thread of its own behind a
// busy window, so the program keeps repainting. Raises EMVException as the
// work does.
class TfrmRemessaPreparo
{
public:
    static void Executar(QWidget *parent, const QString &operadoraId);
};
