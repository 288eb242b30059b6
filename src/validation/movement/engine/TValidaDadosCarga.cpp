/*
 * Feeds the validation from two databases: the working file, through Trabalho, and the CNES
 * register, through FCNES. Carregar reads the run-wide data, opens two cursors sorted alike and
 * fills the first chunk; ProximoMovimento then hands movements out one by one and has LerLote
 * replace the chunk when it is used up. The links and register entries of a chunk are dropped with
 * it, so Vinculos and BuscarCNES must be asked about a movement before the next chunk is read.
 * Register look-ups by list go through ConsultarCNES, which hands each row to a callback that
 * fills the maps.
 */
#include "TValidaDadosCarga.h"

#include "EMVException.h"
#include "MVString.h"
#include "TMVColumnMap.h"
#include "TMVFWDBConnection.h"
#include "TMVQuery.h"
#include "competencia/TOperadoraCompetenciaDAL.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace {

QSqlDatabase Trabalho()
{
    return TMVFWDBConnection::GetInstance().GetConnection();
}

// Kind, then key: the order in which movements are handed out. The kinds are
// the four capital letters of the code table, so the database's order of the
// text is the ordinal one.
bool Antes(const QString &tipoA, int idA, const QString &tipoB, int idB)
{
    // The key counts only within the same kind: ("A", 9) comes before ("I", 2), and ("A", 9)
    // before ("A", 12). Equal pairs give false, which LerVinculosDoLote relies on to keep the
    // links of the chunk's last movement.
    const int tipo = QString::compare(tipoA, tipoB, Qt::CaseSensitive);
    return tipo < 0 || (tipo == 0 && idA < idB);
}

} // namespace

// Nothing is read until Carregar. The chunk size is raised to at least 1 because ConsultarCNES
// advances by it: with 0 its loop would never end, and LerLote would take no movement.
TValidaDadosCarga::TValidaDadosCarga(
    int OperadoraCompetencia_ID, const QSqlDatabase &cnes, int tamanhoLote, int limiteCNPJEmLista)
    : FOperadoraCompetencia_ID(OperadoraCompetencia_ID)
    , FCNES(cnes)
    , FTamanhoLote(std::max(1, tamanhoLote))
    , FLimiteCNPJEmLista(limiteCNPJEmLista)
{
}

// Defined here because the header only forward-declares TMVQuery, TMVColumnMap and QSqlQuery, and
// the unique_ptr members need the complete types to destroy them.
TValidaDadosCarga::~TValidaDadosCarga() = default;

void TValidaDadosCarga::Carregar()
{
    // The order of the steps matters. The competence comes first, so that an unknown one throws
    // before anything else is read, and the register's index is checked before LerLote, which
    // behaves differently according to FCNPJIndexado.
    FConsultasCNES = 0;
    CarregarCompetencia();
    ContarMovimentos();
    CarregarPlanos();
    const QSqlDatabase trabalho = Trabalho();
    FConsultasRegras.CarregarMunicipios(trabalho);
    FConsultasRegras.CarregarMovimentosRepetidos(trabalho, FOperadoraCompetencia_ID);
    FCNESPorCNPJMunicipio.clear();
    FCNPJIndexado = CNESDisponivel() && RegistroTemIndiceCNPJ();
    if (CNESDisponivel() && !FCNPJIndexado)
        CarregarCNESPorCNPJ();
    // LerLote takes a missing movement cursor for the end of the data, so the cursors are opened
    // first. Its result can be ignored: with no movements it returns false here and again at the
    // first ProximoMovimento.
    AbrirCursores();
    LerLote();
}

void TValidaDadosCarga::CarregarCompetencia()
{
    const auto competencia = TOperadoraCompetenciaDAL().Find(FOperadoraCompetencia_ID);
    if (!competencia)
        throw EMVException(QStringLiteral("A competência informada não existe: ")
            + QString::number(FOperadoraCompetencia_ID));
    FCompetencia = competencia->Competencia();
    FIsencaoOnus.clear();
    // Kinds without an entry in this table get false from MarcouIsencaoOnus.
    FIsencaoOnus.insert(
        QStringLiteral("I"), MVString::ToBoolean(competencia->IsencaoOnusInclusao()));
    FIsencaoOnus.insert(
        QStringLiteral("A"), MVString::ToBoolean(competencia->IsencaoOnusAlteracao()));
    FIsencaoOnus.insert(
        QStringLiteral("V"), MVString::ToBoolean(competencia->IsencaoOnusVinculacao()));
}

