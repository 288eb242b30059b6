/*
 * Describes a row of table Movimento to the entity layer: the class infos name the table and its
 * key, and each column is declared as a property over a member plus an MV_COLUMN line of the same
 * type and name. The rules and the data layer read the values through accessors such as CNES() and
 * change them through setters such as SetIsencaoOnus, while Tmovimento::Clear reaches them by
 * reflection through the property list. Codes and flags are held as text, the provider,
 * municipality and competence identifiers as integers.
 */
#pragma once

#include "TMVEntityModel.h"

#include <QDate>

// One movement of a competence (table MOVIMENTO): the provider's triple
// CNPJ/CPF, CNES and municipality plus what its kind needs. Prestador_ID 0
// stands for "no registered provider" and is stored as NULL.
class TMovimentoModel : public TMVEntity<TMovimentoModel>
{
    // Q_GADGET supplies the meta-object without QObject, so a movement stays a plain value that
    // can be copied and returned in a QList. A new column has to go into both lists with the same
    // type, because the property names the member as F plus the column name; a column without its
    // Q_PROPERTY would be passed over by Clear.
    Q_GADGET
    Q_CLASSINFO("TableName", "Movimento")
    Q_CLASSINFO("Key", "Movimento_ID")
    Q_CLASSINFO("KeyGenerator", "None")
    Q_PROPERTY(int Movimento_ID MEMBER FMovimento_ID)
    Q_PROPERTY(int OperadoraCompetencia_ID MEMBER FOperadoraCompetencia_ID)
    Q_PROPERTY(QString TipoMovimento_ID MEMBER FTipoMovimento_ID)
    Q_PROPERTY(int Prestador_ID MEMBER FPrestador_ID)
    Q_PROPERTY(QString NossoNumero MEMBER FNossoNumero)
    Q_PROPERTY(QString IsencaoOnus MEMBER FIsencaoOnus)
    Q_PROPERTY(QString Efetivado MEMBER FEfetivado)
    Q_PROPERTY(int Municipio_ID MEMBER FMunicipio_ID)
    Q_PROPERTY(QString CNES MEMBER FCNES)
    Q_PROPERTY(QString CNPJCPF MEMBER FCNPJCPF)
    Q_PROPERTY(QString Classificacao_ID MEMBER FClassificacao_ID)
    Q_PROPERTY(QString DispServico_ID MEMBER FDispServico_ID)
    Q_PROPERTY(QString AlteraChaveAtual MEMBER FAlteraChaveAtual)
    Q_PROPERTY(QDate DtContratualizacao MEMBER FDtContratualizacao)
    Q_PROPERTY(QDate DtInicioPrestServico MEMBER FDtInicioPrestServico)
    Q_PROPERTY(QDate DtUltimaAlteracao MEMBER FDtUltimaAlteracao)
    Q_PROPERTY(QString RazaoSocial MEMBER FRazaoSocial)
    Q_PROPERTY(QString RegistroANSIntermediaria MEMBER FRegistroANSIntermediaria)
    Q_PROPERTY(QString RelacaoOperadora_ID MEMBER FRelacaoOperadora_ID)
    Q_PROPERTY(QString TipoContratualizacao_ID MEMBER FTipoContratualizacao_ID)
    Q_PROPERTY(QString UrgenciaEmergencia MEMBER FUrgenciaEmergencia)
    Q_PROPERTY(QString CNPJCPFAtual MEMBER FCNPJCPFAtual)
    Q_PROPERTY(QString CNESAtual MEMBER FCNESAtual)
    Q_PROPERTY(int Municipio_IDAtual MEMBER FMunicipio_IDAtual)
    Q_PROPERTY(QString Protocolo MEMBER FProtocolo)
    MV_COLUMN(int, Movimento_ID)
    MV_COLUMN(int, OperadoraCompetencia_ID)
    MV_COLUMN(QString, TipoMovimento_ID)
    MV_COLUMN(int, Prestador_ID)
    MV_COLUMN(QString, NossoNumero)
    MV_COLUMN(QString, IsencaoOnus)
    MV_COLUMN(QString, Efetivado)
    MV_COLUMN(int, Municipio_ID)
    MV_COLUMN(QString, CNES)
    MV_COLUMN(QString, CNPJCPF)
    MV_COLUMN(QString, Classificacao_ID)
    MV_COLUMN(QString, DispServico_ID)
    MV_COLUMN(QString, AlteraChaveAtual)
    MV_COLUMN(QDate, DtContratualizacao)
    MV_COLUMN(QDate, DtInicioPrestServico)
    MV_COLUMN(QDate, DtUltimaAlteracao)
    MV_COLUMN(QString, RazaoSocial)
    MV_COLUMN(QString, RegistroANSIntermediaria)
    MV_COLUMN(QString, RelacaoOperadora_ID)
    MV_COLUMN(QString, TipoContratualizacao_ID)
    MV_COLUMN(QString, UrgenciaEmergencia)
    MV_COLUMN(QString, CNPJCPFAtual)
    MV_COLUMN(QString, CNESAtual)
    MV_COLUMN(int, Municipio_IDAtual)
    MV_COLUMN(QString, Protocolo)

public:
    void DefineFields() override;
};
