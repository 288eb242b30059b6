/*
 * Declares the provider record so that generic code can reach its columns by property name while
 * callers use typed accessors such as CNPJCPF(). Each column stands twice, as a Q_PROPERTY bound
 * to its member and as an MV_COLUMN of the same type and name. These two lists and the fields of
 * DefineFields have to be kept in step.
 */
#pragma once

#include "TMVEntityModel.h"

#include <QDate>

// One provider of the operator's network (table PRESTADOR), identified at
// the regulator by CNPJ/CPF, CNES and municipality. Dates use the empty date
// (an invalid QDate) for "not informed".
class TPrestadorModel : public TMVEntity<TPrestadorModel>
{
    // Q_GADGET gives the properties without a QObject base, so records can be copied and kept in a
    // QList. The key generator is "None": whoever inserts must set Prestador_ID first, unlike the
    // link model, whose key the database gives.
    Q_GADGET
    Q_CLASSINFO("TableName", "Prestador")
    Q_CLASSINFO("Key", "Prestador_ID")
    Q_CLASSINFO("KeyGenerator", "None")
    Q_PROPERTY(int Prestador_ID MEMBER FPrestador_ID)
    Q_PROPERTY(QString Operadora_ID MEMBER FOperadora_ID)
    Q_PROPERTY(QString Classificacao_ID MEMBER FClassificacao_ID)
    Q_PROPERTY(QString CNPJCPF MEMBER FCNPJCPF)
    Q_PROPERTY(QString CNES MEMBER FCNES)
    Q_PROPERTY(QString RazaoSocial MEMBER FRazaoSocial)
    Q_PROPERTY(QString RelacaoOperadora_ID MEMBER FRelacaoOperadora_ID)
    Q_PROPERTY(int Municipio_ID MEMBER FMunicipio_ID)
    Q_PROPERTY(QString TipoContratualizacao_ID MEMBER FTipoContratualizacao_ID)
    Q_PROPERTY(QString RegistroANSIntermediaria MEMBER FRegistroANSIntermediaria)
    Q_PROPERTY(QDate DtContratualizacao MEMBER FDtContratualizacao)
    Q_PROPERTY(QDate DtInicioPrestServico MEMBER FDtInicioPrestServico)
    Q_PROPERTY(QString DispServico_ID MEMBER FDispServico_ID)
    Q_PROPERTY(QString UrgenciaEmergencia MEMBER FUrgenciaEmergencia)
    Q_PROPERTY(QDate DtUltimaAlteracao MEMBER FDtUltimaAlteracao)
    MV_COLUMN(int, Prestador_ID)
    MV_COLUMN(QString, Operadora_ID)
    MV_COLUMN(QString, Classificacao_ID)
    MV_COLUMN(QString, CNPJCPF)
    MV_COLUMN(QString, CNES)
    MV_COLUMN(QString, RazaoSocial)
    MV_COLUMN(QString, RelacaoOperadora_ID)
    MV_COLUMN(int, Municipio_ID)
    MV_COLUMN(QString, TipoContratualizacao_ID)
    MV_COLUMN(QString, RegistroANSIntermediaria)
    MV_COLUMN(QDate, DtContratualizacao)
    MV_COLUMN(QDate, DtInicioPrestServico)
    MV_COLUMN(QString, DispServico_ID)
    MV_COLUMN(QString, UrgenciaEmergencia)
    MV_COLUMN(QDate, DtUltimaAlteracao)

public:
    // Adds what the properties cannot hold: labels, widths, text lengths and the edit mask.
    void DefineFields() override;
};
