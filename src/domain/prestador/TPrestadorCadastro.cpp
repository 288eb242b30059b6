/*
 * Carries the provider screen's work: preparing a new record, saving it with its plan links, and
 * the texts and call for deletion. Salvar reports broken rules by returning false with the reasons
 * in FAlerts, while database failures leave as exceptions. The record and its links share one
 * transaction, so both are stored or neither is.
 */
#include "TPrestadorCadastro.h"

#include "EMVException.h"
#include "MVData.h"
#include "MVEntityRules.h"
#include "MVEnvironment.h"
#include "TGerenciarVinculoPrestador.h"
#include "TMVApplication.h"
#include "TMVFWDBConnection.h"
#include "TMVRegistroLido.h"
#include "TPrestadorBLL.h"
#include "TPrestadorDAL.h"
#include "lib/TLUMOLib.h"
#include "movimento/TmovimentoBLL.h"

#include <QSqlError>

namespace {

QString OperadoraAtual()
{
    return TMVApplication::GetInstance().GetVarText(QStringLiteral("Operadora_ID"));
}

} // namespace

TPrestador TPrestadorCadastro::NovoPrestador()
{
    TPrestador prestador;
    TPrestadorBLL().GetDefaultValues(prestador);
    prestador.SetUrgenciaEmergencia(QStringLiteral("N"));
    // Must follow GetDefaultValues, which sets the municipality to 0.
    prestador.SetMunicipio_ID(TmovimentoBLL::CarregarMunicipioPadrao());
    return prestador;
}

bool TPrestadorCadastro::CamposDeContratoHabilitados(const QString &RelacaoOperadora_ID)
{
    return RelacaoOperadora_ID == QLatin1String("C");
}

// Clears the fields that TPrestadorBLL refuses for relation P. Salvar does not call it, so it has
// to run before the save.
void TPrestadorCadastro::AjustarPelaRelacao(TPrestador &prestador)
{
    if (CamposDeContratoHabilitados(prestador.RelacaoOperadora_ID()))
        return;
    prestador.SetTipoContratualizacao_ID(QString());
    prestador.SetRegistroANSIntermediaria(QString());
    prestador.SetDtContratualizacao(QDate());
}

bool TPrestadorCadastro::Salvar(TPrestador &prestador, const TPrestador *lido, TGerenciarVinculoPrestador &vinculos)
{
    const bool novo = lido == nullptr;
    FAlerts.Clear();
    TPrestadorBLL regras;
    // Uses "I" for an existing record too, because the whole record is saved and every rule
    // applies.
    if (!regras.IsValid(prestador, QStringLiteral("I"))) {
        FAlerts.AddAlertList(&regras.GetAlertList());
        return false;
    }
    MVEntityRules::Check(prestador, FAlerts);
    if (FAlerts.Count() > 0)
        return false;

    const QString operadora = OperadoraAtual();
    TPrestadorDAL dal;
    if (novo && dal.ExisteCNPJCPF_CNES(prestador.CNPJCPF(), prestador.CNES(), operadora)) {
        FAlerts.AddAlert(QStringLiteral("Já existe cadastro para este CNPJ/CPF + CNES"));
        return false;
    }

    QSqlDatabase db = TMVFWDBConnection::GetInstance().GetConnection();
    // A transaction covers one connection only; links written on another would not be rolled back
    // with the provider.
    if (vinculos.Conexao().connectionName() != db.connectionName())
        throw EMVException(QStringLiteral("O editor de vínculos do prestador deve usar a conexão padrão."));
    if (!db.transaction())
        throw EMVDatabaseError(QStringLiteral("Não foi possível iniciar a transação para gravar o prestador.\r\n")
                               + db.lastError().text());
    // Works on a copy, so after a failure the caller's record does not keep an id or operator that
    // was never stored.
    TPrestador gravado = prestador;
    try {
        if (novo)
            gravado.SetPrestador_ID(MVData::GetNextId(QStringLiteral("Prestador"), QStringLiteral("Prestador_ID"), db));
        gravado.SetOperadora_ID(operadora);
        if (novo) {
            dal.Insert(gravado);
        } else {
            // Runs before the update and inside the try, so an exception from it rolls everything
            // back.
            TMVRegistroLido::Conferir(*lido, db);
            dal.Update(gravado);
        }
        // Needs the final Prestador_ID, which a new record receives only above.
        vinculos.SalvarVinculosNaTransacao(gravado.Prestador_ID());
        if (!db.commit())
            throw EMVDatabaseError(QStringLiteral("Falha ao confirmar a gravação do prestador.\r\n")
                                   + db.lastError().text());
    } catch (...) {
        db.rollback();
        throw;
    }
    vinculos.VinculosGravados(gravado.Prestador_ID());
    prestador = gravado;
    return true;
}

// An empty text means that deletion may go on. Ask here first, as Excluir itself does not look for
// movements.
QString TPrestadorCadastro::MotivoParaNaoExcluir(int Prestador_ID)
{
    if (TPrestadorDAL().GetQuantidadeMovimentoPrestador(Prestador_ID) >= 1)
        return QStringLiteral("Não é possível excluir o Prestador pois o mesmo possui movimento.");
    return QString();
}

QString TPrestadorCadastro::ConfirmacaoExclusao(const TPrestador &prestador)
{
    return QStringLiteral("Deseja excluir o Prestador ?") + MVEnvironment::NewLine(2) + QStringLiteral("CNPJ/CPF: ")
           + TLUMOLib::getCNPJCPFformatado(prestador.CNPJCPF()) + MVEnvironment::NewLine() + QStringLiteral("CNES: ")
           + prestador.CNES() + MVEnvironment::NewLine() + QStringLiteral("Municipio: ")
           + QString::number(prestador.Municipio_ID()) + MVEnvironment::NewLine()
           + QStringLiteral("Razão Social/Nome: ") + prestador.RazaoSocial();
}

void TPrestadorCadastro::Excluir(int Prestador_ID)
{
    TPrestadorDAL().Delete(Prestador_ID);
}
