#pragma once

#include "EMVException.h"

// An editor's save refused because the row is no longer as the editor read
// it: another user changed or deleted it meanwhile (TMVRegistroLido).
// Nothing was stored; the message is TMVExplicacaoFalha::RegistroAlterado
// or RegistroExcluido.
class EMVRegistroAlterado : public EMVDatabaseError
{
public:
    using EMVDatabaseError::EMVDatabaseError;
};
