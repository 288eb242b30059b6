/*
 * Compares the provider network staged from a file with the register and turns the differences
 * into movements. Propor runs the import in read-only mode; the import calls Comparar back with
 * its connection, and Comparar fills FMovimentos. Gravar then inserts that list in one
 * transaction, and refuses to run unless the last Propor left FLido true. The column table Campos
 * drives both selects, the comparison and the movement columns, so one index means the same field
 * throughout.
 */
#include "TPropostaMovimentos.h"

#include "EMVException.h"
#include "MVData.h"
#include "MVFormat.h"
#include "TImportaPrestador.h"
#include "TMVApplication.h"
#include "TMVQuery.h"
#include "TMVTransacao.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// A provider's data columns: the staging table's name, the movement's (and
// register's) name, the label the user reads.
struct TCampo {
    const char *Rede;
    const char *Movimento;
    const char *Rotulo;
};
// The order matters: Comparar takes the company name from index 1. An entry added here joins the
// selects, the comparison and the inserted columns by itself.
const TCampo Campos[] = {
    {"CLASSIFICACAOID", "CLASSIFICACAO_ID", "Classificação"},
    {"RAZAOSOCIAL", "RAZAOSOCIAL", "Razão Social"},
    {"RELACAOOPERADORAID", "RELACAOOPERADORA_ID", "Relação com a Operadora"},
    {"TIPOCONTRATUALIZACAOID", "TIPOCONTRATUALIZACAO_ID", "Tipo de Contratualização"},
    {"REGISTROANSINTERMEDIARIA", "REGISTROANSINTERMEDIARIA", "Registro ANS Intermediária"},
    {"DTCONTRATUALIZACAO", "DTCONTRATUALIZACAO", "Data de Contratualização"},
    {"DTINICIOPRESTSERVICO", "DTINICIOPRESTSERVICO", "Início da Prestação de Serviço"},
    {"DISPSERVICOID", "DISPSERVICO_ID", "Disponibilidade do Serviço"},
    {"URGENCIAEMERGENCIA", "URGENCIAEMERGENCIA", "Urgência/Emergência"},
};
constexpr int QuantidadeCampos = static_cast<int>(std::size(Campos));

// The separator keeps neighbouring parts apart: without it "12" + "3" and "1" + "23" would give
// the same key.
QString Chave(const QString &cnpjcpf, const QString &cnes, int municipio)
{
    return cnpjcpf + QChar(0x1F) + cnes + QChar(0x1F) + QString::number(municipio);
}

} // namespace

// One provider from either side, staged or registered. Valores runs parallel to Campos; Visto is
// set only on register rows, once a staged provider matches them.
struct TPropostaMovimentos::TPrestadorRede {
    int Id = 0;
    QString CNPJCPF, CNES;
    int Municipio_ID = 0;
    QVariant Valores[QuantidadeCampos];
    QList<int> Planos;
    bool Visto = false;
};

TPropostaMovimentos::TPropostaMovimentos()
    : FOperadoraID(TMVApplication::GetInstance().GetVarText(QStringLiteral("Operadora_ID")))
{
}

int TPropostaMovimentos::Quantidade(const QString &tipo) const
{
    return static_cast<int>(std::count_if(FMovimentos.begin(), FMovimentos.end(),
                                          [&](const TMovimentoProposto &m) { return m.Tipo == tipo; }));
}

bool TPropostaMovimentos::Propor(const QString &arquivo, bool primeiraLinhaCabecalho)
{
    // Reset first, so that a run that ends early leaves no earlier proposal for Gravar to store.
    FMovimentos.clear();
    FLido = false;
    TImportaPrestador importa;
    if (FObserver)
        importa.AddObserver(FObserver);
    // Comparar must query through the connection it receives here, because the staged rows belong
    // to this import run.
    importa.SetSomenteLeitura([this](const QSqlDatabase &db) { Comparar(db); });
    const bool concluido = importa.Importar(arquivo, primeiraLinhaCabecalho);
    FErros = importa.GetErros();
    FLido = importa.Lido();
    // Without a complete reading, whatever Comparar may have collected is dropped.
    if (!FLido)
        FMovimentos.clear();
    return concluido;
}

