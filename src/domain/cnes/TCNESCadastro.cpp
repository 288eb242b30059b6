/*
 * Serves the register screens with the list definition, the defaults, the checks and the
 * statements that store and delete an entry, leaving the look-ups by code to TCNESDAL. Storing and
 * deleting do not repeat the checks, so a caller runs Verificar before Salvar and PodeExcluir
 * before Excluir. The same novo has to go to Verificar and Salvar, as it selects the duplicate
 * check in one and the insert in the other.
 */
#include "TCNESCadastro.h"

#include "TCNESDAL.h"
#include "TMVFWDBConnection.h"
#include "TMVQuery.h"
#include "TMunicipioDAL.h"

#include <MVString.h>

namespace {
const QString NovaLinha = QStringLiteral("\r\n");
}

TCNESCadastro::TCNESCadastro(const QString &connectionName)
    : FConnectionName(connectionName)
{
}

TMVListaConsulta TCNESCadastro::Lista()
{
    TMVListaConsulta consulta;
    consulta.Sql = QStringLiteral("select * from CNES order by razaosocial");
    // The key column holds the code that Carregar and Excluir take.
    consulta.CampoChave = QStringLiteral("CNES");
    consulta.Colunas = {
        TMVListaColuna::CNPJCPF(QStringLiteral("CNPJ"), QStringLiteral("CNPJ/CPF"), 18),
        TMVListaColuna::Texto(QStringLiteral("CNES"), QStringLiteral("CNES"), 9),
        TMVListaColuna::Texto(QStringLiteral("RazaoSocial"), QStringLiteral("Razão Social"), 40),
        TMVListaColuna::Texto(QStringLiteral("NomeFantasia"), QStringLiteral("Nome Fantasia"), 30),
        TMVListaColuna::Texto(QStringLiteral("Municipio_ID"), QStringLiteral("Município|IBGE"), 9),
        TMVListaColuna::Texto(QStringLiteral("UF"), QStringLiteral("UF"), 4),
        TMVListaColuna::Marcador(QStringLiteral("Inclusao_Manual"), QStringLiteral("Inclusão|Manual"), 8),
    };
    return consulta;
}

TCNES TCNESCadastro::Novo()
{
    TCNES cnes;
    cnes.SetUrgencia24H(QStringLiteral("N"));
    // PodeExcluir tests this mark later, so an entry started here can be deleted again.
    cnes.SetInclusao_Manual(QStringLiteral("S"));
    return cnes;
}

std::optional<TCNES> TCNESCadastro::Carregar(const QString &cnes)
{
    return TCNESDAL(FConnectionName).Find(cnes);
}

QStringList TCNESCadastro::Verificar(const TCNES &cnes, bool novo)
{
    // The checks do not stop at the first failure, so the user sees all the messages together.
    QStringList mensagens;
    // The code is looked up only for a new entry; when an existing one is edited, finding it is
    // expected.
    if (novo && TCNESDAL(FConnectionName).Exists(cnes.CNES()))
        mensagens << QStringLiteral("CNES já cadastrada");
    if (MVString::Empty(cnes.RazaoSocial()))
        mensagens << QStringLiteral("Não foi informado a Razão Social.");
    if (MVString::Empty(cnes.NomeFantasia()))
        mensagens << QStringLiteral("Não foi informado o nome fantasia.");
    // The field is a plain int, so 0 stands for a municipality not filled in.
    if (cnes.Municipio_ID() == 0)
        mensagens << QStringLiteral("Não foi informado o Município.");
    if (!cnes.DtInclusao().isValid())
        mensagens << QStringLiteral("Não foi informado a data de inclusão.");
    return mensagens;
}

