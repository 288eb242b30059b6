/*
 * Prepares, checks and stores one movement for the editors. A movement comes from NovoMovimento or
 * CarregarMovimento, may take over data of a provider, and then goes through the checks to Gravar,
 * which writes the row and its plan links in one transaction. The checks that return a bool share
 * FAlerts and each clears it first, so it tells only about the last one run. Gravar does not
 * repeat them; a caller that does not use Salvar must run them beforehand.
 */
#include "TMovimentoCadastro.h"

#include "EMVException.h"
#include "MVData.h"
#include "TMVChavesReservadas.h"
#include "MVString.h"
#include "TGerenciarVinculoMovimento.h"
#include "TMVApplication.h"
#include "TMVFWDBConnection.h"
#include "TMVRegistroLido.h"
#include "TMunicipioDAL.h"
#include "TmovimentoBLL.h"
#include "TmovimentoDAL.h"
#include "prestador/TPrestadorDAL.h"

#include <QSqlError>

Tmovimento TMovimentoCadastro::NovoMovimento(TTipoMovimento kind)
{
    Tmovimento movimento;
    TmovimentoBLL().GetDefaultValues(movimento);
    // Set after the rule defaults, so these values override whatever the defaults put in the same
    // fields.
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

Tmovimento TMovimentoCadastro::CarregarMovimento(int Movimento_ID)
{
    const std::optional<Tmovimento> movimento = TmovimentoDAL().Find(Movimento_ID);
    if (!movimento)
        throw EMVException(QStringLiteral("O movimento ") + QString::number(Movimento_ID)
                           + QStringLiteral(" não foi encontrado. Ele pode ter sido excluído por outro usuário."));
    return *movimento;
}

TMovimentoCadastro::TPrestadorRegistrado TMovimentoCadastro::AplicarPrestadorRegistrado(Tmovimento &movimento)
{
    TPrestadorRegistrado registrado;
    const std::optional<TPrestador> prestador = TPrestadorDAL().FindPrestadorByCNPJ_CNES_Municipio(
        movimento.CNPJCPF(), movimento.CNES(), movimento.Municipio_ID());
    if (!prestador) {
        // The movement may still carry the key of an earlier match; it is reset to 0 so that it
        // does not point to the wrong provider, and the "?" texts of the result are returned.
        movimento.SetPrestador_ID(0);
        return registrado;
    }
    movimento.SetPrestador_ID(prestador->Prestador_ID());
    movimento.SetMunicipio_ID(prestador->Municipio_ID());
    registrado.Encontrado = true;
    registrado.Prestador_ID = prestador->Prestador_ID();
    registrado.RazaoSocial = prestador->RazaoSocial();
    registrado.Municipio_ID = prestador->Municipio_ID();
    const TMunicipioParametro municipio = TMunicipioDAL().GetMunicipio(prestador->Municipio_ID());
    registrado.MunicipioNome = municipio.nome;
    registrado.MunicipioUF = municipio.uf;
    registrado.DtInicioPrestServico = prestador->DtInicioPrestServico();
    return registrado;
}

void TMovimentoCadastro::CopiarPrestador(Tmovimento &movimento, const TPrestador &prestador)
{
    MVData::GetValuesFromObj(prestador, movimento);
}

// Leaves Prestador_ID as it was, unlike CopiarPrestador, which brings the provider's key along.
void TMovimentoCadastro::CopiarIdentificacao(Tmovimento &movimento, const TPrestador &prestador)
{
    movimento.SetCNPJCPF(prestador.CNPJCPF());
    movimento.SetCNES(prestador.CNES());
    movimento.SetMunicipio_ID(prestador.Municipio_ID());
}

void TMovimentoCadastro::CopiarIdentificacaoAtual(Tmovimento &movimento, const TPrestador &prestador)
{
    movimento.SetCNPJCPFAtual(prestador.CNPJCPF());
    movimento.SetCNESAtual(prestador.CNES());
    movimento.SetMunicipio_IDAtual(prestador.Municipio_ID());
}

bool TMovimentoCadastro::VerificarVinculos(const Tmovimento &movimento, const TGerenciarVinculoMovimento &vinculos)
{
    FAlerts.Clear();
    // Only a linking is refused without plans; other kinds pass with nothing marked.
    if (movimento.TipoMovimento_ID() == QLatin1String("V") && vinculos.QuantidadeDeMarcados() == 0) {
        FAlerts.AddAlert(QStringLiteral("Deve ser marcado ao menos uma vinculação de planos"));
        return false;
    }
    return true;
}

bool TMovimentoCadastro::VerificarRegras(const Tmovimento &movimento)
{
    FAlerts.Clear();
    TmovimentoBLL regras;
    regras.SetVerificarChaveAtualVazia(false); // asked next, in its own message box
    if (regras.IsValid(movimento))
        return true;
    FAlerts.AddAlertList(&regras.GetAlertList());
    return false;
}

QString TMovimentoCadastro::MensagemChaveAtualVazia()
{
    return TmovimentoBLL::MensagemChaveAtualVazia();
}

bool TMovimentoCadastro::VerificarChaveAtual(const Tmovimento &movimento)
{
    FAlerts.Clear();
    if (TmovimentoBLL::ChaveAtualVazia(movimento)) {
        FAlerts.AddAlert(MensagemChaveAtualVazia());
        return false;
    }
    return true;
}

QString TMovimentoCadastro::PerguntaTrocaIdentificador(const Tmovimento &movimento)
{
    if (movimento.TipoMovimento_ID() != QLatin1String("A"))
        return QString();
    // Lengths alone tell the two apart, 11 for a CPF and 14 for a CNPJ, once blanks are trimmed.
    // Going from 14 to 11 characters asks one question, from 11 to 14 the other; equal lengths or
    // an empty number ask none.
    const qsizetype novo = MVString::Trim(movimento.CNPJCPF()).size();
    const qsizetype atual = MVString::Trim(movimento.CNPJCPFAtual()).size();
    if (novo == 11 && atual == 14)
        return QStringLiteral("Você está prestes a trocar um CNPJ por um CPF. Deseja continuar?");
    if (novo == 14 && atual == 11)
        return QStringLiteral("Você está prestes a trocar um CPF por um CNPJ. Deseja continuar?");
    return QString();
}

void TMovimentoCadastro::Gravar(Tmovimento &movimento, const Tmovimento *lido, TGerenciarVinculoMovimento &vinculos)
{
    const bool novo = lido == nullptr;
    QSqlDatabase db = TMVFWDBConnection::GetInstance().GetConnection();
    // Links and movement must share one connection, since a transaction covers only its own;
    // otherwise a rollback here would leave the links behind.
    if (vinculos.Conexao().connectionName() != db.connectionName())
        throw EMVException(QStringLiteral("O editor de vínculos do movimento deve usar a conexão padrão."));
    if (!db.transaction())
        throw EMVDatabaseError(QStringLiteral("Não foi possível iniciar a transação para gravar o movimento.\r\n")
                               + db.lastError().text());
    // The work is done on a copy that replaces the caller's object only after the commit, so a
    // failed attempt leaves no unused key in it.
    Tmovimento gravado = movimento;
    try {
        TmovimentoDAL dal;
        if (novo) {
            // Set before the insert because the links are stored under this key as well.
            gravado.SetMovimento_ID(TMVChavesReservadas::Reservar(QStringLiteral("MOVIMENTO_ID_GEN"),
                                                                  QStringLiteral("Movimento"),
                                                                  QStringLiteral("Movimento_ID"), 1, db));
            dal.Insert(gravado);
            // The insert leaves out what only the editors fill (protocol,
            // "efetivado", last change); the update writes the whole row.
            dal.Update(gravado);
        } else {
            // Deleted or saved by another window or program meanwhile: the
            // update would undo that one's change, or touch nothing and
            // leave links stored for a movement that no longer exists.
            TMVRegistroLido::Conferir(*lido, db);
            dal.Update(gravado);
        }
        // An exclusion carries no plans: whatever was marked is not stored.
        if (gravado.TipoMovimento_ID() == QLatin1String("E"))
            vinculos.DesmarcarTodos();
        // Written after the row, so that a new movement exists before links refer to it.
        vinculos.SalvarVinculosNaTransacao(gravado.Movimento_ID());
        if (!db.commit())
            throw EMVDatabaseError(QStringLiteral("Falha ao confirmar a gravação do movimento.\r\n")
                                   + db.lastError().text());
    } catch (...) {
        // Also reached by the failed commit above, whose error text has been read by then.
        db.rollback();
        throw;
    }
    // Told only after the commit, so the editor does not take links as stored that a rollback has
    // undone.
    vinculos.VinculosGravados(gravado.Movimento_ID());
    movimento = gravado;
}

bool TMovimentoCadastro::Salvar(Tmovimento &movimento, const Tmovimento *lido, TGerenciarVinculoMovimento &vinculos)
{
    // The tests stop at the first failure, so Alerts() holds the reasons of one check at a time.
    // Nothing is written until all three pass.
    if (!VerificarVinculos(movimento, vinculos) || !VerificarRegras(movimento) || !VerificarChaveAtual(movimento))
        return false;
    Gravar(movimento, lido, vinculos);
    return true;
}
