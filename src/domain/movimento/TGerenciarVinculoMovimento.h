#pragma once

#include "prestador/TGerenciarVinculoBase.h"

// Link editor of the movement screens: the plans a movement links
// (MOVIMENTOVINCULO).
class TGerenciarVinculoMovimento : public TGerenciarVinculoBase
{
    Q_OBJECT

public:
    using TGerenciarVinculoBase::TGerenciarVinculoBase;

protected:
    QString SqlSelecionarVinculos() const override;
    QString SqlExcluirVinculos() const override;
    QString SqlInserirVinculo() const override;
};
