#include "TConsultasRegrasCarregadas.h"

#include "MVString.h"
#include "TMVQuery.h"
#include "movimento/TmovimentoDAL.h"

#include <algorithm>

void TConsultasRegrasCarregadas::CarregarMunicipios(const QSqlDatabase &db)
{
    FMunicipios.clear();
    TMVQuery query(QStringLiteral("select Municipio_ID from Municipio"), db);
    query.Open();
    for (const int municipio = query.ColumnIndex(QStringLiteral("Municipio_ID")); !query.Eof(); query.Next())
        FMunicipios.insert(query.Value(municipio).toInt());
}

void TConsultasRegrasCarregadas::CarregarMovimentos(const QSqlDatabase &db, int operadoraCompetenciaId)
{
    FMovimentos.clear();
    TMVQuery query(QStringLiteral("select Movimento_ID, CNPJCPF, CNES, Municipio_ID from Movimento "
                                  "where OperadoraCompetencia_ID = :pOperadoraCompetencia_ID "
                                  "and Municipio_ID is not null order by Movimento_ID"),
                   db);
    query.ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), operadoraCompetenciaId);
    Guardar(query);
    FCompetencia = operadoraCompetenciaId;
}

void TConsultasRegrasCarregadas::CarregarMovimentosRepetidos(const QSqlDatabase &db, int operadoraCompetenciaId)
{
    FMovimentos.clear();
    // The competence's identifications in order, so that the movements
    // sharing one come together and only those groups are kept. An empty
    // text and NULL sort alike, and trailing blanks do not count in the
    // engine's order either, as in the duplicate rule's comparison. A
    // grouping with the list of keys would build one text per
    // identification inside the engine, most of them thrown away.
    TMVQuery query(QStringLiteral("select coalesce(CNPJCPF, ''), coalesce(CNES, ''), Municipio_ID, Movimento_ID "
                                  "from Movimento where OperadoraCompetencia_ID = :pOperadoraCompetencia_ID "
                                  "and Municipio_ID is not null order by 1, 2, 3, 4"),
                   db);
    query.ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), operadoraCompetenciaId);
    query.Open();
    QString chave;
    QList<int> ids;
    const auto guardarGrupo = [&] {
        if (ids.size() > 1) {
            std::sort(ids.begin(), ids.end());
            FMovimentos.insert(chave, ids);
        }
        ids.clear();
    };
    for (; !query.Eof(); query.Next()) {
        QString linha = Chave(query.Value(0).toString(), query.Value(1).toString(), query.Value(2).toInt());
        if (linha != chave) {
            guardarGrupo();
            chave = std::move(linha);
        }
        ids.append(query.Value(3).toInt());
    }
    guardarGrupo();
    FCompetencia = operadoraCompetenciaId;
}

void TConsultasRegrasCarregadas::Guardar(TMVQuery &query)
{
    query.Open();
    // The statements' text fixes the column order: key, CNPJ/CPF, CNES,
    // municipality. The duplicate check reads an empty text and NULL alike.
    for (; !query.Eof(); query.Next())
        FMovimentos[Chave(query.Value(1).toString(), query.Value(2).toString(), query.Value(3).toInt())]
            .append(query.Value(0).toInt());
}

bool TConsultasRegrasCarregadas::MunicipioExiste(int Municipio_ID)
{
    return FMunicipios.contains(Municipio_ID);
}

int TConsultasRegrasCarregadas::GetIDDuplicado(int OperadoraCompetencia_ID, int Municipio_ID, int Movimento_ID,
                                               const QString &CNES, const QString &CNPJCPF)
{
    if (OperadoraCompetencia_ID != FCompetencia)
        return TmovimentoDAL().GetIDDuplicado(OperadoraCompetencia_ID, Municipio_ID, Movimento_ID, CNES, CNPJCPF);
    for (const int id : FMovimentos.value(Chave(CNPJCPF, CNES, Municipio_ID)))
        if (id != Movimento_ID)
            return id;
    return -1;
}

QString TConsultasRegrasCarregadas::Chave(const QString &a, const QString &b)
{
    return MVString::TrimTrailingSpaces(a) + QChar(0x1F) + MVString::TrimTrailingSpaces(b);
}

QString TConsultasRegrasCarregadas::Chave(const QString &cnpjcpf, const QString &cnes, int municipioId)
{
    return Chave(cnpjcpf, cnes) + QChar(0x1F) + QString::number(municipioId);
}
