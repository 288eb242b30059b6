/*
 * Merges two ordered result sets into one stream of movements. The constructor opens the movement
 * statement and, on request, the link statement, and stores the column positions of both. Next()
 * then advances the movement cursor by one row, copies it, and lets the link cursor run until it
 * meets a link of a later movement. This works only while both statements filter on the same
 * competence and kind and sort by Movimento_ID.
 */
#include "TRPSMovimentoLeitor.h"

#include "MVString.h"
#include "TMVQuery.h"

#include <QSqlQuery>
#include <QSqlRecord>

// Column positions, looked up once per statement instead of once per value.
struct TRPSMovimentoLeitor::TColunas {
    // Positions in the movement statement, set by OpenMovimentos before a row is read.
    int Movimento_ID, Prestador_ID, Classificacao_ID, CNPJCPF, CNES, Municipio_ID, UF, RazaoSocial,
        RelacaoOperadora_ID, TipoContratualizacao_ID, RegistroANSIntermediaria, DtContratualizacao,
        DtInicioPrestServico, DispServico_ID, UrgenciaEmergencia, AlteraChaveAtual, CNPJCPFAtual,
        CNESAtual, Municipio_IDAtual;
    // Positions in the link statement. They stay at -1 when links are not requested; ReadVinculos
    // then returns before using them.
    int VinculoMovimento_ID = -1, TipoPlano_ID = -1, CodigoPlano = -1;
};

namespace
{

// The left joins keep a movement whose municipality is NULL or not registered; it arrives with a
// NULL UF, read as "". An inner join would drop it from the stream. The final order by is what the
// merge in ReadVinculos rests on.
const char MovimentosSQL[] = "select m.Movimento_ID, m.Prestador_ID, m.Classificacao_ID, m.CNPJCPF, m.CNES, "
                             "m.Municipio_ID, u.UF, m.RazaoSocial, "
                             "m.RelacaoOperadora_ID, m.TipoContratualizacao_ID, "
                             "m.RegistroANSIntermediaria, m.DtContratualizacao, "
                             "m.DtInicioPrestServico, m.DispServico_ID, m.UrgenciaEmergencia, "
                             "m.AlteraChaveAtual, m.CNPJCPFAtual, "
                             "m.CNESAtual, m.Municipio_IDAtual "
                             "from Movimento m "
                             "left join Municipio mu on mu.Municipio_ID = m.Municipio_ID "
                             "left join UF u on u.UF_ID = mu.UF_ID "
                             "where m.OperadoraCompetencia_ID = :pOperadoraCompetencia_ID and "
                             "m.TipoMovimento_ID = :pTipoMovimento_ID "
                             "order by m.Movimento_ID";

// Within a movement the links come by plan type, then in the order they were
// recorded, so the lists written are the same on every run.
const char VinculosSQL[] = "select mv.Movimento_ID, p.TipoPlano_ID, p.CodigoPlano "
                           "from MovimentoVinculo mv "
                           "join Movimento m on m.Movimento_ID = mv.Movimento_ID "
                           "left join Plano p on p.Plano_ID = mv.Plano_ID "
                           "where m.OperadoraCompetencia_ID = :pOperadoraCompetencia_ID and "
                           "m.TipoMovimento_ID = :pTipoMovimento_ID "
                           "order by mv.Movimento_ID, p.TipoPlano_ID, mv.MovimentoVinculo_ID";

// Looks a column up by its name in the result, without the table alias. QSqlRecord ignores case
// here, so the case in which the driver reports names does not matter. A name absent from the
// result gives -1.
int Column(const QSqlRecord &record, const char *name)
{
    return record.indexOf(QLatin1String(name));
}

} // namespace

// FColunas is allocated in the initialiser list because both open methods write positions into it.
// Without links FVinculos stays null, and that null is what ReadVinculos tests.
TRPSMovimentoLeitor::TRPSMovimentoLeitor(const QSqlDatabase &db, int operadoraCompetenciaId,
    const QString &tipoMovimento, bool withLinks)
    : FDb(db)
    , FColunas(std::make_unique<TColunas>())
{
    OpenMovimentos(operadoraCompetenciaId, tipoMovimento);
    if (withLinks)
        OpenVinculos(operadoraCompetenciaId, tipoMovimento);
}

