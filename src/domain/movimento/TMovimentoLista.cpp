/*
 * Builds the query description that a movement list runs, and handles the deletion of a row. One
 * set of columns serves the four kinds: only the source of the name differs, under the common
 * alias RazaoSocial. The question and the deletion are separate steps, so the caller must get the
 * answer before calling Excluir.
 */
#include "TMovimentoLista.h"

#include "TMVFWDBConnection.h"
#include "TMVQuery.h"
#include "TmovimentoBLL.h"
#include "lib/TLUMOLib.h"

TMVListaConsulta TMovimentoLista::Movimentos(TTipoMovimento kind, int OperadoraCompetencia_ID)
{
    TMVListaConsulta consulta;
    // Decides where the name comes from: for mvInclusao it is m.RazaoSocial, for mvExclusao the
    // sub-select, which gives null when no provider matches.
    const bool comNome = kind == TTipoMovimento::mvInclusao || kind == TTipoMovimento::mvAlteracao;
    // The provider's name by a look-up per row (through the municipality's
    // index): the list reads its rows a page at a time, and a join would
    // match every provider of the file for each movement.
    const QString nome = comNome ? QStringLiteral("m.RazaoSocial")
                                 : QStringLiteral("(select first 1 p.RazaoSocial from Prestador p where "
                                                  "p.CNPJCPF = m.CNPJCPF and p.CNES = m.CNES and "
                                                  "p.Municipio_ID = m.Municipio_ID)");
    // "order by 5, 1" counts select columns: 5 is the name, 1 the key, which fixes the order among
    // equal names. A column added before the name shifts these numbers.
    consulta.Sql = QStringLiteral("select m.Movimento_ID, m.CNPJCPF, m.CNES, m.Municipio_ID, ") + nome
                   + QStringLiteral(" as RazaoSocial, m.NossoNumero from Movimento m "
                                    "where m.OperadoraCompetencia_ID = :pOperadoraCompetencia_ID "
                                    "and m.TipoMovimento_ID = :pTipoMovimento_ID order by 5, 1");
    consulta.Parametro(QStringLiteral("pOperadoraCompetencia_ID"), OperadoraCompetencia_ID);
    consulta.Parametro(QStringLiteral("pTipoMovimento_ID"), TmovimentoBLL::EnumParaTipoMovimento(kind));
    // Must name a column of the select, as the entries of Colunas do.
    consulta.CampoChave = QStringLiteral("MOVIMENTO_ID");
    // Captions of the movement's field list; widths in average characters,
    // which digits and capitals exceed.
    consulta.Colunas = {
        TMVListaColuna::Texto(QStringLiteral("MOVIMENTO_ID"), QStringLiteral("ID#"), 7),
        TMVListaColuna::CNPJCPF(QStringLiteral("CNPJCPF"), QStringLiteral("CNPJ/CPF"), 22),
        TMVListaColuna::Texto(QStringLiteral("CNES"), QStringLiteral("CNES"), 11),
        TMVListaColuna::Texto(QStringLiteral("MUNICIPIO_ID"), QStringLiteral("Município"), 13),
        TMVListaColuna::Texto(QStringLiteral("RAZAOSOCIAL"), QStringLiteral("Razão Social"), 50),
        TMVListaColuna::Texto(QStringLiteral("NOSSONUMERO"), QStringLiteral("Número GRU"), 17),
    };
    return consulta;
}

QString TMovimentoLista::ConfirmacaoExclusao(const QString &cnpjcpf, const QString &nome, const QString &cnes,
                                             const QString &municipio)
{
    // Only the CNPJ/CPF is formatted here; the other texts appear as the caller passes them.
    return QStringLiteral("Deseja excluir o Movimento ?\r\n\r\nCNPJ/CPF: ") + TLUMOLib::getCNPJCPFformatado(cnpjcpf)
           + QStringLiteral("\r\nNome: ") + nome + QStringLiteral("\r\nCNES: ") + cnes
           + QStringLiteral("\r\nMunicípio: ") + municipio;
}

void TMovimentoLista::Excluir(int Movimento_ID)
{
    // A key already deleted matches no row, and the row count is not examined.
    TMVQuery query(QStringLiteral("delete from Movimento where Movimento_ID = :pMovimento_ID"),
                   TMVFWDBConnection::GetInstance().GetConnection());
    query.ParamByName(QStringLiteral("pMovimento_ID"), Movimento_ID);
    query.Execute();
}
