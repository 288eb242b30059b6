/*
 * Turns providers into rows of the Prestador table and back; each call builds a parameterised
 * query on the DAL's connection and runs it at once. Writing goes through BindDados, which gives
 * insert and update the same thirteen values, so the two statements differ in their key and
 * operator parameters. Single lookups go through First, which opens the query and hands the record
 * to FromQuery, while ListByOperadora leaves the reading of all rows to TMVColumnMap. No
 * transaction is started here, so a caller whose writes must stand or fall together has to open
 * one around them.
 */
#include "TPrestadorDAL.h"

#include "MVDate.h"
#include "MVString.h"
#include "TMVApplication.h"
#include "TMVColumnMap.h"
#include "TMVQuery.h"

namespace {

// A code left blank is "not informed": NULL, which the code tables' foreign
// keys accept, where an empty text would break them.
QVariant CodigoOuNulo(const QString &code)
{
    // The null still carries the text type, so the parameter is bound as an absent text: "" goes
    // as NULL, "1" goes as it is.
    return MVString::Empty(code) ? QVariant(QMetaType::fromType<QString>()) : QVariant(code);
}

// The model's "not informed" date is an invalid QDate; it reaches the column as a NULL typed as a
// date, not as an invalid value.
QVariant DataOuNulo(const QDate &date)
{
    return MVDate::Empty(date) ? QVariant(QMetaType::fromType<QDate>()) : QVariant(date);
}

// Binds the columns that insert and update share. Key and operator are left to the callers,
// because their sources and parameter names differ: :pOperadora_ID in Insert, :pOperadoraID in
// Update. A column added here needs its placeholder in both statements.
void BindDados(TMVQuery &query, const TPrestador &p)
{
    query.ParamByName(QStringLiteral("pClassificacao_ID"), CodigoOuNulo(p.Classificacao_ID()));
    // CNPJ/CPF, CNES and the company name are bound as the model holds them; the conversion to
    // NULL is for codes and dates.
    query.ParamByName(QStringLiteral("pCNPJCPF"), p.CNPJCPF());
    query.ParamByName(QStringLiteral("pCNES"), p.CNES());
    query.ParamByName(QStringLiteral("pRazaoSocial"), p.RazaoSocial());
    query.ParamByName(QStringLiteral("pRelacaoOperadora_ID"), CodigoOuNulo(p.RelacaoOperadora_ID()));
    query.ParamByName(QStringLiteral("pMunicipio_ID"), p.Municipio_ID());
    query.ParamByName(QStringLiteral("pTipoContratualizacao_ID"), CodigoOuNulo(p.TipoContratualizacao_ID()));
    query.ParamByName(QStringLiteral("pRegistroANSIntermediaria"), p.RegistroANSIntermediaria());
    query.ParamByName(QStringLiteral("pDTContratualizacao"), DataOuNulo(p.DtContratualizacao()));
    query.ParamByName(QStringLiteral("pDTInicioPrestServico"), DataOuNulo(p.DtInicioPrestServico()));
    query.ParamByName(QStringLiteral("pDispServico_ID"), CodigoOuNulo(p.DispServico_ID()));
    query.ParamByName(QStringLiteral("pUrgenciaEmergencia"), p.UrgenciaEmergencia());
    query.ParamByName(QStringLiteral("pDTUltimaAlteracao"), DataOuNulo(p.DtUltimaAlteracao()));
}

} // namespace

// Copies the record the query stands on and does not move it, so the query must be open and not at
// its end.
TPrestador TPrestadorDAL::FromQuery(const TMVQuery &query)
{
    TPrestador prestador;
    prestador.GetValuesFromDataset(query.Record());
    return prestador;
}

// Parameters must be bound before the call, since the query is opened here. No record gives
// nullopt; further records are ignored, so without an "order by" the database decides which of
// several matches comes back.
std::optional<TPrestador> TPrestadorDAL::First(TMVQuery &query)
{
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return FromQuery(query);
}

std::optional<TPrestador> TPrestadorDAL::Find(int prestador_id)
{
    TMVQuery query(QStringLiteral("select * from Prestador where prestador_id = :pPrestador_ID"), Connection());
    query.ParamByName(QStringLiteral("pPrestador_ID"), prestador_id);
    return First(query);
}

// The three parts are compared with plain equality, so a row whose CNES is NULL does not match a
// blank cnes.
std::optional<TPrestador> TPrestadorDAL::FindPrestadorByCNPJ_CNES_Municipio(const QString &cnpjcpf,
                                                                            const QString &cnes, int Municipio_ID)
{
    TMVQuery query(QStringLiteral("select * from Prestador where cnpjcpf = :pCnpjcpf and CNES = :pCNES "
                                  "and Municipio_ID = :pMunicipio_ID"),
                   Connection());
    query.ParamByName(QStringLiteral("pCnpjcpf"), cnpjcpf);
    query.ParamByName(QStringLiteral("pCNES"), cnes);
    query.ParamByName(QStringLiteral("pMunicipio_ID"), Municipio_ID);
    return First(query);
}

