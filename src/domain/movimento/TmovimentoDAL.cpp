/*
 * Stores, finds, counts and deletes the rows of table movimento through parameterised statements
 * on the connection of the DAL. Insert and Update share BindDados, which turns blank codes, empty
 * dates and provider 0 into typed NULLs, so both write the common columns alike. Reading goes the
 * other way: Find turns one row into an object through FromQuery, and the ListByCompetencia
 * overloads let TMVColumnMap read the whole result. GetIDDuplicado serves the duplicate rule of
 * TmovimentoBLL. The competence is passed in by the caller, except in the ExisteMovimento overload
 * without arguments, which takes it from the application variable.
 */
#include "TmovimentoDAL.h"

#include "MVDate.h"
#include "MVString.h"
#include "TMVApplication.h"
#include "TMVColumnMap.h"
#include "TMVQuery.h"

namespace {

// A QVariant built from a QMetaType alone is null but still knows its type, so the database
// receives NULL as a date and not as an untyped value.
QVariant DataOuNulo(const QDate &date)
{
    return MVDate::Empty(date) ? QVariant(QMetaType::fromType<QDate>()) : QVariant(date);
}

// A code left blank is "not informed" and stored as NULL.
QVariant CodigoOuNulo(const QString &code)
{
    return MVString::Empty(code) ? QVariant(QMetaType::fromType<QString>()) : QVariant(code);
}

// 0 is the in-memory mark for "no provider"; written as it is, it would look like a reference to a
// provider with key 0.
QVariant PrestadorOuNulo(int prestadorId)
{
    return prestadorId == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(prestadorId);
}

// The columns both Insert and Update write, with their parameters.
void BindDados(TMVQuery &query, const Tmovimento &m)
{
    // The parameter names must match the placeholders in both statements. A new common column
    // therefore needs three changes: the insert text, the update text and a line here.
    query.ParamByName(QStringLiteral("prazaosocial"), m.RazaoSocial());
    query.ParamByName(QStringLiteral("pmovimento_id"), m.Movimento_ID());
    query.ParamByName(QStringLiteral("pCNPJCPF"), m.CNPJCPF());
    query.ParamByName(QStringLiteral("poperadoracompetencia_id"), m.OperadoraCompetencia_ID());
    query.ParamByName(QStringLiteral("ptipomovimento_ID"), m.TipoMovimento_ID());
    // The texts bound without CodigoOuNulo go in as the record holds them, so a blank GRU number,
    // CNPJ/CPF or CNES is not turned into NULL here. GetIDDuplicado treats both forms as equal for
    // the two identifiers.
    query.ParamByName(QStringLiteral("pnossonumero"), m.NossoNumero());
    query.ParamByName(QStringLiteral("pisencaoonus"), m.IsencaoOnus());
    query.ParamByName(QStringLiteral("pCnes"), m.CNES());
    query.ParamByName(QStringLiteral("pRelacaoOperadora_ID"), CodigoOuNulo(m.RelacaoOperadora_ID()));
    // A municipality of 0 is written as 0, not as NULL; the same holds for Municipio_IDAtual
    // below.
    query.ParamByName(QStringLiteral("pmunicipio_ID"), m.Municipio_ID());
    query.ParamByName(QStringLiteral("pTipoContratualizacao_ID"), CodigoOuNulo(m.TipoContratualizacao_ID()));
    query.ParamByName(QStringLiteral("pRegistroANSIntermediaria"), m.RegistroANSIntermediaria());
    query.ParamByName(QStringLiteral("pDTContratualizacao"), DataOuNulo(m.DtContratualizacao()));
    query.ParamByName(QStringLiteral("pDTInicioPrestServico"), DataOuNulo(m.DtInicioPrestServico()));
    query.ParamByName(QStringLiteral("pDispServico_ID"), CodigoOuNulo(m.DispServico_ID()));
    query.ParamByName(QStringLiteral("pUrgenciaEmergencia"), m.UrgenciaEmergencia());
    query.ParamByName(QStringLiteral("pAlteraChaveAtual"), m.AlteraChaveAtual());
    query.ParamByName(QStringLiteral("pCNPJCPFATUAL"), m.CNPJCPFAtual());
    query.ParamByName(QStringLiteral("pCNESATUAL"), m.CNESAtual());
    query.ParamByName(QStringLiteral("pMunicipio_IDAtual"), m.Municipio_IDAtual());
    query.ParamByName(QStringLiteral("pClassificacao_ID"), CodigoOuNulo(m.Classificacao_ID()));
    // Example: Prestador_ID 0 is stored as NULL, 57 as 57.
    query.ParamByName(QStringLiteral("pprestador_ID"), PrestadorOuNulo(m.Prestador_ID()));
}

} // namespace

