#pragma once

#include "TGerenciarVinculoBase.h"

// Link editor of the provider screen: the plans linked to one provider
// (PRESTADORVINCULO).
class TGerenciarVinculoPrestador : public TGerenciarVinculoBase
{
    Q_OBJECT

public:
    using TGerenciarVinculoBase::TGerenciarVinculoBase;

protected:
    QString SqlSelecionarVinculos() const override;
    QString SqlExcluirVinculos() const override;
    QString SqlInserirVinculo() const override;
};
