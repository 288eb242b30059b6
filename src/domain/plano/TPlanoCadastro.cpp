/*
 * Takes a plan from its defaults through the checks to the database. Validar stops at the first
 * stage that fails and leaves the reason either in the alert list or in the message; Salvar does
 * not repeat those checks. The save runs in one transaction on a copy, so the caller's plan
 * changes only after the commit succeeded. The typing helpers keep no state and depend on the plan
 * type alone.
 */
#include "TPlanoCadastro.h"

#include "EMVException.h"
#include "MVData.h"
#include "MVString.h"
#include "TPlanoBLL.h"
#include "TPlanoDAL.h"
#include "TMVRegistroLido.h"

#include <QSqlError>

namespace
{

const QString NewLine = QStringLiteral("\r\n");

// Anything but RPS, an empty type included, gets the looser treatment: 20 characters and no limit
// to digits.
bool IsRPS(const QString &tipoPlano)
{
    return MVString::ToUpper(tipoPlano) == QLatin1String("RPS");
}

} // namespace

TPlanoCadastro::TPlanoCadastro(const QString &connectionName)
    : FConnectionName(connectionName)
{
}

void TPlanoCadastro::Novo(TPlanoModel &plano)
{
    TPlanoBLL().GetDefaultValues(plano);
    plano.SetTipoPlano_ID(QStringLiteral("RPS"));
}

bool TPlanoCadastro::Validar(const TPlanoModel &plano, bool novo, const QString &operadoraId)
{
    // Both results are emptied so that the reason of an earlier attempt is not shown for this one.
    FAlerts.Clear();
    FMensagem = TPlanoMensagem();
    TPlanoBLL bll;
    if (!bll.IsValid(plano, novo)) {
        FAlerts.AddAlertList(&bll.GetAlertList());
        return false;
    }
    // Asked for new plans only, because a saved plan would find its own row and be refused as a
    // duplicate.
    if (novo
        && TPlanoDAL(FConnectionName)
               .Exists(operadoraId, plano.TipoPlano_ID(), plano.CodigoPlano())) {
        FMensagem.Texto
            = QStringLiteral("Já existe um plano cadastrado com esses dados. Informado:") + NewLine
            + QStringLiteral("Tipo: ") + plano.TipoPlano_ID() + NewLine
            + QStringLiteral("Código Plano: ") + plano.CodigoPlano();
        FMensagem.Titulo = QStringLiteral(" Atenção ");
        return false;
    }
    if (IsRPS(plano.TipoPlano_ID()) && !MVString::IsNumeric(plano.CodigoPlano())) {
        FMensagem.Texto = QStringLiteral(
            "Para planos do tipo RPS o código deve ser preenchido apenas com números");
        FMensagem.Titulo = QStringLiteral("Atenção");
        return false;
    }
    return true;
}

void TPlanoCadastro::Salvar(TPlanoModel &plano, const TPlanoModel *lido, const QString &operadoraId)
{
    QSqlDatabase db = TMVFWDBConnection::GetInstance().GetConnection(FConnectionName);
    if (!db.transaction())
        throw EMVDatabaseError(QStringLiteral("Não foi possível iniciar a transação para gravar o plano.\r\n")
                               + db.lastError().text());
    // The operator and the new key go into this copy; when the insert or the commit fails, the
    // caller's plan still has the values it came with.
    TPlanoModel gravado = plano;
    try {
        TPlanoDAL dal(FConnectionName);
        if (!lido) {
            gravado.SetOperadora_ID(operadoraId);
            gravado.SetPlano_ID(MVData::GetNextId(QStringLiteral("Plano"), QStringLiteral("Plano_ID"), db));
            dal.Insert(gravado);
        } else {
            // Has to come before the update and inside the same transaction: it raises when the
            // row differs from the one read, and without it the update would overwrite another
            // user's change.
            TMVRegistroLido::Conferir(*lido, db);
            dal.Update(gravado);
        }
        if (!db.commit())
            throw EMVDatabaseError(QStringLiteral("Falha ao confirmar a gravação do plano.\r\n")
                                   + db.lastError().text());
    } catch (...) {
        // A failed comparison, write or commit all end here; the same exception goes on to the
        // caller after the rollback.
        db.rollback();
        throw;
    }
    plano = gravado;
}

int TPlanoCadastro::TamanhoMaximoCodigo(const QString &tipoPlano)
{
    return IsRPS(tipoPlano) ? 10 : 20;
}

bool TPlanoCadastro::AceitaCaractere(const QString &tipoPlano, QChar caractere)
{
    if (!IsRPS(tipoPlano))
        return true;
    // Backspace arrives as a character too, and refusing it would keep the user from deleting. The
    // range takes only 0 to 9, whereas QChar::isDigit would also accept digits of other scripts.
    return caractere == QLatin1Char('\b')
        || (caractere >= QLatin1Char('0') && caractere <= QLatin1Char('9'));
}

QString TPlanoCadastro::AjustarCodigo(const QString &tipoPlano, const QString &codigo)
{
    // For RPS, 12345678901 becomes 1234567890. Letters already typed stay in the code, and Validar
    // reports them.
    return IsRPS(tipoPlano) ? codigo.left(10) : codigo;
}
