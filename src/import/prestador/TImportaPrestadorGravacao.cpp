/*
 * Writes staged providers into Prestador and their plan links into PrestadorVinculo, choosing
 * between update and insert from maps held in memory instead of querying for each row. Carregar
 * must run before Gravar: it fills the maps, takes the next key and prepares the three statements
 * that Gravar and Vincular dereference. Each insert also goes into the maps, so later rows of the
 * run see earlier ones without going back to the database.
 */
#include "TImportaPrestadorGravacao.h"

#include "MVData.h"
#include "MVString.h"
#include "TImportaComando.h"
#include "TMVQuery.h"
#include "TPrestadorTmpModel.h"

namespace
{

// An identifier written as text, never NULL: the movement screens and imports
// look providers up by equality, which a NULL never meets.
QVariant Identificador(const QString &value)
{
    return QVariant(value.isNull() ? QStringLiteral("") : value);
}

} // namespace

TImportaPrestadorGravacao::TImportaPrestadorGravacao(
    const QSqlDatabase &db, const QString &operadoraId)
    : FDb(db)
    , FOperadoraId(operadoraId)
{
}

// Defined here, where TImportaComando is a complete type; the header only forward-declares it, and
// unique_ptr cannot destroy an incomplete type.
TImportaPrestadorGravacao::~TImportaPrestadorGravacao() = default;

QString TImportaPrestadorGravacao::Chave(
    const QString &cnpjcpf, const QString &cnes, int municipioId)
{
    // The 0x1F separator keeps neighbouring fields apart: without it, "12" followed by "3" and "1"
    // followed by "23" would give the same key.
    return MVString::TrimTrailingSpaces(cnpjcpf) + QChar(0x1F) + MVString::TrimTrailingSpaces(cnes) + QChar(0x1F)
        + QString::number(municipioId);
}

qint64 TImportaPrestadorGravacao::ChaveVinculo(int prestadorId, int planoId)
{
    // Packs both ids into one number, provider in the high 32 bits and plan in the low 32:
    // provider 3 and plan 5 give 3 * 4294967296 + 5 = 12884901893. The cast to quint32 stops a
    // negative plan id from being sign-extended over the provider half.
    return (static_cast<qint64>(prestadorId) << 32) | static_cast<quint32>(planoId);
}

