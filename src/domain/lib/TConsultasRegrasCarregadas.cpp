#include "TConsultasRegrasCarregadas.h"

#include "MVString.h"
#include "TMVQuery.h"
#include "movimento/TmovimentoDAL.h"

void TConsultasRegrasCarregadas::CarregarMunicipios(const QSqlDatabase &db)
{
    FMunicipios.clear();
    TMVQuery query(QStringLiteral("select Municipio_ID from Municipio"), db);
    for (query.Open(); !query.Eof(); query.Next())
        FMunicipios.insert(query.AsInteger(QStringLiteral("Municipio_ID")));
}

void TConsultasRegrasCarregadas::CarregarMovimentos(const QSqlDatabase &db, int operadoraCompetenciaId)
{
    FMovimentos.clear();
    TMVQuery query(QStringLiteral("select Movimento_ID, CNPJCPF, CNES, Municipio_ID from Movimento "
                                  "where OperadoraCompetencia_ID = :pOperadoraCompetencia_ID "
                                  "and Municipio_ID is not null order by Movimento_ID"),
                   db);
    query.ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), operadoraCompetenciaId);
    // The duplicate check reads an empty text and NULL alike.
    for (query.Open(); !query.Eof(); query.Next())
        FMovimentos[Chave(query.AsString(QStringLiteral("CNPJCPF")), query.AsString(QStringLiteral("CNES")),
                          query.AsInteger(QStringLiteral("Municipio_ID")))]
            .append(query.AsInteger(QStringLiteral("Movimento_ID")));
    FCompetencia = operadoraCompetenciaId;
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