void TPropostaMovimentos::Comparar(const QSqlDatabase &db)
{
    QString colunasRede, colunasCadastro;
    for (const TCampo &campo : Campos) {
        colunasRede += QStringLiteral(", ") + QLatin1String(campo.Rede);
        colunasCadastro += QStringLiteral(", ") + QLatin1String(campo.Movimento);
    }
    // Both selects start with id, CNPJ/CPF, CNES and municipality, so the data begins at column 4
    // and Valores[i] comes from column 4 + i. The texts are trimmed because they become part of
    // the matching key, where padding would prevent a match.
    auto ler = [&](const QString &sql, int primeiraColunaDados) {
        QList<TPrestadorRede> lista;
        TMVQuery query(sql, db);
        query.ParamByName(QStringLiteral("pOperadora_ID"), FOperadoraID);
        query.Open();
        for (; !query.Eof(); query.Next()) {
            TPrestadorRede p;
            p.Id = query.Value(0).toInt();
            p.CNPJCPF = query.Value(1).toString().trimmed();
            p.CNES = query.Value(2).toString().trimmed();
            p.Municipio_ID = query.Value(3).toInt();
            for (int i = 0; i < QuantidadeCampos; ++i)
                p.Valores[i] = query.Value(primeiraColunaDados + i);
            lista.append(p);
        }
        return lista;
    };
    QList<TPrestadorRede> rede = ler(QStringLiteral("select PRESTADORTMPID, CNPJCPF, CNES, MUNICIPIOID%1 from PRESTADORTMP "
                                                    "where OPERADORAID = :pOperadora_ID order by PRESTADORTMPID")
                                         .arg(colunasRede),
                                     4);
    QList<TPrestadorRede> cadastro = ler(QStringLiteral("select PRESTADOR_ID, CNPJCPF, CNES, MUNICIPIO_ID%1 from PRESTADOR "
                                                        "where OPERADORA_ID = :pOperadora_ID order by PRESTADOR_ID")
                                             .arg(colunasCadastro),
                                         4);
    // Attaches plan ids to the providers already read, finding each by its id. Links of an unknown
    // provider, plan 0 and repeated plans are skipped, so Planos holds distinct, non-zero ids.
    auto lerVinculos = [&](const QString &sql, QList<TPrestadorRede> &lista) {
        QHash<int, qsizetype> posicao;
        for (qsizetype i = 0; i < lista.size(); ++i)
            posicao.insert(lista[i].Id, i);
        TMVQuery query(sql, db);
        query.ParamByName(QStringLiteral("pOperadora_ID"), FOperadoraID);
        query.Open();
        for (; !query.Eof(); query.Next()) {
            const auto it = posicao.constFind(query.Value(0).toInt());
            const int plano = query.Value(1).toInt();
            if (it != posicao.constEnd() && plano != 0 && !lista[*it].Planos.contains(plano))
                lista[*it].Planos.append(plano);
        }
    };
    lerVinculos(QStringLiteral("select v.PRESTADORTMPID, v.PLANOID from PRESTADORTMPVINCULO v where v.OPERADORAID = "
                               ":pOperadora_ID order by v.PRESTADORTMPVINCULOID"),
                rede);
    lerVinculos(QStringLiteral("select v.PRESTADOR_ID, v.PLANO_ID from PRESTADORVINCULO v join PRESTADOR p on "
                               "p.PRESTADOR_ID = v.PRESTADOR_ID where p.OPERADORA_ID = :pOperadora_ID order by "
                               "v.PRESTADORVINCULO_ID"),
                cadastro);

    QHash<int, QString> planos;
    {
        TMVQuery query(QStringLiteral("select PLANO_ID, TIPOPLANO_ID, CODIGOPLANO from PLANO where OPERADORA_ID = "
                                      ":pOperadora_ID"),
                       db);
        query.ParamByName(QStringLiteral("pOperadora_ID"), FOperadoraID);
        query.Open();
        for (; !query.Eof(); query.Next())
            planos.insert(query.Value(0).toInt(),
                          query.Value(1).toString().trimmed() + QLatin1Char(' ') + query.Value(2).toString().trimmed());
    }
    // An id absent from the operator's plans still gives a line, with the plan text left empty.
    auto textoPlanos = [&](const QList<int> &ids) {
        QStringList textos;
        for (int id : ids)
            textos.append(QStringLiteral("Vincular ao plano %1").arg(planos.value(id)));
        return textos;
    };

    // Holds positions rather than copies, because the matching below has to mark the register row
    // itself.
    QHash<QString, qsizetype> indice;
    for (qsizetype i = 0; i < cadastro.size(); ++i)
        indice.insert(Chave(cadastro[i].CNPJCPF, cadastro[i].CNES, cadastro[i].Municipio_ID), i);

    QList<TMovimentoProposto> inclusoes, alteracoes, vinculacoes, exclusoes;
    QSet<QString> vistos;
    for (const TPrestadorRede &novo : std::as_const(rede)) {
        const QString chave = Chave(novo.CNPJCPF, novo.CNES, novo.Municipio_ID);
        if (vistos.contains(chave))
            continue; // the import keeps one provider per key
        vistos.insert(chave);
        TMovimentoProposto m;
        m.CNPJCPF = novo.CNPJCPF;
        m.CNES = novo.CNES;
        m.Municipio_ID = novo.Municipio_ID;
        m.RazaoSocial = MVFormat::FormatValue(novo.Valores[1]);
        const auto it = indice.constFind(chave);
        // An inclusion carries all the data columns, even empty ones, which Gravar stores as null.
        if (it == indice.constEnd()) {
            m.Tipo = QStringLiteral("I");
            for (int i = 0; i < QuantidadeCampos; ++i)
                m.Valores.append({QString::fromLatin1(Campos[i].Movimento), novo.Valores[i]});
            m.Planos = novo.Planos;
            m.Mudancas.append(QStringLiteral("Novo prestador"));
            m.Mudancas.append(textoPlanos(m.Planos));
            inclusoes.append(m);
            continue;
        }
        // A reference is needed: Visto set on a copy would be lost and the provider would be
        // proposed for exclusion as well.
        TPrestadorRede &atual = cadastro[*it];
        atual.Visto = true;
        m.Prestador_ID = atual.Id;
        // Alteration and linking each start from their own copy of m, so one provider can yield
        // both, either or neither.
        TMovimentoProposto alteracao = m;
        alteracao.Tipo = QStringLiteral("A");
        for (int i = 0; i < QuantidadeCampos; ++i) {
            // Values are compared as formatted text, so two that read alike count as unchanged
            // even if their variant types differ.
            if (MVFormat::FormatValue(novo.Valores[i]) == MVFormat::FormatValue(atual.Valores[i]))
                continue;
            alteracao.Valores.append({QString::fromLatin1(Campos[i].Movimento), novo.Valores[i]});
            alteracao.Mudancas.append(QStringLiteral("%1: \"%2\" → \"%3\"")
                                          .arg(QString::fromUtf8(Campos[i].Rotulo),
                                              MVFormat::FormatValue(atual.Valores[i]),
                                              MVFormat::FormatValue(novo.Valores[i])));
        }
        // A field the network left empty cannot be sent as a change: an
        // empty field of an alteration means "unchanged".
        alteracao.Valores.erase(
            std::remove_if(alteracao.Valores.begin(), alteracao.Valores.end(),
                [](const auto &v) { return MVFormat::FormatValue(v.second).isEmpty(); }),
            alteracao.Valores.end());
        // If the only difference was a field the file left empty, nothing remains here and no
        // alteration is proposed.
        if (!alteracao.Valores.isEmpty()) {
            if (alteracao.RazaoSocial.isEmpty())
                alteracao.RazaoSocial = MVFormat::FormatValue(atual.Valores[1]);
            alteracoes.append(alteracao);
        }
        TMovimentoProposto vinculacao = m;
        vinculacao.Tipo = QStringLiteral("V");
        // Only additions are collected: with plans 10, 12 and 15 in the file and 10 and 12 in the
        // register, the linking carries 15. A plan found only in the register yields no movement.
        for (int plano : novo.Planos)
            if (!atual.Planos.contains(plano))
                vinculacao.Planos.append(plano);
        if (!vinculacao.Planos.isEmpty()) {
            vinculacao.Mudancas = textoPlanos(vinculacao.Planos);
            vinculacoes.append(vinculacao);
        }
    }
    // Must follow the loop above, which sets Visto. With no staged provider at all, the whole
    // register of the operator becomes exclusions.
    for (const TPrestadorRede &antigo : std::as_const(cadastro)) {
        if (antigo.Visto)
            continue;
        TMovimentoProposto m;
        m.Tipo = QStringLiteral("E");
        m.Prestador_ID = antigo.Id;
        m.CNPJCPF = antigo.CNPJCPF;
        m.CNES = antigo.CNES;
        m.Municipio_ID = antigo.Municipio_ID;
        m.RazaoSocial = MVFormat::FormatValue(antigo.Valores[1]);
        m.Mudancas.append(QStringLiteral("Não está mais na rede"));
        exclusoes.append(m);
    }
    // Gravar numbers the movements in this order.
    FMovimentos = inclusoes + alteracoes + exclusoes + vinculacoes;
}