// Run this after any deletion of the operator's providers: one deleted later would still be in the
// map, and Gravar would send it an update that matches no row.
void TImportaPrestadorGravacao::Carregar()
{
    CarregarPrestadores();
    CarregarVinculos();
    // Read once; Gravar then counts up in memory, with no further query for a key.
    FProximoPrestadorId
        = MVData::GetNextId(QStringLiteral("Prestador"), QStringLiteral("Prestador_ID"), FDb);

    // Both statements take their values in the same order: positions 0 to 12 are the data columns,
    // 13 is Prestador_ID and 14 is Operadora_ID. That is what lets one BindDados serve both, so a
    // column added or moved here must change in the insert list and in BindDados too.
    const QString colunas = QStringLiteral(
        "Classificacao_ID = ?, CNPJCPF = ?, CNES = ?, RazaoSocial = ?, RelacaoOperadora_ID = ?, "
        "Municipio_ID = ?, "
        "TipoContratualizacao_ID = ?, RegistroANSIntermediaria = ?, DTContratualizacao = ?, "
        "DTInicioPrestServico = ?, DispServico_ID = ?, UrgenciaEmergencia = ?, DTUltimaAlteracao = "
        "?");
    FUpdate = std::make_unique<TImportaComando>(FDb,
        QStringLiteral("update Prestador set ") + colunas
            + QStringLiteral(" where Prestador_ID = ? and Operadora_ID = ?"));
    FInsert = std::make_unique<TImportaComando>(FDb,
        QStringLiteral(
            "insert into Prestador (Classificacao_ID, CNPJCPF, CNES, RazaoSocial, "
            "RelacaoOperadora_ID, "
            "Municipio_ID, TipoContratualizacao_ID, RegistroANSIntermediaria, DTContratualizacao, "
            "DTInicioPrestServico, DispServico_ID, UrgenciaEmergencia, DTUltimaAlteracao, "
            "Prestador_ID, Operadora_ID) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    FInsertVinculo = std::make_unique<TImportaComando>(
        FDb, QStringLiteral("Insert into PrestadorVinculo (Prestador_ID, Plano_ID) values (?, ?)"));
}

void TImportaPrestadorGravacao::CarregarPrestadores()
{
    FPrestadores.clear();
    TMVQuery query(QStringLiteral("select Prestador_ID, CNPJCPF, CNES, Municipio_ID from Prestador "
                                  "where Operadora_ID = :pOperadora_ID order by Prestador_ID"),
        FDb);
    query.ParamByName(QStringLiteral("pOperadora_ID"), FOperadoraId);
    query.Open();
    for (; !query.Eof(); query.Next()) {
        const QVariant municipio = query.FieldByName(QStringLiteral("Municipio_ID"));
        if (municipio.isNull())
            continue; // a NULL municipality equals nothing
        const QString key = Chave(query.AsString(QStringLiteral("CNPJCPF")),
            query.AsString(QStringLiteral("CNES")), municipio.toInt());
        if (!FPrestadores.contains(key)) // the lowest key, as the first row found
            FPrestadores.insert(key, query.AsInteger(QStringLiteral("Prestador_ID")));
    }
}

void TImportaPrestadorGravacao::CarregarVinculos()
{
    FVinculos.clear();
    // The operator filter is applied to Prestador, hence the join; it limits the set to links of
    // this operator's providers.
    TMVQuery query(QStringLiteral("select v.Prestador_ID, v.Plano_ID from PrestadorVinculo v "
                                  "inner join Prestador p on p.Prestador_ID = v.Prestador_ID "
                                  "where p.Operadora_ID = :pOperadora_ID"),
        FDb);
    query.ParamByName(QStringLiteral("pOperadora_ID"), FOperadoraId);
    query.Open();
    for (; !query.Eof(); query.Next())
        FVinculos.insert(ChaveVinculo(query.AsInteger(QStringLiteral("Prestador_ID")),
            query.AsInteger(QStringLiteral("Plano_ID"))));
}

// Fills positions 0 to 12 only. The caller still has to bind 13 and 14 before executing.
void TImportaPrestadorGravacao::BindDados(
    TImportaComando &comando, const TPrestadorTmpModel &staged)
{
    comando.Bind(0, TImportaComando::TextoOuNulo(staged.ClassificacaoID()));
    comando.Bind(1, Identificador(staged.CNPJCPF()));
    comando.Bind(2, Identificador(staged.CNES()));
    comando.Bind(3, staged.RazaoSocial());
    comando.Bind(4, TImportaComando::TextoOuNulo(staged.RelacaoOperadoraID()));
    comando.Bind(5, staged.MunicipioID());
    comando.Bind(6, TImportaComando::TextoOuNulo(staged.TipoContratualizacaoID()));
    comando.Bind(7, staged.RegistroANSIntermediaria());
    comando.Bind(8, TImportaComando::DataOuNulo(staged.DTContratualizacao()));
    comando.Bind(9, TImportaComando::DataOuNulo(staged.DTInicioPrestServico()));
    comando.Bind(10, TImportaComando::TextoOuNulo(staged.DispServicoID()));
    comando.Bind(11, staged.UrgenciaEmergencia());
    comando.Bind(12, TImportaComando::DataOuNulo(staged.DTUltimaAlteracao()));
}

int TImportaPrestadorGravacao::Gravar(const TPrestadorTmpModel &staged, const QList<int> &planos)
{
    const QString key = Chave(staged.CNPJCPF(), staged.CNES(), staged.MunicipioID());
    // 0 means the operator has no such provider, so this relies on no stored provider having the
    // key 0.
    int prestadorId = FPrestadores.value(key, 0);
    if (prestadorId) {
        BindDados(*FUpdate, staged);
        FUpdate->Bind(13, prestadorId);
        FUpdate->Bind(14, FOperadoraId);
        FUpdate->Executar();
        ++FAtualizados;
    } else {
        // With FProximoPrestadorId at 41, this provider gets 41 and the next new one 42.
        prestadorId = FProximoPrestadorId++;
        BindDados(*FInsert, staged);
        FInsert->Bind(13, prestadorId);
        FInsert->Bind(14, FOperadoraId);
        FInsert->Executar();
        // Makes a repeated provider take the update branch. If a new provider is staged twice, the
        // first call inserts it and the second updates that same row, leaving Inseridos at 1 and
        // Atualizados at 1.
        FPrestadores.insert(key, prestadorId);
        ++FInseridos;
    }
    Vincular(prestadorId, planos);
    return prestadorId;
}

void TImportaPrestadorGravacao::Vincular(int prestadorId, const QList<int> &planos)
{
    for (int planoId : planos) {
        const qint64 key = ChaveVinculo(prestadorId, planoId);
        // Covers links read from the database as well as those added in this run: for a provider
        // without links, planos holding 7 twice inserts one row and counts one.
        if (FVinculos.contains(key))
            continue;
        FInsertVinculo->Bind(0, prestadorId);
        FInsertVinculo->Bind(1, planoId);
        FInsertVinculo->Executar();
        FVinculos.insert(key);
        ++FVinculosInseridos;
    }
}