void TCNESCadastro::Salvar(TCNES &cnes, bool novo)
{
    // The state held by the entry is overwritten with the one of its municipality, and "?" is
    // turned into an empty text. As cnes is not const, the caller's object keeps the new state
    // even when the statement below fails.
    const QString uf = TMunicipioDAL().GetMunicipio(cnes.Municipio_ID()).uf;
    cnes.SetUF(uf == QLatin1String("?") ? QString() : uf);
    const QSqlDatabase db = TMVFWDBConnection::GetInstance().GetConnection(FConnectionName);
    // Both statements use the same nine parameter names, so one set of bindings serves either. In
    // the update the code appears only in the where clause: an existing entry can change
    // everything but its CNES.
    TMVQuery query(novo ? QStringLiteral("insert into CNES (CNES, RazaoSocial, NomeFantasia, CNPJ, Municipio_ID, UF, "
                                         "DtInclusao, Urgencia24H, Inclusao_Manual) values (:pCNES, :pRazaoSocial, "
                                         ":pNomeFantasia, :pCNPJ, :pMunicipio_ID, :pUF, :pDtInclusao, :pUrgencia24H, "
                                         ":pInclusao_Manual)")
                        : QStringLiteral("update CNES set RazaoSocial = :pRazaoSocial, NomeFantasia = :pNomeFantasia, "
                                         "CNPJ = :pCNPJ, Municipio_ID = :pMunicipio_ID, UF = :pUF, DtInclusao = "
                                         ":pDtInclusao, Urgencia24H = :pUrgencia24H, Inclusao_Manual = "
                                         ":pInclusao_Manual where CNES = :pCNES"),
                   db);
    query.ParamByName(QStringLiteral("pCNES"), cnes.CNES());
    query.ParamByName(QStringLiteral("pRazaoSocial"), cnes.RazaoSocial());
    query.ParamByName(QStringLiteral("pNomeFantasia"), cnes.NomeFantasia());
    query.ParamByName(QStringLiteral("pCNPJ"), cnes.CNPJ());
    query.ParamByName(QStringLiteral("pMunicipio_ID"), cnes.Municipio_ID());
    query.ParamByName(QStringLiteral("pUF"), cnes.UF());
    query.ParamByName(QStringLiteral("pDtInclusao"), cnes.DtInclusao());
    query.ParamByName(QStringLiteral("pUrgencia24H"), cnes.Urgencia24H());
    query.ParamByName(QStringLiteral("pInclusao_Manual"), cnes.Inclusao_Manual());
    query.Execute();
}

bool TCNESCadastro::PodeExcluir(const TCNES &cnes)
{
    // Blanks around the stored mark are ignored. Anything other than a capital "S", an empty mark
    // included, refuses the deletion.
    return cnes.Inclusao_Manual().trimmed() == QLatin1String("S");
}

QString TCNESCadastro::MensagemNaoExcluir()
{
    return QStringLiteral("Esse registro não pode ser excluído, pois ele foi incluso automaticamente");
}

QString TCNESCadastro::PerguntaExclusao(const TCNES &cnes)
{
    // Only the CNPJ is formatted for reading; the code and the name appear as the entry holds
    // them.
    return QStringLiteral("Deseja excluir o cadastro da cnes: ") + NovaLinha + QStringLiteral("CNES: ") + cnes.CNES()
           + NovaLinha + QStringLiteral("Razão Social: ") + cnes.RazaoSocial() + NovaLinha
           + QStringLiteral("CNPJ/CPF: ") + MVString::FormatMask(cnes.CNPJ(), TFormatMask::fmCNPJ);
}

// Deletes by code alone without looking at Inclusao_Manual, so PodeExcluir must have been asked
// first. A code not in the table deletes nothing and raises nothing.
void TCNESCadastro::Excluir(const QString &cnes)
{
    TMVQuery query(QStringLiteral("delete from CNES where CNES = :pCNES"),
                   TMVFWDBConnection::GetInstance().GetConnection(FConnectionName));
    query.ParamByName(QStringLiteral("pCNES"), cnes);
    query.Execute();
}
