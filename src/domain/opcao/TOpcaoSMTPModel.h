#pragma once

#include "TMVEntityModel.h"

// The mail settings kept in the application settings row (table OPCAO, key
// 1): whether mail is enabled, the server, its port, connection type ("",
// "SSL" or "TLS"), the account and the sender. SMTPSenha holds the clear
// password in memory; TOpcaoDAL keeps it protected in the column.
class TOpcaoSMTPModel : public TMVEntity<TOpcaoSMTPModel>
{
    Q_GADGET
    Q_CLASSINFO("TableName", "Opcao")
    Q_CLASSINFO("Key", "Opcao_ID")
    Q_CLASSINFO("KeyGenerator", "None")
    Q_PROPERTY(int Opcao_ID MEMBER FOpcao_ID)
    Q_PROPERTY(QString HabilitarSMTP MEMBER FHabilitarSMTP)
    Q_PROPERTY(QString SMTPServidor MEMBER FSMTPServidor)
    Q_PROPERTY(int SMTPPorta MEMBER FSMTPPorta)
    Q_PROPERTY(QString SMTPTipoConexao MEMBER FSMTPTipoConexao)
    Q_PROPERTY(QString SMTPUsuario MEMBER FSMTPUsuario)
    Q_PROPERTY(QString SMTPSenha MEMBER FSMTPSenha)
    Q_PROPERTY(QString SMTPNome MEMBER FSMTPNome)
    Q_PROPERTY(QString SMTPEmail MEMBER FSMTPEmail)
    MV_COLUMN(int, Opcao_ID)
    MV_COLUMN(QString, HabilitarSMTP)
    MV_COLUMN(QString, SMTPServidor)
    MV_COLUMN(int, SMTPPorta)
    MV_COLUMN(QString, SMTPTipoConexao)
    MV_COLUMN(QString, SMTPUsuario)
    MV_COLUMN(QString, SMTPSenha)
    MV_COLUMN(QString, SMTPNome)
    MV_COLUMN(QString, SMTPEmail)

public:
    void DefineFields() override;
};
