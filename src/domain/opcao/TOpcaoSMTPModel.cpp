/*
 * Declares the types and length limits of the mail fields that share the settings row.
 */
#include "TOpcaoSMTPModel.h"

void TOpcaoSMTPModel::DefineFields()
{
    FFieldList.AddField(QStringLiteral("Opcao_ID"), {}, 0, 0, TMVFieldType::ftInteger);
    FFieldList.AddField(QStringLiteral("HabilitarSMTP"), {}, 0, 3, TMVFieldType::ftString);
    FFieldList.AddField(QStringLiteral("SMTPServidor"), {}, 0, 255, TMVFieldType::ftString);
    FFieldList.AddField(QStringLiteral("SMTPPorta"), {}, 0, 0, TMVFieldType::ftInteger);
    // Three characters are just enough for "SSL" or "TLS".
    FFieldList.AddField(QStringLiteral("SMTPTipoConexao"), {}, 0, 3, TMVFieldType::ftString);
    FFieldList.AddField(QStringLiteral("SMTPUsuario"), {}, 0, 50, TMVFieldType::ftString);
    // The 0 leaves the clear password without a limit here; TOpcaoBLL::ValidarSMTP checks instead
    // that its protected form fits the column.
    FFieldList.AddField(QStringLiteral("SMTPSenha"), {}, 0, 0, TMVFieldType::ftString).PasswordChar
        = QStringLiteral("*");
    FFieldList.AddField(QStringLiteral("SMTPNome"), {}, 0, 60, TMVFieldType::ftString);
    FFieldList.AddField(QStringLiteral("SMTPEmail"), {}, 0, 255, TMVFieldType::ftString);
}