// Defined here, where TMVQuery and TColunas are complete types; the unique_ptr members cannot
// delete them from the header, which only declares them.
TRPSMovimentoLeitor::~TRPSMovimentoLeitor() = default;

void TRPSMovimentoLeitor::OpenMovimentos(int operadoraCompetenciaId, const QString &tipoMovimento)
{
    FMovimentos = std::make_unique<TMVQuery>(QString::fromLatin1(MovimentosSQL), FDb);
    FMovimentos->ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), operadoraCompetenciaId);
    FMovimentos->ParamByName(QStringLiteral("pTipoMovimento_ID"), tipoMovimento);
    FMovimentos->Open();

    // The record describes the opened result, so the positions can be taken only after Open().
    // They hold for the whole life of the statement, even when it returns no rows.
    const QSqlRecord record = FMovimentos->Record();
    TColunas &c = *FColunas;
    c.Movimento_ID = Column(record, "Movimento_ID");
    c.Prestador_ID = Column(record, "Prestador_ID");
    c.Classificacao_ID = Column(record, "Classificacao_ID");
    c.CNPJCPF = Column(record, "CNPJCPF");
    c.CNES = Column(record, "CNES");
    c.Municipio_ID = Column(record, "Municipio_ID");
    c.UF = Column(record, "UF");
    c.RazaoSocial = Column(record, "RazaoSocial");
    c.RelacaoOperadora_ID = Column(record, "RelacaoOperadora_ID");
    c.TipoContratualizacao_ID = Column(record, "TipoContratualizacao_ID");
    c.RegistroANSIntermediaria = Column(record, "RegistroANSIntermediaria");
    c.DtContratualizacao = Column(record, "DtContratualizacao");
    c.DtInicioPrestServico = Column(record, "DtInicioPrestServico");
    c.DispServico_ID = Column(record, "DispServico_ID");
    c.UrgenciaEmergencia = Column(record, "UrgenciaEmergencia");
    c.AlteraChaveAtual = Column(record, "AlteraChaveAtual");
    c.CNPJCPFAtual = Column(record, "CNPJCPFAtual");
    c.CNESAtual = Column(record, "CNESAtual");
    c.Municipio_IDAtual = Column(record, "Municipio_IDAtual");
}

void TRPSMovimentoLeitor::OpenVinculos(int operadoraCompetenciaId, const QString &tipoMovimento)
{
    // Bound to the same competence and kind as the movement statement, so the links cover the same
    // set of movements.
    FVinculos = std::make_unique<TMVQuery>(QString::fromLatin1(VinculosSQL), FDb);
    FVinculos->ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), operadoraCompetenciaId);
    FVinculos->ParamByName(QStringLiteral("pTipoMovimento_ID"), tipoMovimento);
    FVinculos->Open();

    const QSqlRecord record = FVinculos->Record();
    // Both statements return a column called Movimento_ID; this one names the movement that owns
    // the link and is kept apart from the movement's own key.
    FColunas->VinculoMovimento_ID = Column(record, "Movimento_ID");
    FColunas->TipoPlano_ID = Column(record, "TipoPlano_ID");
    FColunas->CodigoPlano = Column(record, "CodigoPlano");
}

bool TRPSMovimentoLeitor::Next(TRPSMovimento &movimento)
{
    if (FPrimeiro)
        FPrimeiro = false; // Open() already stands on the first row
    else
        FMovimentos->Next();
    if (FMovimentos->Eof())
        return false;
    // The movement is read first because ReadVinculos compares the links with the Movimento_ID
    // just filled in.
    ReadMovimento(movimento);
    ReadVinculos(movimento);
    return true;
}

