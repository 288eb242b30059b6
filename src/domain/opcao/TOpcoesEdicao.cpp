/*
 * Holds one editing session over three models: the general settings, the mail settings and the
 * operator's settings. Carregar fills them, the caller changes them through the references the
 * class hands out, IsValid gathers the alerts and Salvar writes everything. Salvar does not run
 * the rules itself, so IsValid has to be called before it.
 */
#include "TOpcoesEdicao.h"

#include "EMVException.h"
#include "MVString.h"
#include "TOpcaoBLL.h"
#include "TOpcaoDAL.h"
#include "TOperadoraOpcaoBLL.h"
#include "TOperadoraOpcaoDAL.h"

#include <QSqlDatabase>
#include <QSqlError>

TOpcoesEdicao::TOpcoesEdicao(const TMVSecretStore &secretStore, const QString &connectionName)
    : FSecretStore(secretStore)
    , FConnectionName(connectionName)
{
}

// Each of the three models is replaced whether or not its row is found, so a second call keeps no
// values from an earlier operator.
void TOpcoesEdicao::Carregar(const QString &operadoraId, int operadoraCompetenciaId)
{
    TOpcaoDAL opcaoDAL(FSecretStore, FConnectionName);
    if (auto opcao = opcaoDAL.Find()) {
        FOpcao = *opcao;
    } else {
        FOpcao = TOpcao();
        // The key is set by hand because the model declares "None" as its key generator.
        FOpcao.SetOpcao_ID(TOpcaoDAL::OpcaoID);
        FOpcao.SetOperadora_ID(operadoraId);
        FOpcao.SetOperadoraCompetencia_ID(operadoraCompetenciaId);
    }
    if (MVString::Empty(FOpcao.Gerar_XML_Sem_Validar()))
        FOpcao.SetGerar_XML_Sem_Validar(QStringLiteral("N"));

    if (auto smtp = opcaoDAL.FindSMTP()) {
        FSMTP = *smtp;
    } else {
        FSMTP = TOpcaoSMTPModel();
        FSMTP.SetOpcao_ID(TOpcaoDAL::OpcaoID);
    }

    TOperadoraOpcaoDAL operadoraOpcaoDAL(FSecretStore, FConnectionName);
    if (auto operadoraOpcao = operadoraOpcaoDAL.Find(operadoraId)) {
        FOperadoraOpcao = *operadoraOpcao;
    } else {
        FOperadoraOpcao = TOperadoraOpcao();
        FOperadoraOpcao.SetOperadora_ID(operadoraId);
    }
}

bool TOpcoesEdicao::IsValid()
{
    FAlerts.Clear();
    TOpcaoBLL opcaoBLL(FConnectionName);
    opcaoBLL.IsValid(FOpcao);
    // Adds to the list IsValid has just filled, so the single copy below takes the alerts of both.
    opcaoBLL.ValidarSMTP(FSMTP);
    FAlerts.AddAlertList(&opcaoBLL.GetAlertList());
    TOperadoraOpcaoBLL operadoraOpcaoBLL(FConnectionName);
    operadoraOpcaoBLL.IsValid(FOperadoraOpcao);
    FAlerts.AddAlertList(&operadoraOpcaoBLL.GetAlertList());
    return FAlerts.Count() == 0;
}

void TOpcoesEdicao::Salvar()
{
    // The data-access objects below receive the same connection name, so that their writes belong
    // to this transaction.
    QSqlDatabase db = TMVFWDBConnection::GetInstance().GetConnection(FConnectionName);
    if (!db.transaction())
        throw EMVDatabaseError(db.lastError().text());
    try {
        TOpcaoDAL opcaoDAL(FSecretStore, FConnectionName);
        opcaoDAL.Salvar(FOpcao);
        // The mail settings live in the same row; with the same key they update the row just saved
        // instead of aiming at another.
        FSMTP.SetOpcao_ID(FOpcao.Opcao_ID());
        opcaoDAL.SalvarSMTP(FSMTP);
        try {
            TOperadoraOpcaoDAL(FSecretStore, FConnectionName).Salvar(FOperadoraOpcao);
        } catch (const EMVException &e) {
            throw EMVDatabaseError(e.message() + QStringLiteral("\r\n\r\n")
                + QStringLiteral("OperadoraID: ") + FOperadoraOpcao.Operadora_ID());
        }
        if (!db.commit())
            throw EMVDatabaseError(db.lastError().text());
    } catch (...) {
        // A failed commit also ends here; the bare throw passes the exception on unchanged.
        db.rollback();
        throw;
    }
}