void TValidaDadosCarga::ContarMovimentos()
{
    TMVQuery query(QStringLiteral("select count(*) from Movimento "
                                  "where OperadoraCompetencia_ID = :pOperadoraCompetencia_ID"),
        Trabalho());
    query.ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), FOperadoraCompetencia_ID);
    query.Open();
    // A count without grouping gives exactly one row, 0 included, so the value is read without
    // testing for the end.
    FTotalMovimentos = query.Value(0).toInt();
}

void TValidaDadosCarga::CarregarPlanos()
{
    // The IN subquery brings each plan once, however many links point to it. Plano answers from
    // this map alone and throws for a key that is not in it.
    TMVQuery query(
        QStringLiteral(
            "select * from Plano where Plano_ID in (select v.Plano_ID from MovimentoVinculo v "
            "inner join Movimento m on m.Movimento_ID = v.Movimento_ID "
            "where m.OperadoraCompetencia_ID = :pOperadoraCompetencia_ID)"),
        Trabalho());
    query.ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), FOperadoraCompetencia_ID);
    query.Open();
    FPlanos.clear();
    TMVColumnMap::ForEach<TPlanoModel>(
        query, [this](TPlanoModel &plano) { FPlanos.insert(plano.Plano_ID(), plano); });
}

void TValidaDadosCarga::AbrirCursores()
{
    // This order, the one of the links cursor and the one Antes applies must stay the same. If one
    // changes alone, LerVinculosDoLote stops too early or too late and links are missing from
    // their movement's chunk.
    FCursorMovimentos = std::make_unique<TMVQuery>(
        QStringLiteral("select * from Movimento where OperadoraCompetencia_ID = :pOperadoraCompetencia_ID "
                       "order by TipoMovimento_ID, Movimento_ID"),
        Trabalho());
    FCursorMovimentos->ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), FOperadoraCompetencia_ID);
    FCursorMovimentos->Open();
    FColunasMovimento = std::make_unique<TMVColumnMap>(Tmovimento::staticMetaObject, *FCursorMovimentos);

    // The links in the movements' order, each movement's in the order they
    // were recorded.
    FCursorVinculos = std::make_unique<TMVQuery>(
        QStringLiteral("select m.TipoMovimento_ID, v.Movimento_ID, v.Plano_ID from MovimentoVinculo v "
                       "inner join Movimento m on m.Movimento_ID = v.Movimento_ID "
                       "where m.OperadoraCompetencia_ID = :pOperadoraCompetencia_ID "
                       "order by m.TipoMovimento_ID, v.Movimento_ID, v.MovimentoVinculo_ID"),
        Trabalho());
    FCursorVinculos->ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), FOperadoraCompetencia_ID);
    FCursorVinculos->Open();
}

bool TValidaDadosCarga::ProximoMovimento(Tmovimento &movimento)
{
    // LerLote runs only when the chunk is used up: with chunks of 500, the 501st call reads the
    // second one. After the last movement further calls keep returning false.
    if (FProximoDoLote >= FLote.size() && !LerLote())
        return false;
    movimento = FLote.at(FProximoDoLote++);
    return true;
}

bool TValidaDadosCarga::LerLote()
{
    FLote.clear();
    FProximoDoLote = 0;
    FVinculos.clear();
    FCNESPorCodigo.clear();
    // With the index this map belongs to the chunk. Without it, Carregar filled it once for the
    // whole competence, and clearing it here would lose entries that are not read again.
    if (FCNPJIndexado)
        FCNESPorCNPJMunicipio.clear();
    if (!FCursorMovimentos)
        return false;
    // Next runs before the size is tested, so a full chunk leaves the cursor on the first movement
    // of the following one. With 1,200 movements and chunks of 500, the calls read 500, 500 and
    // 200, and a fourth finds none and closes the cursors.
    for (; !FCursorMovimentos->Eof() && FLote.size() < FTamanhoLote; FCursorMovimentos->Next()) {
        Tmovimento movimento;
        movimento.GetValuesFromQuery(*FColunasMovimento, *FCursorMovimentos);
        FLote.append(movimento);
    }
    if (FLote.isEmpty()) {
        // Both statements end, and with them their reading transactions.
        FCursorMovimentos.reset();
        FCursorVinculos.reset();
        return false;
    }
    // Needs the chunk already filled, as its last movement tells how far the links are to be read.
    LerVinculosDoLote();
    if (CNESDisponivel())
        CarregarCNESDoLote();
    if (FCNPJIndexado)
        CarregarCNESPorCNPJDoLote();
    return true;
}