// Overwrites the row's columns in the caller's object, so one TRPSMovimento can be reused for the
// whole stream. The plan lists are left to ReadVinculos.
void TRPSMovimentoLeitor::ReadMovimento(TRPSMovimento &m) const
{
    const QSqlQuery &q = FMovimentos->Query();
    const TColunas &c = *FColunas;
    // A NULL text column becomes an empty string, so NULL and "" look the same from here on.
    const auto text = [&q](int column) { return q.value(column).toString(); };

    m.Movimento_ID = q.value(c.Movimento_ID).toInt();
    // toInt() turns NULL into 0, so the flag is what tells a missing provider from a stored 0. The
    // two municipality columns are read in the same way.
    m.Prestador_IDNulo = q.isNull(c.Prestador_ID);
    m.Prestador_ID = q.value(c.Prestador_ID).toInt();
    m.Classificacao_ID = text(c.Classificacao_ID);
    m.CNPJCPF = text(c.CNPJCPF);
    m.CNES = text(c.CNES);
    m.Municipio_IDNulo = q.isNull(c.Municipio_ID);
    m.Municipio_ID = q.value(c.Municipio_ID).toLongLong();
    m.UF = text(c.UF);
    m.RazaoSocial = text(c.RazaoSocial);
    m.RelacaoOperadora_ID = text(c.RelacaoOperadora_ID);
    m.TipoContratualizacao_ID = text(c.TipoContratualizacao_ID);
    m.RegistroANSIntermediaria = text(c.RegistroANSIntermediaria);
    // A NULL date gives an invalid QDate, which isValid() reports as false.
    m.DtContratualizacao = q.value(c.DtContratualizacao).toDate();
    m.DtInicioPrestServico = q.value(c.DtInicioPrestServico).toDate();
    m.DispServico_ID = text(c.DispServico_ID);
    m.UrgenciaEmergencia = text(c.UrgenciaEmergencia);
    m.AlteraChaveAtual = text(c.AlteraChaveAtual);
    m.CNPJCPFAtual = text(c.CNPJCPFAtual);
    m.CNESAtual = text(c.CNESAtual);
    m.Municipio_IDAtualNulo = q.isNull(c.Municipio_IDAtual);
    m.Municipio_IDAtual = q.value(c.Municipio_IDAtual).toLongLong();
}

// Collects the links of one movement from the shared link cursor and leaves that cursor where the
// next call has to resume. Movements must therefore be passed in ascending Movimento_ID, as Next()
// does; links already passed cannot be read again.
void TRPSMovimentoLeitor::ReadVinculos(TRPSMovimento &movimento)
{
    // Cleared before the early return, because a reused object still holds the codes of the
    // previous movement.
    movimento.PlanosRPS.clear();
    movimento.PlanosSCPA.clear();
    if (!FVinculos)
        return;

    // A reference to the query the cursor advances, so q shows the new row after each
    // FVinculos->Next().
    const QSqlQuery &q = FVinculos->Query();
    const TColunas &c = *FColunas;
    // Both cursors ascend by Movimento_ID: links of movements behind this one
    // (none, normally) are passed over, links of later ones wait their turn.
    for (; !FVinculos->Eof(); FVinculos->Next()) {
        // With movements 5, 7 and 8 and links owned by 5, 5 and 8, the call for 5 takes two links
        // and stops on the third. The call for 7 stops there at once with empty lists, and the
        // call for 8 takes it.
        const int owner = q.value(c.VinculoMovimento_ID).toInt();
        // Leaving through break skips the loop's Next(), so this link is still current when its
        // own movement is read.
        if (owner > movimento.Movimento_ID)
            break;
        if (owner < movimento.Movimento_ID)
            continue;
        // A link whose plan row is missing has no type and is left out, as
        // is any type other than the two the regulator knows.
        const QString tipo = MVString::Trim(q.value(c.TipoPlano_ID).toString());
        // The type matches in any case, but the code is appended just as read; a NULL code adds an
        // empty entry.
        if (tipo.compare(QLatin1String("RPS"), Qt::CaseInsensitive) == 0)
            movimento.PlanosRPS.append(q.value(c.CodigoPlano).toString());
        else if (tipo.compare(QLatin1String("SCPA"), Qt::CaseInsensitive) == 0)
            movimento.PlanosSCPA.append(q.value(c.CodigoPlano).toString());
    }
}
