/*
 * Reads and writes competence rows through parameterised statements on the connection the base
 * class supplies. Insert and VerificarCompetencia both strip the slash, so the text searched for
 * has the same form as the text stored; changing one without the other would let duplicates go
 * unnoticed. Reads report a missing row by their return value, as null, false or an empty string.
 */
#include "TOperadoraCompetenciaDAL.h"

#include "MVData.h"
#include "TCompetenciaMensal.h"

void TOperadoraCompetenciaDAL::Insert(TOperadoraCompetencia &operadoraCompetencia)
{
    const QSqlDatabase db = Connection();
    // The key must be in the model before the parameters are bound. It also stays there for the
    // caller, which is how Salvar gets the value it returns.
    operadoraCompetencia.SetOperadoraCompetencia_ID(MVData::GetNextId(
        QStringLiteral("OperadoraCompetencia"), QStringLiteral("OperadoraCompetencia_ID"), db));
    // The model itself is changed, not just the parameter: a caller passing "2024/01" finds
    // "202401" in it afterwards.
    operadoraCompetencia.SetCompetencia(
        TCompetenciaMensal::ExcluirBarra(operadoraCompetencia.Competencia()));
    auto query = MVData::CreateQuery(
        QStringLiteral("insert into OperadoraCompetencia(OperadoraCompetencia_ID, Operadora_ID, "
                       "Competencia, Lote, "
                       "IsencaoOnusInclusao, IsencaoOnusAlteracao, IsencaoOnusVinculacao) "
                       "values(:pOperadoraCompetencia_ID, :pOperadora_ID, :pCompetencia, :pLote, "
                       ":pIsencaoOnusInclusao, :pIsencaoOnusAlteracao, :pIsencaoOnusVinculacao)"),
        db);
    query->ParamByName(
        QStringLiteral("pOperadoraCompetencia_ID"), operadoraCompetencia.OperadoraCompetencia_ID());
    query->ParamByName(QStringLiteral("pOperadora_ID"), operadoraCompetencia.Operadora_ID());
    query->ParamByName(QStringLiteral("pCompetencia"), operadoraCompetencia.Competencia());
    query->ParamByName(QStringLiteral("pLote"), operadoraCompetencia.Lote());
    query->ParamByName(
        QStringLiteral("pIsencaoOnusInclusao"), operadoraCompetencia.IsencaoOnusInclusao());
    query->ParamByName(
        QStringLiteral("pIsencaoOnusAlteracao"), operadoraCompetencia.IsencaoOnusAlteracao());
    query->ParamByName(
        QStringLiteral("pIsencaoOnusVinculacao"), operadoraCompetencia.IsencaoOnusVinculacao());
    query->Execute();
}

std::unique_ptr<TOperadoraCompetencia> TOperadoraCompetenciaDAL::Find(int operadoraCompetenciaId)
{
    auto competencia = std::make_unique<TOperadoraCompetencia>();
    // The qualified name picks the base overload that fills an existing object and reports whether
    // a row was found. The caller owns the returned object and must test it for null.
    if (!TOperadoraCompetenciaBaseDAL::Find(*competencia, operadoraCompetenciaId))
        return nullptr;
    return competencia;
}

// Only the existence of a row matters, so no column is read. All three values must match: the same
// operator and month with another batch is not a duplicate.
bool TOperadoraCompetenciaDAL::VerificarCompetencia(
    const QString &operadoraId, const QString &competencia, int lote)
{
    auto query = MVData::CreateQuery(
        QStringLiteral("select operadora_id, competencia, lote from operadoracompetencia"
                       " where Operadora_ID = :pOperadora_ID and competencia = :pcompetencia and "
                       "lote = :plote"),
        Connection());
    query->ParamByName(QStringLiteral("pOperadora_ID"), operadoraId);
    // Stored competences have no slash, so "2024/01" has to be searched as "202401" to match.
    query->ParamByName(
        QStringLiteral("pcompetencia"), TCompetenciaMensal::ExcluirBarra(competencia));
    query->ParamByName(QStringLiteral("plote"), QString::number(lote));
    query->Open();
    return !query->Eof();
}

QString TOperadoraCompetenciaDAL::GetOperadora_ID(int operadoraCompetenciaId)
{
    auto query = MVData::CreateQuery(
        QStringLiteral("select operadora_id From OperadoraCompetencia "
                       "where operadoracompetencia_ID = :pOperadoraCompetencia_ID"),
        Connection());
    query->ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), operadoraCompetenciaId);
    query->Open();
    // The end of the result is tested before the column is read, because an unknown key gives no
    // row. Iniciar relies on the empty string to leave the operator fields blank.
    return query->Eof() ? QString() : query->AsString(QStringLiteral("operadora_id"));
}

// Only the three flags are written. The model must carry the key of a stored row; its operator,
// month and batch are ignored, so changes to them are not saved here.
void TOperadoraCompetenciaDAL::UpdateIsencaoOnus(const TOperadoraCompetencia &operadoraCompetencia)
{
    auto query = MVData::CreateQuery(
        QStringLiteral(
            "update OperadoraCompetencia set IsencaoOnusInclusao = :pIsencaoOnusInclusao, "
            "IsencaoOnusAlteracao = :pIsencaoOnusAlteracao, "
            "IsencaoOnusVinculacao = :pIsencaoOnusVinculacao "
            "where OperadoraCompetencia_ID = :pOperadoraCompetencia_ID"),
        Connection());
    query->ParamByName(
        QStringLiteral("pIsencaoOnusInclusao"), operadoraCompetencia.IsencaoOnusInclusao());
    query->ParamByName(
        QStringLiteral("pIsencaoOnusAlteracao"), operadoraCompetencia.IsencaoOnusAlteracao());
    query->ParamByName(
        QStringLiteral("pIsencaoOnusVinculacao"), operadoraCompetencia.IsencaoOnusVinculacao());
    query->ParamByName(
        QStringLiteral("pOperadoraCompetencia_ID"), operadoraCompetencia.OperadoraCompetencia_ID());
    query->Execute();
}

bool TOperadoraCompetenciaDAL::Delete(int operadoraCompetenciaId)
{
    auto query
        = MVData::CreateQuery(QStringLiteral("delete from operadoracompetencia where "
                                             "OperadoraCompetencia_id = :pOperadoraCompetencia_ID"),
            Connection());
    query->ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), operadoraCompetenciaId);
    query->Execute();
    // The row count tells a real deletion from a key that matched nothing; the statement itself
    // runs in both cases.
    return query->RowsAffected() > 0;
}