void TValidaDadosCarga::LerVinculosDoLote()
{
    const Tmovimento &ultimo = FLote.constLast();
    TMVQuery &vinculos = *FCursorVinculos;
    // Links of a movement the movement cursor did not hand out (one recorded
    // by another process between the two reads) are kept but never asked
    // for; links of a later chunk wait.
    for (; !vinculos.Eof(); vinculos.Next()) {
        const QString tipo = vinculos.Value(0).toString();
        const int movimentoId = vinculos.Value(1).toInt();
        // Leaving without Next keeps this link as the current row for the following chunk. If the
        // chunk ends at ("I", 40), the links of ("I", 40) are taken, while one of ("I", 41) or
        // ("V", 7) stops the loop.
        if (Antes(ultimo.TipoMovimento_ID(), ultimo.Movimento_ID(), tipo, movimentoId))
            break;
        FVinculos[movimentoId].append(vinculos.Value(2).toInt());
    }
}

bool TValidaDadosCarga::MarcouIsencaoOnus(const QString &TipoMovimento_ID) const
{
    return FIsencaoOnus.value(TipoMovimento_ID, false);
}

TPlanoModel TValidaDadosCarga::Plano(int Plano_ID) const
{
    // The plan is returned by value, so a caller's changes do not reach the map.
    const auto plano = FPlanos.constFind(Plano_ID);
    if (plano == FPlanos.constEnd())
        throw EMVException(QStringLiteral("Plano não encontrado: ") + QString::number(Plano_ID));
    return *plano;
}

bool TValidaDadosCarga::CNESDisponivel() const
{
    return FCNES.isValid() && FCNES.isOpen();
}

std::optional<TValidaDadosCNESEntrada> TValidaDadosCarga::BuscarCNES(const QString &CNES) const
{
    // Looks only among the entries loaded for the current chunk; a code that none of its movements
    // carries gives nullopt even if the register has it. The key is trimmed as it was when stored,
    // so "1234567 " finds "1234567".
    const auto entrada = FCNESPorCodigo.constFind(ChaveTexto(CNES));
    if (entrada == FCNESPorCodigo.constEnd())
        return std::nullopt;
    return *entrada;
}

QStringList TValidaDadosCarga::CNESDoCNPJMunicipio(const QString &CNPJ, int Municipio_ID) const
{
    // The codes come sorted as text, and a pair with no entry gives an empty list.
    return FCNESPorCNPJMunicipio.value(qMakePair(ChaveTexto(CNPJ), Municipio_ID));
}

QString TValidaDadosCarga::ChaveTexto(const QString &value)
{
    return MVString::TrimTrailingSpaces(value);
}

QStringList TValidaDadosCarga::DistintosDoLote(const std::function<QString(const Tmovimento &)> &valor) const
{
    // The set finds the repeats and the list keeps the order. An empty text is how valor leaves a
    // movement out. Each movement gives at most one value, so a chunk's values fit a single
    // statement of FTamanhoLote markers.
    QSet<QString> vistos;
    QStringList distintos;
    for (const Tmovimento &movimento : std::as_const(FLote)) {
        const QString texto = valor(movimento);
        if (!texto.isEmpty() && !vistos.contains(texto)) {
            vistos.insert(texto);
            distintos.append(texto);
        }
    }
    return distintos;
}

void TValidaDadosCarga::CarregarCNESDoLote()
{
    const QStringList codigos = DistintosDoLote(
        [](const Tmovimento &movimento) { return MVString::Empty(movimento.CNES()) ? QString() : movimento.CNES(); });
    ConsultarCNES("CNES", codigos, [this](const TValidaDadosCNESEntrada &entrada) {
        // Inserting replaces, so if several rows share a code the last one read stays.
        FCNESPorCodigo.insert(ChaveTexto(entrada.CNES), entrada);
    });
}