Tmovimento TmovimentoDAL::FromQuery(const TMVQuery &query)
{
    // The query has to stand on a row, as its current record is what gets copied; Find makes sure
    // of that by testing Eof first.
    Tmovimento movimento;
    movimento.GetValuesFromDataset(query.Record());
    return movimento;
}

void TmovimentoDAL::Insert(const Tmovimento &movimento)
{
    TMVQuery query(
        QStringLiteral(
            "insert into movimento (razaosocial, movimento_id, CNPJCPF, operadoracompetencia_id, tipomovimento_ID, "
            "nossonumero, isencaoonus, Cnes, RelacaoOperadora_ID, municipio_ID, TipoContratualizacao_ID, "
            "RegistroANSIntermediaria, DTContratualizacao, DTInicioPrestServico, DispServico_ID, UrgenciaEmergencia, "
            "AlteraChaveAtual, CNPJCPFATUAL, CNESATUAL, Municipio_IDAtual, Classificacao_ID, prestador_ID) values "
            "(:prazaosocial, :pmovimento_id, :pCNPJCPF, :poperadoracompetencia_id, :ptipomovimento_ID, "
            ":pnossonumero, :pisencaoonus, :pCnes, :pRelacaoOperadora_ID, :pmunicipio_ID, :pTipoContratualizacao_ID, "
            ":pRegistroANSIntermediaria, :pDTContratualizacao, :pDTInicioPrestServico, :pDispServico_ID, "
            ":pUrgenciaEmergencia, :pAlteraChaveAtual, :pCNPJCPFATUAL, :pCNESATUAL, :pMunicipio_IDAtual, "
            ":pClassificacao_ID, :pprestador_ID)"),
        Connection());
    // Fills every placeholder of the statement, among them the key, which the caller must have set
    // beforehand.
    BindDados(query, movimento);
    query.Execute();
}

// Writes the whole record and not just what changed: a field left blank in the object replaces the
// stored value, including Efetivado, Protocolo and the date of the last change. To alter a single
// field, load the movement with Find, change it and pass it back. The key appears only in the
// where clause, so it cannot be changed here.
void TmovimentoDAL::Update(const Tmovimento &movimento)
{
    TMVQuery query(
        QStringLiteral(
            "update movimento set razaosocial = :prazaosocial, CNPJCPF = :pCNPJCPF, "
            "operadoracompetencia_id = :poperadoracompetencia_id, tipomovimento_ID = :ptipomovimento_ID, "
            "nossonumero = :pnossonumero, isencaoonus = :pisencaoonus, Cnes = :pCnes, "
            "RelacaoOperadora_ID = :pRelacaoOperadora_ID, municipio_ID = :pmunicipio_ID, "
            "TipoContratualizacao_ID = :pTipoContratualizacao_ID, RegistroANSIntermediaria = :pRegistroANSIntermediaria, "
            "DTContratualizacao = :pDTContratualizacao, DTInicioPrestServico = :pDTInicioPrestServico, "
            "DispServico_ID = :pDispServico_ID, UrgenciaEmergencia = :pUrgenciaEmergencia, "
            "AlteraChaveAtual = :pAlteraChaveAtual, CNPJCPFATUAL = :pCNPJCPFATUAL, CNESATUAL = :pCNESATUAL, "
            "Municipio_IDAtual = :pMunicipio_IDAtual, Classificacao_ID = :pClassificacao_ID, "
            "prestador_ID = :pprestador_ID, Efetivado = :pEfetivado, Protocolo = :pProtocolo, "
            "DTUltimaAlteracao = :pDTUltimaAlteracao where movimento_id = :pmovimento_id"),
        Connection());
    // BindDados also binds pmovimento_id, which is the filter here and a written column in Insert.
    // The three parameters after it exist only in the update text, which is why they are kept out
    // of the shared function.
    BindDados(query, movimento);
    query.ParamByName(QStringLiteral("pEfetivado"), movimento.Efetivado());
    query.ParamByName(QStringLiteral("pProtocolo"), movimento.Protocolo());
    query.ParamByName(QStringLiteral("pDTUltimaAlteracao"), DataOuNulo(movimento.DtUltimaAlteracao()));
    query.Execute();
}

std::optional<Tmovimento> TmovimentoDAL::Find(int Movimento_ID)
{
    TMVQuery query(QStringLiteral("select * from Movimento where movimento_id = :pMovimento_ID"), Connection());
    query.ParamByName(QStringLiteral("pMovimento_ID"), Movimento_ID);
    query.Open();
    // No row is an ordinary answer, told apart from a found movement by the empty optional.
    if (query.Eof())
        return std::nullopt;
    return FromQuery(query);
}

int TmovimentoDAL::ExisteMovimento()
{
    // Text that is not a number converts to 0, so without a current competence the count is made
    // for competence 0.
    return ExisteMovimento(
        TMVApplication::GetInstance().GetVarText(QStringLiteral("OperadoraCompetencia_ID")).toInt());
}

