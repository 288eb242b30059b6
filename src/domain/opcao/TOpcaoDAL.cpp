/*
 * Moves the settings row between the Opcao table and two models that each cover part of its
 * columns, one for the general settings and one for mail. Passwords change form at this border:
 * Find and FindSMTP pass the column text through Unprotect, while Salvar and SalvarSMTP put the
 * result of StoredForm into a copy, so the caller's object keeps its clear text. Update writes a
 * short list of columns and leaves both passwords alone.
 */
#include "TOpcaoDAL.h"

#include "MVData.h"
#include "security/TMVSecretColumn.h"
#include "security/TMVSecretStore.h"

namespace
{

// Shared by saving and by MaxProxySenha, so the limit announced and the text stored refer to the
// same column.
const TMVSecretColumn ProxySenhaColumn(QStringLiteral("Opcao"), QStringLiteral("ProxySenha"));
const TMVSecretColumn SMTPSenhaColumn(QStringLiteral("Opcao"), QStringLiteral("SMTPSenha"));

} // namespace

// Only a reference to the store is kept, so the store must outlive this object.
TOpcaoDAL::TOpcaoDAL(const TMVSecretStore &secretStore, const QString &connectionName)
    : TOpcaoBaseDAL(connectionName)
    , FSecretStore(secretStore)
{
}

std::unique_ptr<TOpcao> TOpcaoDAL::Find(int opcaoId)
{
    auto query = MVData::CreateQuery(
        QStringLiteral("Select * from Opcao where Opcao_ID = :pOpcao_ID"), Connection());
    query->ParamByName(QStringLiteral("pOpcao_ID"), opcaoId);
    query->Open();
    if (query->Eof())
        return nullptr;
    auto opcao = std::make_unique<TOpcao>();
    // This puts the column's protected text into ProxySenha, so Unprotect has to follow before the
    // model is handed out.
    opcao->GetValuesFromDataset(query->Record());
    opcao->SetProxySenha(FSecretStore.Unprotect(opcao->ProxySenha()));
    return opcao;
}

// A plain UPDATE: when no row has this key, nothing is written and no row is added. The proxy,
// theme and mail columns keep their values.
void TOpcaoDAL::Update(const TOpcao &opcao)
{
    auto query = MVData::CreateQuery(
        QStringLiteral(
            "UPDATE OPCAO set OperadoraCompetencia_ID = :pOperadoraCompetencia_ID, "
            "Operadora_ID = :pOperadora_ID, AbrirPTA = :pAbrirPTA, PastaPTA = :pPastaPTA, "
            "PastaXML = :pPastaXML, GERAR_XML_SEM_VALIDAR = :pGERAR_XML_SEM_VALIDAR, "
            "VALIDAXMLGERACAO = :pVALIDAXMLGERACAO "
            "where Opcao_ID = :pOpcao_ID"),
        Connection());
    query->ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), opcao.OperadoraCompetencia_ID());
    query->ParamByName(QStringLiteral("pOperadora_ID"), opcao.Operadora_ID());
    query->ParamByName(QStringLiteral("pAbrirPTA"), opcao.AbrirPTA());
    query->ParamByName(QStringLiteral("pPastaPTA"), opcao.PastaPTA());
    query->ParamByName(QStringLiteral("pPastaXML"), opcao.PastaXML());
    query->ParamByName(QStringLiteral("pGERAR_XML_SEM_VALIDAR"), opcao.Gerar_XML_Sem_Validar());
    query->ParamByName(QStringLiteral("pVALIDAXMLGERACAO"), opcao.ValidaXMLGeracao());
    query->ParamByName(QStringLiteral("pOpcao_ID"), opcao.Opcao_ID());
    query->Execute();
}

void TOpcaoDAL::Salvar(const TOpcao &opcao)
{
    TOpcao stored = opcao;
    stored.SetProxySenha(
        ProxySenhaColumn.StoredForm(FSecretStore, opcao.ProxySenha(), Connection()));
    TOpcaoBaseDAL::InsertOrUpdate(stored);
}

std::unique_ptr<TOpcaoSMTPModel> TOpcaoDAL::FindSMTP(int opcaoId)
{
    // Names the columns that TOpcaoSMTPModel declares; a new mail field has to be added here as
    // well, or it will not be loaded.
    auto query = MVData::CreateQuery(
        QStringLiteral("Select Opcao_ID, HabilitarSMTP, SMTPServidor, SMTPPorta, SMTPTipoConexao, "
                       "SMTPUsuario, "
                       "SMTPSenha, SMTPNome, SMTPEmail from Opcao where Opcao_ID = :pOpcao_ID"),
        Connection());
    query->ParamByName(QStringLiteral("pOpcao_ID"), opcaoId);
    query->Open();
    if (query->Eof())
        return nullptr;
    auto smtp = std::make_unique<TOpcaoSMTPModel>();
    smtp->GetValuesFromDataset(query->Record());
    smtp->SetSMTPSenha(FSecretStore.Unprotect(smtp->SMTPSenha()));
    return smtp;
}

void TOpcaoDAL::SalvarSMTP(const TOpcaoSMTPModel &smtp)
{
    TOpcaoSMTPModel stored = smtp;
    stored.SetSMTPSenha(SMTPSenhaColumn.StoredForm(FSecretStore, smtp.SMTPSenha(), Connection()));
    // Goes to the entity manager directly because the base class is bound to TOpcao, not to the
    // mail model.
    MVEntityMananger::InsertOrUpdate(stored, Connection());
}

bool TOpcaoDAL::GerarSemValidar()
{
    auto query = MVData::CreateQuery(
        QStringLiteral("select GERAR_XML_SEM_VALIDAR from opcao where opcao_ID = :pOpcao_ID"),
        Connection());
    query->ParamByName(QStringLiteral("pOpcao_ID"), OpcaoID);
    query->Open();
    // Eof is tested first, so a missing row answers false without a column being read. The
    // comparison is case-sensitive: "s" gives false.
    return !query->Eof()
        && query->AsString(QStringLiteral("GERAR_XML_SEM_VALIDAR")) == QLatin1String("S");
}

int TOpcaoDAL::MaxProxySenha()
{
    return ProxySenhaColumn.MaxPlainLength(Connection());
}

int TOpcaoDAL::MaxSMTPSenha()
{
    return SMTPSenhaColumn.MaxPlainLength(Connection());
}