bool TValidaDadosCarga::RegistroTemIndiceCNPJ()
{
    // Asks Firebird's system tables for an active index whose first column is CNPJ. Position 0 is
    // required because an index that has CNPJ further on does not serve a search by CNPJ alone; a
    // null inactive flag counts as active.
    TMVQuery query(QStringLiteral("select count(*) from RDB$INDICES i "
                                  "inner join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = i.RDB$INDEX_NAME "
                                  "where i.RDB$RELATION_NAME = 'CNES' and s.RDB$FIELD_NAME = 'CNPJ' "
                                  "and s.RDB$FIELD_POSITION = 0 and coalesce(i.RDB$INDEX_INACTIVE, 0) = 0"),
        FCNES);
    query.Open();
    return query.Value(0).toInt() > 0;
}

bool TValidaDadosCarga::EntraNoCruzamentoCNPJ(const Tmovimento &movimento)
{
    // A CPF has 11 digits and so drops out by length. These conditions mirror the SQL of
    // CNPJsParaCruzamento; change both together, or the answers will depend on whether the
    // register has the index.
    return movimento.CNPJCPF().size() == 14 && !MVString::Empty(movimento.CNES())
           && movimento.Municipio_ID() != 0;
}

void TValidaDadosCarga::CarregarCNESPorCNPJDoLote()
{
    const QStringList cnpjs = DistintosDoLote([](const Tmovimento &movimento) {
        return EntraNoCruzamentoCNPJ(movimento) ? movimento.CNPJCPF() : QString();
    });
    ConsultarCNES("CNPJ", cnpjs, [this](const TValidaDadosCNESEntrada &entrada) { GuardarPorCNPJ(entrada); });
    // The statement has no ORDER BY, so sorting once all rows are in makes the lists independent
    // of the order in which the database returns them.
    for (QStringList &codigos : FCNESPorCNPJMunicipio)
        codigos.sort();
}

void TValidaDadosCarga::GuardarPorCNPJ(const TValidaDadosCNESEntrada &entrada)
{
    // A null municipality reads as 0. The IN statement does not filter such rows out, and
    // movements without a municipality take no part in the cross-check.
    if (entrada.Municipio_ID == 0)
        return;
    FCNESPorCNPJMunicipio[qMakePair(ChaveTexto(entrada.CNPJ), entrada.Municipio_ID)].append(entrada.CNES);
}

QStringList TValidaDadosCarga::CNPJsParaCruzamento()
{
    // The CNPJs the cross-check may ask about: 14 characters, of a movement
    // with a CNES and a municipality. Read apart from the movements so that
    // they need not be held.
    TMVQuery query(QStringLiteral("select distinct CNPJCPF from Movimento "
                                  "where OperadoraCompetencia_ID = :pOperadoraCompetencia_ID "
                                  "and char_length(CNPJCPF) = 14 and trim(coalesce(CNES, '')) <> '' "
                                  "and coalesce(Municipio_ID, 0) <> 0"),
        Trabalho());
    query.ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), FOperadoraCompetencia_ID);
    query.Open();
    QStringList cnpjs;
    for (; !query.Eof(); query.Next())
        cnpjs.append(query.Value(0).toString());
    return cnpjs;
}

void TValidaDadosCarga::CarregarCNESPorCNPJ()
{
    // With the default limit, 32 CNPJs go into the IN list and 33 lead to the single read of the
    // table. Both ways end in GuardarPorCNPJ, so the map is built by the same rules.
    const QStringList cnpjs = CNPJsParaCruzamento();
    const auto guardar = [this](const TValidaDadosCNESEntrada &entrada) { GuardarPorCNPJ(entrada); };
    // The register has no index on CNPJ: every statement reads the whole
    // table, and an IN list is compared row by row. A short list is cheaper
    // than bringing the table over; past it, one read filtered in memory.
    if (cnpjs.size() <= FLimiteCNPJEmLista)
        ConsultarCNES("CNPJ", cnpjs, guardar);
    else
        VarrerCNESPorCNPJ(QSet<QString>(cnpjs.cbegin(), cnpjs.cend()), guardar);
    for (QStringList &codigos : FCNESPorCNPJMunicipio)
        codigos.sort();
}

