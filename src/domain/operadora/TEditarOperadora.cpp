/*
 * Edits an operator together with one of its competences, keeping two copies of each: the one
 * being changed and the one last read. Carregar fills both pairs, IsValid checks the operator
 * only, and Salvar hands the read copies to TMVRegistroLido::Conferir ahead of each update. Salvar
 * therefore needs a Carregar that returned true.
 */
#include "TEditarOperadora.h"

#include "EMVException.h"
#include "MVData.h"
#include "TOperadoraBLL.h"
#include "TOperadoraDAL.h"
#include "TMVRegistroLido.h"
#include "competencia/TOperadoraCompetenciaDAL.h"

#include <QSqlError>

TEditarOperadora::TEditarOperadora(const QString &connectionName)
    : FConnectionName(connectionName)
{
}

bool TEditarOperadora::Carregar(const QString &operadoraId, int operadoraCompetenciaId)
{
    auto operadora = TOperadoraDAL(FConnectionName).Find(operadoraId);
    if (!operadora)
        return false;
    // Filtering by both keys means that a competence belonging to another operator finds no row
    // and gives false.
    auto query = MVData::CreateQuery(
        QStringLiteral("select * from OperadoraCompetencia where operadora_ID = :pOperadora_ID "
                       "and operadoracompetencia_ID = :poperadoracompetencia_ID"),
        TMVFWDBConnection::GetInstance().GetConnection(FConnectionName));
    query->ParamByName(QStringLiteral("pOperadora_ID"), operadoraId);
    query->ParamByName(QStringLiteral("poperadoracompetencia_ID"), operadoraCompetenciaId);
    query->Open();
    if (query->Eof())
        return false;
    // Nothing is assigned until both rows are found, so a false result leaves the earlier contents
    // untouched.
    FOperadora = *operadora;
    FCompetencia = TOperadoraCompetencia();
    FCompetencia.GetValuesFromDataset(query->Record());
    FOperadoraLida = FOperadora;
    FCompetenciaLida = FCompetencia;
    return true;
}

bool TEditarOperadora::IsValid()
{
    TOperadoraBLL bll;
    const bool valido = bll.IsValid(FOperadora);
    // The rule object is local, so its alerts are copied here to outlast the call.
    FAlerts.Clear();
    FAlerts.AddAlertList(&bll.GetAlertList());
    return valido;
}

void TEditarOperadora::Salvar()
{
    QSqlDatabase db = TMVFWDBConnection::GetInstance().GetConnection(FConnectionName);
    if (!db.transaction())
        throw EMVDatabaseError(db.lastError().text());
    try {
        // Has to come before Update: afterwards the row would already hold this editor's own
        // values.
        TMVRegistroLido::Conferir(FOperadoraLida, db);
        TOperadoraDAL(FConnectionName).Update(FOperadora);
        // Only the flags this editor writes: the competence's other columns
        // (its state, its batch) change with the work on it.
        TMVRegistroLido::Conferir(FCompetenciaLida, db,
                                  {QStringLiteral("IsencaoOnusInclusao"), QStringLiteral("IsencaoOnusAlteracao"),
                                   QStringLiteral("IsencaoOnusVinculacao")});
        TOperadoraCompetenciaDAL(FConnectionName).UpdateIsencaoOnus(FCompetencia);
        if (!db.commit())
            throw EMVDatabaseError(db.lastError().text());
    } catch (...) {
        db.rollback();
        throw;
    }
    // Done only after the commit, so a failed save keeps the copies as read, and a later save
    // starts from the values just written.
    FOperadoraLida = FOperadora;
    FCompetenciaLida = FCompetencia;
}
