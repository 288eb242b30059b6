/*
 * Stages providers in PrestadorTMP in batches and keeps indexes that find a staged provider's key
 * without a query. InsertCache queues and indexes a provider, and Gravar writes the queue whenever
 * it fills up. The caller has to call Gravar once more after the last provider, or a partly filled
 * batch never reaches the table. The lookups read only the indexes, while ListarOperadora reads
 * only the table.
 */
#include "TPrestadorTmpDAL.h"

#include "TImportaComando.h"
#include "TMVColumnMap.h"
#include "TMVQuery.h"

TPrestadorTmpDAL::~TPrestadorTmpDAL() = default;

bool TPrestadorTmpDAL::InsertCache(const TPrestadorTmpModel &Model)
{
    FCache.append(Model);
    // Indexed at once, not when written, so a lookup finds a provider that is still waiting in the
    // queue.
    Indexar(Model);
    if (FCache.size() < TamanhoCache)
        return false;
    // The return value tells the caller that this call wrote the batch; false means the provider
    // is only queued.
    Gravar();
    return true;
}

void TPrestadorTmpDAL::Gravar()
{
    if (FCache.isEmpty())
        return;
    // Prepared on the first batch that has rows and reused by the later ones.
    if (!FInsert)
        FInsert = std::make_unique<TImportaComando>(Connection(),
            QStringLiteral(
                "insert into PrestadorTMP (PrestadorTMPID, OperadoraID, CNES, MunicipioID, "
                "CNPJCPF, "
                "RazaoSocial, ClassificacaoID, RelacaoOperadoraID, TipoContratualizacaoID, "
                "RegistroANSIntermediaria, DTContratualizacao, DTInicioPrestServico, "
                "DispServicoID, "
                "UrgenciaEmergencia, DTUltimaAlteracao) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?)"));
    TImportaComando &insert = *FInsert;
    for (const TPrestadorTmpModel &m : std::as_const(FCache)) {
        insert.Bind(0, m.PrestadorTMPID());
        insert.Bind(1, m.OperadoraID());
        insert.Bind(2, m.CNES());
        insert.Bind(3, m.MunicipioID());
        insert.Bind(4, m.CNPJCPF());
        insert.Bind(5, m.RazaoSocial());
        insert.Bind(6, m.ClassificacaoID());
        insert.Bind(7, m.RelacaoOperadoraID());
        insert.Bind(8, m.TipoContratualizacaoID());
        insert.Bind(9, m.RegistroANSIntermediaria());
        insert.Bind(10, TImportaComando::DataOuNulo(m.DTContratualizacao()));
        insert.Bind(11, TImportaComando::DataOuNulo(m.DTInicioPrestServico()));
        insert.Bind(12, m.DispServicoID());
        insert.Bind(13, m.UrgenciaEmergencia());
        insert.Bind(14, TImportaComando::DataOuNulo(m.DTUltimaAlteracao()));
        insert.Executar();
    }
    // Emptied only after the whole batch is written; otherwise the next Gravar would insert the
    // same rows again.
    FCache.clear();
}

QString TPrestadorTmpDAL::Chave(const QString &a, const QString &b)
{
    // The separator keeps the parts distinct: "1" with "2A" and "12" with "A" would otherwise
    // share a key.
    return a + QChar(0x1F) + b;
}

void TPrestadorTmpDAL::Indexar(const TPrestadorTmpModel &Model)
{
    // The first provider staged with a key keeps it.
    const auto primeiro = [&Model](QHash<QString, int> &index, const QString &key) {
        // If providers 4 and 9 are staged with the same CNPJ/CPF, lookups keep returning 4.
        if (!index.contains(key))
            index.insert(key, Model.PrestadorTMPID());
    };
    // Providers without a CNPJ/CPF stay out of this index, so they are not taken for one another.
    if (!Model.CNPJCPF().isEmpty())
        primeiro(FPorCNPJCPF, Model.CNPJCPF());
    primeiro(FPorCNESRazaoSocial, Chave(Model.CNES(), Model.RazaoSocial()));
    if (!Model.CNES().isEmpty())
        primeiro(FPorCNES, Model.CNES());
}

int TPrestadorTmpDAL::GetIDPrestador(const QString &CNPJCPF) const
{
    // -1 means not found; staged keys must therefore not use that value.
    return FPorCNPJCPF.value(CNPJCPF, -1);
}

int TPrestadorTmpDAL::GetIDPrestador(const QString &CNES, const QString &RazaoSocial) const
{
    // Without a CNES there is no match, even when a RazaoSocial is given.
    if (CNES.isEmpty())
        return -1;
    // With the CNES alone, the first provider staged with it is returned; when RazaoSocial is
    // given, both must match exactly.
    if (RazaoSocial.isEmpty())
        return FPorCNES.value(CNES, -1);
    return FPorCNESRazaoSocial.value(Chave(CNES, RazaoSocial), -1);
}

void TPrestadorTmpDAL::ExcluirOperadora(const QString &OperadoraID)
{
    TMVQuery providers(
        QStringLiteral("Delete From PrestadorTMP where OperadoraID = :pOperadoraID"), Connection());
    providers.ParamByName(QStringLiteral("pOperadoraID"), OperadoraID);
    providers.Execute();
    // The links carry their own OperadoraID, so they are deleted by operator and do not depend on
    // the provider rows removed just before.
    TMVQuery links(
        QStringLiteral("Delete From PrestadorTMPVinculo where OperadoraID = :pOperadoraID"),
        Connection());
    links.ParamByName(QStringLiteral("pOperadoraID"), OperadoraID);
    links.Execute();
}

QList<TPrestadorTmpModel> TPrestadorTmpDAL::ListarOperadora(const QString &OperadoraID)
{
    // Sees only rows already written by Gravar. Ordering by the staging key returns them in
    // ascending key order, so repeated providers are processed in a fixed sequence.
    TMVQuery query(QStringLiteral("select * from PrestadorTMP where OperadoraID = :pOperadoraID "
                                  "order by PrestadorTMPID"),
        Connection());
    query.ParamByName(QStringLiteral("pOperadoraID"), OperadoraID);
    query.Open();
    return TMVColumnMap::ReadAll<TPrestadorTmpModel>(query);
}