template <class TGuardar>
void TValidaDadosCarga::VarrerCNESPorCNPJ(const QSet<QString> &cnpjs, TGuardar guardar)
{
    // Comparing in memory lacks the database's indifference to trailing blanks, so both the wanted
    // CNPJs and those of the rows pass through ChaveTexto.
    QSet<QString> chaves;
    for (const QString &cnpj : cnpjs)
        chaves.insert(ChaveTexto(cnpj));
    TMVQuery query(
        QStringLiteral("select CNES, CNPJ, Municipio_ID from CNES where CNPJ is not null and "
                       "Municipio_ID is not null"),
        FCNES);
    query.Open();
    ++FConsultasCNES;
    // Read by column position: the table is large.
    for (; !query.Eof(); query.Next()) {
        const QString cnpj = query.Value(1).toString();
        if (!chaves.contains(ChaveTexto(cnpj)))
            continue;
        // CNPJMantenedora is not selected here and stays empty; GuardarPorCNPJ does not use it.
        TValidaDadosCNESEntrada entrada;
        entrada.CNES = query.Value(0).toString();
        entrada.CNPJ = cnpj;
        entrada.Municipio_ID = query.Value(2).toInt();
        guardar(entrada);
    }
}

template <class TGuardar>
void TValidaDadosCarga::ConsultarCNES(
    const char *coluna, const QStringList &valores, TGuardar guardar)
{
    // One statement per column, prepared once for a whole chunk of values
    // and run again for every chunk: preparing and dropping a statement of
    // hundreds of parameters costs the engine more than the look-ups. A
    // short chunk repeats its first value (an IN list ignores repeats).
    QSqlQuery &query = ConsultaCNES(coluna);
    // For 1,100 values and a chunk size of 500, inicio takes 0, 500 and 1000. The last round has
    // 100 values: markers 0 to 99 get values 1000 to 1099, and markers 100 to 499 repeat value
    // 1000. An empty list executes nothing.
    for (qsizetype inicio = 0; inicio < valores.size(); inicio += FTamanhoLote) {
        const qsizetype quantos = std::min<qsizetype>(FTamanhoLote, valores.size() - inicio);
        for (qsizetype i = 0; i < FTamanhoLote; ++i)
            query.bindValue(int(i), valores.at(inicio + (i < quantos ? i : 0)));
        if (!query.exec())
            throw EMVDatabaseError(query.lastError().text());
        ++FConsultasCNES;
        // The statement's text fixes the column order.
        while (query.next()) {
            TValidaDadosCNESEntrada entrada;
            entrada.CNES = query.value(0).toString();
            entrada.CNPJ = query.value(1).toString();
            entrada.Municipio_ID = query.value(2).toInt();
            entrada.CNPJMantenedora = query.value(3).toString();
            guardar(entrada);
        }
        // Releases the result set but keeps the statement prepared, ready for the next values.
        query.finish();
    }
}

QSqlQuery &TValidaDadosCarga::ConsultaCNES(const char *coluna)
{
    // One statement is kept per column. Its number of markers is FTamanhoLote, which stays fixed
    // for the object's life, so the text never needs rebuilding. The column name goes into the
    // text itself and must be a constant of the code, as "CNES" and "CNPJ" are in the callers.
    std::unique_ptr<QSqlQuery> &consulta = FConsultasCNESPreparadas[QByteArray(coluna)];
    if (!consulta) {
        // Only parameter markers enter the text; the values are bound.
        QStringList marcadores;
        for (int i = 0; i < FTamanhoLote; ++i)
            marcadores.append(QStringLiteral("?"));
        consulta = std::make_unique<QSqlQuery>(FCNES);
        // ConsultarCNES reads the rows once, from first to last, so the driver need not keep
        // earlier ones for going back.
        consulta->setForwardOnly(true);
        if (!consulta->prepare(QStringLiteral("select CNES, CNPJ, Municipio_ID, CNPJ_MANTENEDORA from CNES where ")
                               + QLatin1String(coluna) + QStringLiteral(" in (")
                               + marcadores.join(QStringLiteral(", ")) + QLatin1Char(')')))
            throw EMVDatabaseError(consulta->lastError().text());
    }
    return *consulta;
}
