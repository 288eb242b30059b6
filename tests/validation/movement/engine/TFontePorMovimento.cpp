/*
 * Answers the validation's questions with a lookup per call. The constructor reads the movements
 * of one competence into memory and ProximoMovimento hands them out one at a time; the other
 * lookups go back to the database each time, with nothing kept between calls. Movements, links and
 * plans come from the main database, the CNES register from the connection passed in. Each lookup
 * adds one to a shared counter, which tests compare with the set-based reading.
 */
#include "TFontePorMovimento.h"

#include "EMVException.h"
#include "TMVFWDBConnection.h"
#include "TMVQuery.h"
#include "competencia/TOperadoraCompetenciaDAL.h"
#include "lib/TLUMOLib.h"
#include "movimento/TMovimentoVinculoDAL.h"
#include "movimento/TmovimentoDAL.h"
#include "plano/TPlanoDAL.h"

// The whole list is loaded here so that the total is known before the first movement is handed
// out. The order, by type and then by id, is the order in which movements are validated. This read
// is not counted in FConsultas.
TFontePorMovimento::TFontePorMovimento(int OperadoraCompetencia_ID, const QSqlDatabase &cnes)
    : FOperadoraCompetencia_ID(OperadoraCompetencia_ID)
    , FCNES(cnes)
{
    TMVQuery query(
        QStringLiteral(
            "select * from Movimento where OperadoraCompetencia_ID = :pOperadoraCompetencia_ID "
            "order by TipoMovimento_ID, Movimento_ID"),
        TMVFWDBConnection::GetInstance().GetConnection());
    query.ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), OperadoraCompetencia_ID);
    query.Open();
    for (; !query.Eof(); query.Next())
        FMovimentos.append(TmovimentoDAL::FromQuery(query));
}

// At the end it returns false and leaves the argument as it was. The position is not reset, so an
// object serves one pass; Movimentos() still gives the full list afterwards.
bool TFontePorMovimento::ProximoMovimento(Tmovimento &movimento)
{
    if (FProximo >= FMovimentos.size())
        return false;
    movimento = FMovimentos.at(FProximo++);
    return true;
}

QString TFontePorMovimento::Competencia() const
{
    // Counted before the lookup, so a call that ends in an exception counts too. The counter is
    // mutable because these lookups are const.
    ++FConsultas;
    const auto competencia = TOperadoraCompetenciaDAL().Find(FOperadoraCompetencia_ID);
    if (!competencia)
        throw EMVException(QStringLiteral("A competência informada não existe"));
    return competencia->Competencia();
}

bool TFontePorMovimento::MarcouIsencaoOnus(const QString &TipoMovimento_ID) const
{
    ++FConsultas;
    return TLUMOLib::GetMarcouIsencaoOnus(TipoMovimento_ID, FOperadoraCompetencia_ID);
}

QList<int> TFontePorMovimento::Vinculos(int Movimento_ID) const
{
    ++FConsultas;
    return TMovimentoVinculoDAL().ListByMovimento(Movimento_ID);
}

TPlanoModel TFontePorMovimento::Plano(int Plano_ID) const
{
    ++FConsultas;
    TPlanoModel plano;
    // A linked plan that does not exist is an exception, whereas a CNES code missing from the
    // register is an ordinary answer, returned as nullopt by BuscarCNES.
    if (!TPlanoDAL().Find(plano, Plano_ID))
        throw EMVException(QStringLiteral("Plano não encontrado: ") + QString::number(Plano_ID));
    return plano;
}

std::optional<TValidaDadosCNESEntrada> TFontePorMovimento::BuscarCNES(const QString &CNES) const
{
    ++FConsultas;
    TMVQuery query(QStringLiteral("Select * From CNES where CNES = :pCNES"), FCNES);
    query.ParamByName(QStringLiteral("pCNES"), CNES);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    TValidaDadosCNESEntrada entrada;
    // The code is taken from the row found, not from the argument, so the caller sees it as the
    // register stores it.
    entrada.CNES = query.AsString(QStringLiteral("CNES"));
    entrada.CNPJ = query.AsString(QStringLiteral("CNPJ"));
    entrada.Municipio_ID = query.AsInteger(QStringLiteral("Municipio_ID"));
    entrada.CNPJMantenedora = query.AsString(QStringLiteral("CNPJ_MANTENEDORA"));
    return entrada;
}

// One company may have several establishments in a municipality, so this returns a list, empty
// when there is none. The fixed order keeps results comparable between readings. Rows with a null
// municipality do not match the equality.
QStringList TFontePorMovimento::CNESDoCNPJMunicipio(const QString &CNPJ, int Municipio_ID) const
{
    ++FConsultas;
    TMVQuery query(
        QStringLiteral(
            "Select CNES From CNES where CNPJ = :pCNPJ and Municipio_ID = :pMunicipio_ID "
            "order by CNES"),
        FCNES);
    query.ParamByName(QStringLiteral("pCNPJ"), CNPJ);
    query.ParamByName(QStringLiteral("pMunicipio_ID"), Municipio_ID);
    query.Open();
    QStringList codigos;
    for (; !query.Eof(); query.Next())
        codigos.append(query.AsString(QStringLiteral("CNES")));
    return codigos;
}