int TPrestadorDAL::GetQuantidadeMovimentoPrestador(int prestador_id)
{
    TMVQuery query(QStringLiteral("Select Count(Prestador_ID) as Quantidade from movimento "
                                  "where Prestador_ID = :pPrestador_ID"),
                   Connection());
    query.ParamByName(QStringLiteral("pPrestador_ID"), prestador_id);
    query.Open();
    // A count without "group by" yields one row even when nothing matches, with Quantidade 0; the
    // Eof branch covers a result without any row.
    return query.Eof() ? 0 : query.AsInteger(QStringLiteral("Quantidade"));
}

// Leaves no key out of the search, so a provider already stored finds itself: the question suits
// an inclusion, before the row is written. The municipality is not compared.
bool TPrestadorDAL::ExisteCNPJCPF_CNES(const QString &cnpjcpf, const QString &cnes, const QString &operadoraId)
{
    TMVQuery query(QStringLiteral("select cnpjcpf from Prestador where CnpjCpf = :pcnpjCpf and cnes = :pcnes "
                                  "and operadora_ID = :pOperadora_ID"),
                   Connection());
    query.ParamByName(QStringLiteral("pcnpjCpf"), cnpjcpf);
    query.ParamByName(QStringLiteral("pcnes"), cnes);
    query.ParamByName(QStringLiteral("pOperadora_ID"), operadoraId);
    query.Open();
    return !query.Eof();
}

void TPrestadorDAL::Insert(const TPrestador &prestador)
{
    TMVQuery query(
        QStringLiteral("insert into Prestador (Classificacao_ID, CNPJCPF, CNES, RazaoSocial, RelacaoOperadora_ID, "
                       "Municipio_ID, TipoContratualizacao_ID, RegistroANSIntermediaria, DTContratualizacao, "
                       "DTInicioPrestServico, DispServico_ID, UrgenciaEmergencia, DTUltimaAlteracao, Prestador_id, "
                       "Operadora_ID) values (:pClassificacao_ID, :pCNPJCPF, :pCNES, :pRazaoSocial, "
                       ":pRelacaoOperadora_ID, :pMunicipio_ID, :pTipoContratualizacao_ID, :pRegistroANSIntermediaria, "
                       ":pDTContratualizacao, :pDTInicioPrestServico, :pDispServico_ID, :pUrgenciaEmergencia, "
                       ":pDTUltimaAlteracao, :pPrestador_ID, :pOperadora_ID)"),
        Connection());
    BindDados(query, prestador);
    query.ParamByName(QStringLiteral("pPrestador_ID"), prestador.Prestador_ID());
    // The record's own Operadora_ID is not used here and, the argument being const, stays as it
    // was after the insert.
    query.ParamByName(QStringLiteral("pOperadora_ID"), TMVApplication::GetInstance().GetVarText(QStringLiteral("Operadora_ID")));
    query.Execute();
}

// The operator is part of the "where" and not of the "set", so an update cannot move a provider to
// another operator. A key paired with a different operator matches no row, and this method does
// not report that.
void TPrestadorDAL::Update(const TPrestador &prestador)
{
    TMVQuery query(
        QStringLiteral("update Prestador set Classificacao_ID = :pClassificacao_ID, CNPJCPF = :pCNPJCPF, CNES = :pCNES, "
                       "RazaoSocial = :pRazaoSocial, RelacaoOperadora_ID = :pRelacaoOperadora_ID, "
                       "Municipio_ID = :pMunicipio_ID, TipoContratualizacao_ID = :pTipoContratualizacao_ID, "
                       "RegistroANSIntermediaria = :pRegistroANSIntermediaria, "
                       "DTContratualizacao = :pDTContratualizacao, DTInicioPrestServico = :pDTInicioPrestServico, "
                       "DispServico_ID = :pDispServico_ID, UrgenciaEmergencia = :pUrgenciaEmergencia, "
                       "DTUltimaAlteracao = :pDTUltimaAlteracao "
                       "where Prestador_ID = :pPrestador_ID and Operadora_ID = :pOperadoraID"),
        Connection());
    BindDados(query, prestador);
    query.ParamByName(QStringLiteral("pPrestador_ID"), prestador.Prestador_ID());
    query.ParamByName(QStringLiteral("pOperadoraID"), prestador.Operadora_ID());
    query.Execute();
}

// The argument is an operator code, not a provider key: one call empties that operator's register.
// TPrestadorCadastro::Excluir is the one that takes a single provider.
void TPrestadorDAL::Excluir(const QString &OperadoraID)
{
    TMVQuery query(QStringLiteral("delete from prestador where operadora_ID = :poperadora_ID"), Connection());
    query.ParamByName(QStringLiteral("poperadora_ID"), OperadoraID);
    query.Execute();
}

QList<TPrestador> TPrestadorDAL::ListByOperadora(const QString &operadoraId)
{
    TMVQuery query(QStringLiteral("select * from Prestador where Operadora_ID = :pOperadora_ID order by Prestador_ID"),
                   Connection());
    query.ParamByName(QStringLiteral("pOperadora_ID"), operadoraId);
    query.Open();
    // An operator without providers gives an empty list; the order by key keeps repeated readings
    // in the same sequence.
    return TMVColumnMap::ReadAll<TPrestador>(query);
}
