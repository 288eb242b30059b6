/*
 * Reads and writes one row of OperadoraOpcao for each operator, turning the mail password from
 * protected to clear on the way in and back again on the way out. Salvar chooses between Insert
 * and Update, and both fill their statements through BindColumns, the one place here where the
 * password is put into its stored form. Reading takes the base class's Find and then unprotects
 * the password.
 */
#include "TOperadoraOpcaoDAL.h"

#include "MVData.h"
#include "security/TMVSecretColumn.h"
#include "security/TMVSecretStore.h"

namespace
{

// Used for binding and for MaxSMTPSenha, so the limit announced and the text written refer to the
// same column.
const TMVSecretColumn SMTPSenhaColumn(
    QStringLiteral("OperadoraOpcao"), QStringLiteral("SMTPSenha"));

} // namespace

// The store is held by reference and must outlive this object.
TOperadoraOpcaoDAL::TOperadoraOpcaoDAL(
    const TMVSecretStore &secretStore, const QString &connectionName)
    : TOperadoraOpcaoBaseDAL(connectionName)
    , FSecretStore(secretStore)
{
}

// The base Find fills the object and answers whether the row exists; a false becomes a null
// pointer, and Unprotect runs only on a row that was found.
std::unique_ptr<TOperadoraOpcao> TOperadoraOpcaoDAL::Find(const QString &operadoraId)
{
    auto operadoraOpcao = std::make_unique<TOperadoraOpcao>();
    if (!TOperadoraOpcaoBaseDAL::Find(*operadoraOpcao, operadoraId))
        return nullptr;
    operadoraOpcao->SetSMTPSenha(FSecretStore.Unprotect(operadoraOpcao->SMTPSenha()));
    return operadoraOpcao;
}

// Insert and Update share this list, so both statements must name the same twelve parameters. A
// new column needs a line here and a place in each statement.
void TOperadoraOpcaoDAL::BindColumns(TMVQuery &query, const TOperadoraOpcao &operadoraOpcao)
{
    query.ParamByName(QStringLiteral("pOperadora_ID"), operadoraOpcao.Operadora_ID());
    query.ParamByName(QStringLiteral("pPastaXML"), operadoraOpcao.PastaXML());
    query.ParamByName(QStringLiteral("pPastaArqMovimento"), operadoraOpcao.PastaArqMovimento());
    query.ParamByName(QStringLiteral("pPastaArqPrestador"), operadoraOpcao.PastaArqPrestador());
    query.ParamByName(QStringLiteral("pPastaArqPlano"), operadoraOpcao.PastaArqPlano());
    query.ParamByName(QStringLiteral("pSMTPHost"), operadoraOpcao.SMTPHost());
    query.ParamByName(QStringLiteral("pSMTPPorta"), operadoraOpcao.SMTPPorta());
    query.ParamByName(QStringLiteral("pSMTPUsuario"), operadoraOpcao.SMTPUsuario());
    // The one value not bound as the model holds it. StoredForm takes the query's own connection,
    // and the model, being const, keeps its clear password.
    query.ParamByName(QStringLiteral("pSMTPSenha"),
        SMTPSenhaColumn.StoredForm(FSecretStore, operadoraOpcao.SMTPSenha(), query.Connection()));
    query.ParamByName(QStringLiteral("pMunicipio_ID"), operadoraOpcao.Municipio_ID());
    query.ParamByName(
        QStringLiteral("pPLinhaCabecalhoMovimento"), operadoraOpcao.PLinhaCabecalhoMovimento());
    query.ParamByName(
        QStringLiteral("pPLinhaCabecalhoPrestador"), operadoraOpcao.PLinhaCabecalhoPrestador());
}

void TOperadoraOpcaoDAL::Insert(const TOperadoraOpcao &operadoraOpcao)
{
    auto query = MVData::CreateQuery(
        QStringLiteral(
            "insert into OperadoraOpcao(Operadora_ID, PastaXML, PastaArqMovimento, "
            "PastaArqPrestador, "
            "PastaArqPlano, SMTPHost, SMTPPorta, SMTPUsuario, SMTPSenha, Municipio_ID, "
            "PLinhaCabecalhoMovimento, PLinhaCabecalhoPrestador) "
            "values(:pOperadora_ID, :pPastaXML, :pPastaArqMovimento, :pPastaArqPrestador, "
            ":pPastaArqPlano, :pSMTPHost, :pSMTPPorta, :pSMTPUsuario, :pSMTPSenha, :pMunicipio_ID, "
            ":pPLinhaCabecalhoMovimento, :pPLinhaCabecalhoPrestador)"),
        Connection());
    BindColumns(*query, operadoraOpcao);
    query->Execute();
}

// The key appears only in the where clause, so an object whose Operadora_ID was changed addresses
// another row instead of renaming its own. With no such row nothing is written, which is why
// Salvar asks Exists first.
void TOperadoraOpcaoDAL::Update(const TOperadoraOpcao &operadoraOpcao)
{
    auto query = MVData::CreateQuery(
        QStringLiteral(
            "UPDATE OperadoraOpcao set PastaXML = :pPastaXML, PastaArqMovimento = "
            ":pPastaArqMovimento, "
            "PastaArqPrestador = :pPastaArqPrestador, PastaArqPlano = :pPastaArqPlano, "
            "SMTPHost = :pSMTPHost, SMTPPorta = :pSMTPPorta, SMTPUsuario = :pSMTPUsuario, "
            "SMTPSenha = :pSMTPSenha, Municipio_ID = :pMunicipio_ID, "
            "PLinhaCabecalhoMovimento = :pPLinhaCabecalhoMovimento, "
            "PLinhaCabecalhoPrestador = :pPLinhaCabecalhoPrestador "
            "where Operadora_ID = :pOperadora_ID"),
        Connection());
    BindColumns(*query, operadoraOpcao);
    query->Execute();
}

void TOperadoraOpcaoDAL::Salvar(const TOperadoraOpcao &operadoraOpcao)
{
    // Whichever branch runs, the password passes through BindColumns; the generic operations of
    // the base class would skip that step.
    if (TOperadoraOpcaoBaseDAL::Exists(operadoraOpcao.Operadora_ID()))
        Update(operadoraOpcao);
    else
        Insert(operadoraOpcao);
}

int TOperadoraOpcaoDAL::GetMunicipioPadrao(const QString &operadoraId)
{
    auto query = MVData::CreateQuery(
        QStringLiteral(
            "select Municipio_ID from OperadoraOpcao where Operadora_ID = :pOperadora_ID"),
        Connection());
    query->ParamByName(QStringLiteral("pOperadora_ID"), operadoraId);
    query->Open();
    // Eof is tested before the column is read, since without a row there is no record to take
    // Municipio_ID from.
    return query->Eof() ? 0 : query->AsInteger(QStringLiteral("Municipio_ID"));
}

int TOperadoraOpcaoDAL::MaxSMTPSenha()
{
    return SMTPSenhaColumn.MaxPlainLength(Connection());
}
