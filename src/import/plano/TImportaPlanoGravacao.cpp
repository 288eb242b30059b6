/*
 * Writes plans one at a time as an update or an insert, decided by a lookup in memory rather than
 * a query per plan. Carregar has to run first: it fills FPlanos, fixes the next key and prepares
 * the two statements that Gravar uses. Both statements take their values in the same order, which
 * lets Bind serve them both.
 */
#include "TImportaPlanoGravacao.h"

#include "MVData.h"
#include "MVString.h"
#include "TMVQuery.h"
#include "plano/TPlanoModel.h"
#include "prestador/TImportaComando.h"

TImportaPlanoGravacao::TImportaPlanoGravacao(const QSqlDatabase &db, const QString &operadoraId)
    : FDb(db)
    , FOperadoraId(operadoraId)
{
}

// Defined here because the unique_ptr members need the complete TImportaComando to delete it, and
// the header only declares that class.
TImportaPlanoGravacao::~TImportaPlanoGravacao() = default;

// The separator keeps the parts apart: type "1" with code "23" and type "12" with code "3" would
// otherwise both give "123".
QString TImportaPlanoGravacao::Chave(const QString &tipo, const QString &codigo)
{
    return MVString::TrimTrailingSpaces(tipo) + QChar(0x1F) + MVString::TrimTrailingSpaces(codigo);
}

void TImportaPlanoGravacao::Carregar()
{
    FPlanos.clear();
    TMVQuery query(QStringLiteral("select Plano_ID, TipoPlano_ID, CodigoPlano from Plano "
                                  "where Operadora_ID = :pOperadora_ID order by Plano_ID"),
        FDb);
    query.ParamByName(QStringLiteral("pOperadora_ID"), FOperadoraId);
    query.Open();
    for (; !query.Eof(); query.Next()) {
        const QString key = Chave(query.AsString(QStringLiteral("TipoPlano_ID")),
            query.AsString(QStringLiteral("CodigoPlano")));
        // Rows come in key order, so when stored plans share type and code, the one with the
        // lowest Plano_ID receives the updates.
        if (!FPlanos.contains(key))
            FPlanos.insert(key, query.AsInteger(QStringLiteral("Plano_ID")));
    }
    FProximoPlanoId = MVData::GetNextId(QStringLiteral("Plano"), QStringLiteral("Plano_ID"), FDb);

    // The column order must match the positions in Bind, and the update below must list the same
    // order.
    const QString colunas
        = QStringLiteral("TipoPlano_ID, CodigoPlano, Nome, SemBeneficiario, Hospitalar, "
                         "Ambulatorial, Odontologico, Inativo");
    FUpdate = std::make_unique<TImportaComando>(FDb,
        QStringLiteral(
            "update Plano set TipoPlano_ID = ?, CodigoPlano = ?, Nome = ?, SemBeneficiario = ?, "
            "Hospitalar = ?, Ambulatorial = ?, Odontologico = ?, Inativo = ? "
            "where Plano_ID = ? and Operadora_ID = ?"));
    FInsert = std::make_unique<TImportaComando>(FDb,
        QStringLiteral("insert into Plano (") + colunas
            + QStringLiteral(", Plano_ID, Operadora_ID) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
}

// Fills all positions but 8, the Plano_ID, which Gravar binds once it knows whether the plan
// exists.
void TImportaPlanoGravacao::Bind(TImportaComando &comando, const TPlanoModel &plano)
{
    comando.Bind(0, plano.TipoPlano_ID());
    comando.Bind(1, plano.CodigoPlano());
    comando.Bind(2, plano.Nome());
    comando.Bind(3, plano.SemBeneficiario());
    comando.Bind(4, plano.Hospitalar());
    comando.Bind(5, plano.Ambulatorial());
    comando.Bind(6, plano.Odontologico());
    comando.Bind(7, plano.Inativo());
    comando.Bind(9, FOperadoraId);
}

int TImportaPlanoGravacao::Gravar(const TPlanoModel &plano)
{
    const QString key = Chave(plano.TipoPlano_ID(), plano.CodigoPlano());
    // Zero stands for "not found", so a stored plan is expected to have a nonzero key.
    int planoId = FPlanos.value(key, 0);
    if (planoId) {
        Bind(*FUpdate, plano);
        FUpdate->Bind(8, planoId);
        FUpdate->Executar();
        ++FAtualizados;
        return planoId;
    }
    // With 41 as the next key, a new plan is inserted as 41; if the file repeats it, the lookup
    // finds 41 and updates that row.
    planoId = FProximoPlanoId++;
    Bind(*FInsert, plano);
    FInsert->Bind(8, planoId);
    FInsert->Executar();
    FPlanos.insert(key, planoId);
    ++FInseridos;
    return planoId;
}
