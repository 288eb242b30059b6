#pragma once

#include "TMVEntityModel.h"

#include <QDate>

// One provider line of an import file staged in PRESTADORTMP, tagged with the
// operator, before it is copied into the provider register. The file has no
// last-change date: staged rows carry the empty date there.
class TPrestadorTmpModel : public TMVEntity<TPrestadorTmpModel>
{
    Q_GADGET
    Q_CLASSINFO("TableName", "PrestadorTMP")
    Q_CLASSINFO("Key", "PrestadorTMPID")
    Q_CLASSINFO("KeyGenerator", "None")
    Q_PROPERTY(int PrestadorTMPID MEMBER FPrestadorTMPID)
    Q_PROPERTY(QString OperadoraID MEMBER FOperadoraID)
    Q_PROPERTY(QString CNES MEMBER FCNES)
    Q_PROPERTY(int MunicipioID MEMBER FMunicipioID)
    Q_PROPERTY(QString CNPJCPF MEMBER FCNPJCPF)
    Q_PROPERTY(QString RazaoSocial MEMBER FRazaoSocial)
    Q_PROPERTY(QString ClassificacaoID MEMBER FClassificacaoID)
    Q_PROPERTY(QString RelacaoOperadoraID MEMBER FRelacaoOperadoraID)
    Q_PROPERTY(QString TipoContratualizacaoID MEMBER FTipoContratualizacaoID)
    Q_PROPERTY(QString RegistroANSIntermediaria MEMBER FRegistroANSIntermediaria)
    Q_PROPERTY(QDate DTContratualizacao MEMBER FDTContratualizacao)
    Q_PROPERTY(QDate DTInicioPrestServico MEMBER FDTInicioPrestServico)
    Q_PROPERTY(QString DispServicoID MEMBER FDispServicoID)
    Q_PROPERTY(QString UrgenciaEmergencia MEMBER FUrgenciaEmergencia)
    Q_PROPERTY(QDate DTUltimaAlteracao MEMBER FDTUltimaAlteracao)
    MV_COLUMN(int, PrestadorTMPID)
    MV_COLUMN(QString, OperadoraID)
    MV_COLUMN(QString, CNES)
    MV_COLUMN(int, MunicipioID)
    MV_COLUMN(QString, CNPJCPF)
    MV_COLUMN(QString, RazaoSocial)
    MV_COLUMN(QString, ClassificacaoID)
    MV_COLUMN(QString, RelacaoOperadoraID)
    MV_COLUMN(QString, TipoContratualizacaoID)
    MV_COLUMN(QString, RegistroANSIntermediaria)
    MV_COLUMN(QDate, DTContratualizacao)
    MV_COLUMN(QDate, DTInicioPrestServico)
    MV_COLUMN(QString, DispServicoID)
    MV_COLUMN(QString, UrgenciaEmergencia)
    MV_COLUMN(QDate, DTUltimaAlteracao)

public:
    // The checks of a provider line of the import file come from this list
    // (TImportaPrestador adds the record type).
    void DefineFields() override;
};