int TmovimentoDAL::ExisteMovimento(int OperadoraCompetencia_ID)
{
    // An aggregate without group by returns a row even when nothing matches, so an empty
    // competence gives 0 through qtd; the Eof test below is only a fallback.
    TMVQuery query(QStringLiteral("SELECT count (Movimento_ID) as qtd from movimento "
                                  "where OperadoraCompetencia_ID = :pOperadoraCompetencia_ID"),
                   Connection());
    query.ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), OperadoraCompetencia_ID);
    query.Open();
    return query.Eof() ? 0 : query.AsInteger(QStringLiteral("qtd"));
}

int TmovimentoDAL::GetIDDuplicado(int OperadoraCompetencia_ID, int Municipio_ID, int Movimento_ID,
                                  const QString &CNES, const QString &CNPJCPF)
{
    // Imports may leave an identifier NULL where the screens write an empty
    // text: both mean "not informed" and must not hide a duplicate.
    TMVQuery query(QStringLiteral("select Movimento_ID from movimento where OperadoraCompetencia_ID = "
                                  ":pOperadoraCompetencia_ID and movimento_ID <> :pMovimento_ID and "
                                  "coalesce(CNPJCPF, '') = :pCNPJCPF and coalesce(CNES, '') = :pCnes and "
                                  "Municipio_ID = :pMunicipio_ID"),
                   Connection());
    query.ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), OperadoraCompetencia_ID);
    query.ParamByName(QStringLiteral("pMovimento_ID"), Movimento_ID);
    // A null QString may be bound as SQL NULL, and a comparison with NULL is never true. Turning
    // it into an empty text lets it meet the coalesce on the column side, so two movements that
    // both lack a CNES can still match.
    query.ParamByName(QStringLiteral("pCNPJCPF"), CNPJCPF.isNull() ? QStringLiteral("") : CNPJCPF);
    query.ParamByName(QStringLiteral("pCnes"), CNES.isNull() ? QStringLiteral("") : CNES);
    query.ParamByName(QStringLiteral("pMunicipio_ID"), Municipio_ID);
    query.Open();
    // The statement has no order, so with several duplicates the key returned may be that of any
    // of them. TmovimentoBLL::IsValid only compares it with -1.
    return query.Eof() ? -1 : query.AsInteger(QStringLiteral("Movimento_ID"));
}

void TmovimentoDAL::ExcluirTodoMovimento(int OperadoraCompetencia_ID, const QStringList &kinds)
{
    QString sql = QStringLiteral("delete from movimento where OperadoraCompetencia_ID = :pOperadoraCompetencia_ID");
    // Without kinds the statement stays as it is and clears the whole competence, so a caller that
    // filters must not let its list end up empty by accident. The test also avoids an "in ()"
    // without members, which standard SQL does not accept.
    if (!kinds.isEmpty()) {
        // One bound parameter per kind; only the parameter names enter the text.
        QStringList parametros;
        for (qsizetype i = 0; i < kinds.size(); ++i)
            parametros.append(QStringLiteral(":pTipo%1").arg(i));
        sql += QStringLiteral(" and TipoMovimento_ID in (") + parametros.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    TMVQuery query(sql, Connection());
    query.ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), OperadoraCompetencia_ID);
    // Runs over the same indexes as the loop that built the names, so each placeholder gets its
    // value: pTipo0 the first kind, pTipo1 the second.
    for (qsizetype i = 0; i < kinds.size(); ++i)
        query.ParamByName(QStringLiteral("pTipo%1").arg(i), kinds.at(i));
    query.Execute();
}

QList<Tmovimento> TmovimentoDAL::ListByCompetencia(int OperadoraCompetencia_ID)
{
    // The fixed order gives callers the same sequence on each read of unchanged data.
    TMVQuery query(QStringLiteral("select * from Movimento where OperadoraCompetencia_ID = :pOperadoraCompetencia_ID "
                                  "order by Movimento_ID"),
                   Connection());
    query.ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), OperadoraCompetencia_ID);
    query.Open();
    return TMVColumnMap::ReadAll<Tmovimento>(query);
}

QList<Tmovimento> TmovimentoDAL::ListByCompetencia(int OperadoraCompetencia_ID, const QString &TipoMovimento_ID)
{
    // The kind is filtered in the statement, so rows of other kinds are not fetched only to be
    // dropped.
    TMVQuery query(QStringLiteral("select * from Movimento where OperadoraCompetencia_ID = :pOperadoraCompetencia_ID "
                                  "and TipoMovimento_ID = :pTipoMovimento_ID order by Movimento_ID"),
                   Connection());
    query.ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), OperadoraCompetencia_ID);
    query.ParamByName(QStringLiteral("pTipoMovimento_ID"), TipoMovimento_ID);
    query.Open();
    return TMVColumnMap::ReadAll<Tmovimento>(query);
}
