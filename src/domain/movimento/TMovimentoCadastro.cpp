#include "TMovimentoCadastro.h"

#include "EMVException.h"
#include "MVData.h"
#include "MVString.h"
#include "TGerenciarVinculoMovimento.h"
#include "TMVApplication.h"
#include "TMVFWDBConnection.h"
#include "TmovimentoBLL.h"
#include "TmovimentoDAL.h"

#include <QSqlError>

Tmovimento TMovimentoCadastro::NovoMovimento(TTipoMovimento kind)
{
    Tmovimento movimento;
    TmovimentoBLL().GetDefaultValues(movimento);
    movimento.SetPrestador_ID(0);
    movimento.SetOperadoraCompetencia_ID(
        TMVApplication::GetInstance().GetVarText(QStringLiteral("OperadoraCompetencia_ID")).toInt());
    movimento.SetTipoMovimento_ID(TmovimentoBLL::EnumParaTipoMovimento(kind));
    if (kind == TTipoMovimento::mvInclusao || kind == TTipoMovimento::mvAlteracao)
        movimento.SetUrgenciaEmergencia(QStringLiteral("N"));
    if (kind == TTipoMovimento::mvAlteracao)
        movimento.SetAlteraChaveAtual(QStringLiteral("N"));
    return movimento;
}

bool TMovimentoCadastro::ValidarAntesDasRegras(const Tmovimento &movimento,
                                               const TGerenciarVinculoMovimento &vinculos)
{
    if (movimento.TipoMovimento_ID() == QLatin1String("V") && vinculos.QuantidadeDeMarcados() == 0) {
        FAlerts.AddAlert(QStringLiteral("Deve ser marcado ao menos uma vinculação de planos"));
        return false;
    }
    return true;
}

bool TMovimentoCadastro::Salvar(Tmovimento &movimento, bool novo, TGerenciarVinculoMovimento &vinculos)
{
    FAlerts.Clear();
    if (!ValidarAntesDasRegras(movimento, vinculos))
        return false;
    TmovimentoBLL regras;
    if (!regras.IsValid(movimento)) {
        FAlerts.AddAlertList(&regras.GetAlertList());
        return false;
    }
    if (movimento.TipoMovimento_ID() == QLatin1String("A") && movimento.AlteraChaveAtual() == QLatin1String("S")
        && MVString::Empty(movimento.CNPJCPFAtual()) && MVString::Empty(movimento.CNESAtual())
        && movimento.Municipio_IDAtual() == 0) {
        FAlerts.AddAlert(QStringLiteral("O campo \"A identificação atual na ANS é diferente da constante nos dados "
                                        "para Alteração\" está marcado.\r\nPor isso deve ser informado ao menos um "
                                        "campo para realizar a alteração."));
        return false;
    }

    QSqlDatabase db = TMVFWDBConnection::GetInstance().GetConnection();
    if (vinculos.Conexao().connectionName() != db.connectionName())
        throw EMVException(QStringLiteral("O editor de vínculos do movimento deve usar a conexão padrão."));
    if (!db.transaction())
        throw EMVDatabaseError(QStringLiteral("Não foi possível iniciar a transação para gravar o movimento.\r\n")
                               + db.lastError().text());
    Tmovimento gravado = movimento;
    try {
        TmovimentoDAL dal;
        if (novo) {
            gravado.SetMovimento_ID(MVData::GetNextId(QStringLiteral("Movimento"), QStringLiteral("Movimento_ID"), db));
            dal.Insert(gravado);
            // The insert leaves out what only the editors fill (protocol,
            // "efetivado", last change); the update writes the whole row.
            dal.Update(gravado);
        } else {
            dal.Update(gravado);
        }
        // An exclusion carries no plans: whatever was marked is not stored.
        if (gravado.TipoMovimento_ID() == QLatin1String("E"))
            vinculos.DesmarcarTodos();
        vinculos.SalvarVinculosNaTransacao(gravado.Movimento_ID());
        if (!db.commit())
            throw EMVDatabaseError(QStringLiteral("Falha ao confirmar a gravação do movimento.\r\n")
                                   + db.lastError().text());
    } catch (...) {
        db.rollback();
        throw;
    }
    movimento = gravado;
    return true;
}
