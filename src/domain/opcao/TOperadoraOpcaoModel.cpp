/*
 * Declares the types and length limits of the operator's settings fields.
 */
#include "TOperadoraOpcaoModel.h"

void TOperadoraOpcaoModel::DefineFields()
{
    // Six characters, the same limit as Operadora_ID in TOpcaoModel, so an operator key accepted
    // by one fits the other.
    FFieldList.AddField(QStringLiteral("Operadora_ID"), {}, 0, 6, TMVFieldType::ftString)
        .Label(QStringLiteral("OperadoraOpcao_ID"));
    // These five share one rule, text of up to 255 characters; SMTPHost is here for that limit,
    // although it is not a folder.
    for (const char *folder :
        { "PastaXML", "PastaArqMovimento", "PastaArqPrestador", "PastaArqPlano", "SMTPHost" })
        FFieldList.AddField(QString::fromLatin1(folder), {}, 0, 255, TMVFieldType::ftString);
    FFieldList.AddField(QStringLiteral("SMTPPorta"), {}, 0, 0, TMVFieldType::ftInteger);
    // Allows 100 characters, while the account in TOpcaoSMTPModel stops at 50.
    FFieldList.AddField(QStringLiteral("SMTPUsuario"), {}, 0, 100, TMVFieldType::ftString);
    // No length rule on the clear password: what limits it is the size of its
    // protected form (TOperadoraOpcaoBLL checks that).
    FFieldList.AddField(QStringLiteral("SMTPSenha"), {}, 0, 0, TMVFieldType::ftString).PasswordChar
        = QStringLiteral("*");
    FFieldList.AddField(QStringLiteral("Municipio_ID"), {}, 0, 0, TMVFieldType::ftInteger);
    FFieldList.AddField(
        QStringLiteral("PLinhaCabecalhoPrestador"), {}, 0, 1, TMVFieldType::ftString);
    FFieldList.AddField(
        QStringLiteral("PLinhaCabecalhoMovimento"), {}, 0, 1, TMVFieldType::ftString);
}