int TPropostaMovimentos::Gravar(int operadoraCompetenciaId, const QSqlDatabase &conexao) const
{
    if (!FLido)
        throw EMVException(QStringLiteral("Não há proposta de movimentos para gravar."));
    const QSqlDatabase db = MVData::Resolve(conexao);
    TMVTransacao transacao(db);
    // Asked for once and then counted up per movement: with 501 as the first id, three movements
    // get 501, 502 and 503.
    int movimentoId = MVData::GetNextId(QStringLiteral("MOVIMENTO"), QStringLiteral("MOVIMENTO_ID"), db);
    for (const TMovimentoProposto &m : FMovimentos) {
        QString colunas = QStringLiteral("MOVIMENTO_ID, OPERADORACOMPETENCIA_ID, TIPOMOVIMENTO_ID, PRESTADOR_ID, "
                                         "CNPJCPF, CNES, MUNICIPIO_ID, EFETIVADO, ISENCAOONUS, DTULTIMAALTERACAO");
        QString valores = QStringLiteral(":pId, :pCompetencia, :pTipo, :pPrestador, :pCNPJCPF, :pCNES, :pMunicipio, "
                                         "'N', 'N', current_date");
        // The key columns are what matched the two sides, so an alteration proposed here never
        // changes the key.
        if (m.Tipo == QLatin1String("A")) {
            colunas += QStringLiteral(", ALTERACHAVEATUAL");
            valores += QStringLiteral(", 'N'");
        }
        for (const auto &[coluna, valor] : m.Valores) {
            // Column names cannot be bound as parameters, so each is checked before it goes into
            // the SQL text.
            MVData::CheckIdentifier(coluna);
            colunas += QStringLiteral(", ") + coluna;
            valores += QStringLiteral(", :p") + coluna;
        }
        TMVQuery insert(QStringLiteral("insert into MOVIMENTO (%1) values (%2)").arg(colunas, valores), db);
        insert.ParamByName(QStringLiteral("pId"), movimentoId);
        insert.ParamByName(QStringLiteral("pCompetencia"), operadoraCompetenciaId);
        insert.ParamByName(QStringLiteral("pTipo"), m.Tipo);
        // An inclusion has provider id 0, which is stored as null.
        insert.ParamByName(QStringLiteral("pPrestador"), m.Prestador_ID ? QVariant(m.Prestador_ID) : QVariant());
        insert.ParamByName(QStringLiteral("pCNPJCPF"), m.CNPJCPF.isEmpty() ? QVariant() : QVariant(m.CNPJCPF));
        insert.ParamByName(QStringLiteral("pCNES"), m.CNES.isEmpty() ? QVariant() : QVariant(m.CNES));
        insert.ParamByName(QStringLiteral("pMunicipio"), m.Municipio_ID);
        // Second pass over the same pairs: the parameter names must match those built into the SQL
        // above.
        for (const auto &[coluna, valor] : m.Valores)
            insert.ParamByName(QStringLiteral("p") + coluna,
                MVFormat::FormatValue(valor).isEmpty() ? QVariant() : valor);
        insert.Execute();
        // The links come after their movement row, whose id they carry.
        for (int plano : m.Planos) {
            TMVQuery vinculo(QStringLiteral("insert into MOVIMENTOVINCULO (MOVIMENTO_ID, PLANO_ID) values (:pId, :pPlano)"),
                             db);
            vinculo.ParamByName(QStringLiteral("pId"), movimentoId);
            vinculo.ParamByName(QStringLiteral("pPlano"), plano);
            vinculo.Execute();
        }
        ++movimentoId;
    }
    // An exception before this point leaves the transaction unconfirmed.
    transacao.Confirmar();
    return static_cast<int>(FMovimentos.size());
}
