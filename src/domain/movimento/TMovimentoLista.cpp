#include "TMovimentoLista.h"

#include "TMVFWDBConnection.h"
#include "TMVQuery.h"
#include "lib/TLUMOLib.h"

QString TMovimentoLista::Sql(TTipoMovimento kind)
{
    if (kind == TTipoMovimento::mvInclusao || kind == TTipoMovimento::mvAlteracao)
        return QStringLiteral("select m.Movimento_ID, m.CNPJCPF, m.CNES, m.Municipio_ID, m.RazaoSocial, "
                              "m.NossoNumero from Movimento m "
                              "where m.OperadoraCompetencia_ID = :pOperadoraCompetencia_ID "
                              "and m.TipoMovimento_ID = :pTipoMovimento_ID "
                              "order by m.RazaoSocial, m.Movimento_ID");
    // The same identification may be registered by more than one operator
    // of the file: one name per identification, so that no movement shows
    // twice.
    return QStringLiteral("select m.Movimento_ID, m.CNPJCPF, m.CNES, m.Municipio_ID, p.RazaoSocial, "
                          "m.NossoNumero from Movimento m "
                          "left join (select CNPJCPF, CNES, Municipio_ID, min(RazaoSocial) as RazaoSocial "
                          "from Prestador group by CNPJCPF, CNES, Municipio_ID) p "
                          "on p.CNPJCPF = m.CNPJCPF and p.CNES = m.CNES and p.Municipio_ID = m.Municipio_ID "
                          "where m.OperadoraCompetencia_ID = :pOperadoraCompetencia_ID "
                          "and m.TipoMovimento_ID = :pTipoMovimento_ID "
                          "order by p.RazaoSocial, m.Movimento_ID");
}

QList<TMovimentoLista::TColuna> TMovimentoLista::Colunas()
{
    // Captions of the movement's field list; the CNPJ/CPF shown formatted.
    return {
        {QStringLiteral("MOVIMENTO_ID"), QStringLiteral("ID#"), 10},
        {CampoCNPJCPFFormatado(), QStringLiteral("CNPJ/CPF"), 18},
        {QStringLiteral("CNES"), QStringLiteral("CNES"), 10},
        {QStringLiteral("MUNICIPIO_ID"), QStringLiteral("Município"), 13},
        {QStringLiteral("RAZAOSOCIAL"), QStringLiteral("Razão Social"), 60},
        {QStringLiteral("NOSSONUMERO"), QStringLiteral("Número GRU"), 17},
    };
}

QString TMovimentoLista::ConfirmacaoExclusao(const QString &cnpjcpf, const QString &nome, const QString &cnes,
                                             const QString &municipio)
{
    return QStringLiteral("Deseja excluir o Movimento ?\r\n\r\nCNPJ/CPF: ") + TLUMOLib::getCNPJCPFformatado(cnpjcpf)
           + QStringLiteral("\r\nNome: ") + nome + QStringLiteral("\r\nCNES: ") + cnes
           + QStringLiteral("\r\nMunicípio: ") + municipio;
}

void TMovimentoLista::Excluir(int Movimento_ID)
{
    TMVQuery query(QStringLiteral("delete from Movimento where Movimento_ID = :pMovimento_ID"),
                   TMVFWDBConnection::GetInstance().GetConnection());
    query.ParamByName(QStringLiteral("pMovimento_ID"), Movimento_ID);
    query.Execute();
}
