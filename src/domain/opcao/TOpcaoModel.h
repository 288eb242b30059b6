#pragma once

#include "TMVEntityModel.h"

// The application-wide settings row (table OPCAO, always key 1): last
// operator and competence chosen, PTA and XML folders, proxy, theme and the
// generation switches. ProxySenha holds the clear password in memory; the
// data-access class keeps it protected in the column. The mail columns of the
// same row are reached through TOpcaoSMTPModel.
class TOpcaoModel : public TMVEntity<TOpcaoModel>
{
    Q_GADGET
    Q_CLASSINFO("TableName", "Opcao")
    Q_CLASSINFO("Key", "Opcao_ID")
    Q_CLASSINFO("KeyGenerator", "None")
    Q_PROPERTY(int Opcao_ID MEMBER FOpcao_ID)
    Q_PROPERTY(QString Operadora_ID MEMBER FOperadora_ID)
    Q_PROPERTY(int OperadoraCompetencia_ID MEMBER FOperadoraCompetencia_ID)
    Q_PROPERTY(QString PastaPTA MEMBER FPastaPTA)
    Q_PROPERTY(QString PastaXML MEMBER FPastaXML)
    Q_PROPERTY(QString UtilizarProxy MEMBER FUtilizarProxy)
    Q_PROPERTY(QString ProxyServidor MEMBER FProxyServidor)
    Q_PROPERTY(int ProxyPorta MEMBER FProxyPorta)
    Q_PROPERTY(QString ProxyUsuario MEMBER FProxyUsuario)
    Q_PROPERTY(QString ProxySenha MEMBER FProxySenha)
    Q_PROPERTY(QString Tema MEMBER FTema)
    Q_PROPERTY(QString AbrirPTA MEMBER FAbrirPTA)
    Q_PROPERTY(QString Gerar_XML_Sem_Validar MEMBER FGerar_XML_Sem_Validar)
    Q_PROPERTY(QString ValidaXMLGeracao MEMBER FValidaXMLGeracao)
    MV_COLUMN(int, Opcao_ID)
    MV_COLUMN(QString, Operadora_ID)
    MV_COLUMN(int, OperadoraCompetencia_ID)
    MV_COLUMN(QString, PastaPTA)
    MV_COLUMN(QString, PastaXML)
    MV_COLUMN(QString, UtilizarProxy)
    MV_COLUMN(QString, ProxyServidor)
    MV_COLUMN(int, ProxyPorta)
    MV_COLUMN(QString, ProxyUsuario)
    MV_COLUMN(QString, ProxySenha)
    MV_COLUMN(QString, Tema)
    MV_COLUMN(QString, AbrirPTA)
    MV_COLUMN(QString, Gerar_XML_Sem_Validar)
    MV_COLUMN(QString, ValidaXMLGeracao)

public:
    void DefineFields() override;
};
