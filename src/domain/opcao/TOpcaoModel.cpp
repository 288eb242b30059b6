/*
 * Declares the type and length limit of each general settings field, under the names that the
 * header gives to the properties.
 */
#include "TOpcaoModel.h"

// The second number is the length limit of a text: 6 for Operadora_ID, 255 for the folders, and 0
// where no limit applies, as with the integers.
void TOpcaoModel::DefineFields()
{
    FFieldList.AddField(QStringLiteral("Opcao_ID"), {}, 0, 0, TMVFieldType::ftInteger);
    FFieldList.AddField(QStringLiteral("Operadora_ID"), {}, 0, 6, TMVFieldType::ftString);
    FFieldList.AddField(
        QStringLiteral("OperadoraCompetencia_ID"), {}, 0, 0, TMVFieldType::ftInteger);
    FFieldList.AddField(QStringLiteral("PastaPTA"), {}, 0, 255, TMVFieldType::ftString);
    FFieldList.AddField(QStringLiteral("PastaXML"), {}, 0, 255, TMVFieldType::ftString);
    // A one-character switch kept as text; when MVString::ToBoolean reads it as true, TOpcaoBLL
    // requires the proxy server and port.
    FFieldList.AddField(QStringLiteral("UtilizarProxy"), {}, 0, 1, TMVFieldType::ftString);
    FFieldList.AddField(QStringLiteral("ProxyServidor"), {}, 0, 255, TMVFieldType::ftString)
        .Label(QStringLiteral("ProxyServer"));
    FFieldList.AddField(QStringLiteral("ProxyPorta"), {}, 0, 0, TMVFieldType::ftInteger);
    FFieldList.AddField(QStringLiteral("ProxyUsuario"), {}, 0, 100, TMVFieldType::ftString);
    // No length rule on the clear password: what limits it is the size of its
    // protected form (TOpcaoBLL checks that).
    FFieldList.AddField(QStringLiteral("ProxySenha"), {}, 0, 0, TMVFieldType::ftString).PasswordChar
        = QStringLiteral("*");
    FFieldList.AddField(QStringLiteral("Tema"), {}, 0, 60, TMVFieldType::ftString);
    FFieldList.AddField(QStringLiteral("AbrirPTA"), {}, 0, 1, TMVFieldType::ftString);
    // TOpcaoDAL::GerarSemValidar looks for "S" in this column, and TOpcoesEdicao::Carregar turns
    // an empty value into "N".
    FFieldList.AddField(QStringLiteral("Gerar_XML_Sem_Validar"), {}, 0, 1, TMVFieldType::ftString);
    FFieldList.AddField(QStringLiteral("ValidaXMLGeracao"), {}, 0, 1, TMVFieldType::ftString);
}
