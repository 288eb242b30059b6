// The operations of TLUMOLib that read or write the database.
#include "TLUMOLib.h"

#include "EMVException.h"
#include "MVString.h"
#include "TMVApplication.h"
#include "TMVFWDBConnection.h"
#include "TMVMemTable.h"
#include "TMVQuery.h"
#include "movimento/Tmovimento.h"

#include <QSqlError>

namespace {

// Scans from the top and stops at the first row where all three parts agree, so of duplicated rows
// the earliest wins. The texts are compared as stored: a blank or a missing leading zero makes
// them differ. A call may read the whole table.
int LinhaDoMovimento(const Tmovimento &movimento, const TMVMemTable &dataset)
{
    for (int row = 0; row < dataset.RecordCount(); ++row) {
        if (dataset.Value(row, QStringLiteral("CNPJCPF")).toString() == movimento.CNPJCPF()
            && dataset.Value(row, QStringLiteral("CNES")).toString() == movimento.CNES()
            && dataset.Value(row, QStringLiteral("MUNICIPIO_ID")).toInt() == movimento.Municipio_ID())
            return row;
    }
    return -1;
}

} // namespace

int TLUMOLib::JaExisteCNPJCPF_CNES_Municipio(const Tmovimento &Movimento, const TMVMemTable &Dataset,
                                             const QString &fieldName)
{
    const int row = LinhaDoMovimento(Movimento, Dataset);
    // The missing row is answered here, since -1 is not a row index.
    return row < 0 ? -1 : Dataset.Value(row, fieldName).toInt();
}

int TLUMOLib::GetMovimentoID(const Tmovimento &Movimento, const TMVMemTable &Dataset)
{
    const int row = LinhaDoMovimento(Movimento, Dataset);
    return row < 0 ? 0 : Dataset.Value(row, QStringLiteral("Movimento_ID")).toInt();
}

void TLUMOLib::SalvarVinculo(const TMVMemTable &Dataset)
{
    QSqlDatabase db = TMVFWDBConnection::GetInstance().GetConnection();
    if (!db.transaction())
        throw EMVDatabaseError(QStringLiteral("Não foi possível iniciar a transação para gravar os vínculos.\r\n")
                               + db.lastError().text());
    try {
        SalvarVinculoNaTransacao(Dataset);
    } catch (...) {
        // Undoes the rows already inserted, then passes the same exception on with its own type.
        db.rollback();
        throw;
    }
    if (!db.commit()) {
        // The text is taken before the rollback, which could replace the connection's last error.
        const QString erro = db.lastError().text();
        db.rollback();
        throw EMVDatabaseError(QStringLiteral("Falha ao confirmar a gravação dos vínculos com os planos.\r\n") + erro);
    }
}

void TLUMOLib::SalvarVinculoNaTransacao(const TMVMemTable &Dataset)
{
    // One query object serves every row, with both parameters set again before each run. It uses
    // the default connection, so the caller's transaction must be open on that same connection or
    // the inserts would fall outside it. An empty table writes nothing.
    TMVQuery query(QStringLiteral("insert into MovimentoVinculo (Movimento_ID, Plano_ID) values "
                                  "(:pMovimento_ID, :pPlano_ID)"),
                   TMVFWDBConnection::GetInstance().GetConnection());
    for (int row = 0; row < Dataset.RecordCount(); ++row) {
        query.ParamByName(QStringLiteral("pMovimento_ID"), Dataset.Value(row, QStringLiteral("Movimento_ID")));
        query.ParamByName(QStringLiteral("pPlano_ID"), Dataset.Value(row, QStringLiteral("Plano_ID")));
        query.Execute();
    }
}

bool TLUMOLib::GetMarcouIsencaoOnus(const QString &TipoMovimento_ID)
{
    // A variable that holds no number converts to 0, which is then looked up as the competence
    // key.
    return GetMarcouIsencaoOnus(
        TipoMovimento_ID,
        TMVApplication::GetInstance().GetVarText(QStringLiteral("OperadoraCompetencia_ID")).toInt());
}

bool TLUMOLib::GetMarcouIsencaoOnus(const QString &TipoMovimento_ID, int OperadoraCompetencia_ID)
{
    QString coluna;
    // The letter only selects among fixed column names; kinds without a flag return before the
    // query is made.
    if (TipoMovimento_ID == QLatin1String("I"))
        coluna = QStringLiteral("IsencaoOnusInclusao");
    else if (TipoMovimento_ID == QLatin1String("A"))
        coluna = QStringLiteral("IsencaoOnusAlteracao");
    else if (TipoMovimento_ID == QLatin1String("V"))
        coluna = QStringLiteral("IsencaoOnusVinculacao");
    else
        return false;
    TMVQuery query(QStringLiteral("select IsencaoOnusInclusao, IsencaoOnusAlteracao, IsencaoOnusVinculacao "
                                  "from OperadoraCompetencia where OperadoraCompetencia_ID = :pOperadoraCompetencia_ID"),
                   TMVFWDBConnection::GetInstance().GetConnection());
    query.ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), OperadoraCompetencia_ID);
    query.Open();
    // A competence that is not found counts as not exempt; Eof is tested first so that no column
    // is read without a row.
    return !query.Eof() && MVString::ToBoolean(query.AsString(coluna));
}
