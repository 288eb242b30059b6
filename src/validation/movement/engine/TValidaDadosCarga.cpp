#include "TValidaDadosCarga.h"

#include "EMVException.h"
#include "MVString.h"
#include "TMVFWDBConnection.h"
#include "TMVQuery.h"
#include "competencia/TOperadoraCompetenciaDAL.h"
#include "movimento/TMovimentoVinculoDAL.h"
#include "movimento/TmovimentoDAL.h"

#include <QSet>
#include <algorithm>

TValidaDadosCarga::TValidaDadosCarga(
    int OperadoraCompetencia_ID, const QSqlDatabase &cnes, int tamanhoLote, int limiteCNPJEmLista)
    : FOperadoraCompetencia_ID(OperadoraCompetencia_ID)
    , FCNES(cnes)
    , FTamanhoLote(std::max(1, tamanhoLote))
    , FLimiteCNPJEmLista(limiteCNPJEmLista)
{
}

void TValidaDadosCarga::Carregar()
{
    FConsultasCNES = 0;
    CarregarCompetencia();
    CarregarMovimentos();
    FVinculos = TMovimentoVinculoDAL().ListByCompetencia(FOperadoraCompetencia_ID);
    CarregarPlanos();
    const QSqlDatabase trabalho = TMVFWDBConnection::GetInstance().GetConnection();
    FConsultasRegras.CarregarMunicipios(trabalho);
    FConsultasRegras.CarregarMovimentos(trabalho, FOperadoraCompetencia_ID);
    FCNESPorCodigo.clear();
    FCNESPorCNPJMunicipio.clear();
    if (CNESDisponivel()) {
        CarregarCNES();
        CarregarCNESPorCNPJ();
    }
}

void TValidaDadosCarga::CarregarCompetencia()
{
    const auto competencia = TOperadoraCompetenciaDAL().Find(FOperadoraCompetencia_ID);
    if (!competencia)
        throw EMVException(QStringLiteral("A competência informada não existe: ")
            + QString::number(FOperadoraCompetencia_ID));
    FCompetencia = competencia->Competencia();
    FIsencaoOnus.clear();
    FIsencaoOnus.insert(
        QStringLiteral("I"), MVString::ToBoolean(competencia->IsencaoOnusInclusao()));
    FIsencaoOnus.insert(
        QStringLiteral("A"), MVString::ToBoolean(competencia->IsencaoOnusAlteracao()));
    FIsencaoOnus.insert(
        QStringLiteral("V"), MVString::ToBoolean(competencia->IsencaoOnusVinculacao()));
}

void TValidaDadosCarga::CarregarMovimentos()
{
    // Read in key order; kinds grouped as the list shows them (A, E, I, V),
    // each kind in key order.
    FMovimentos = TmovimentoDAL().ListByCompetencia(FOperadoraCompetencia_ID);
    std::stable_sort(
        FMovimentos.begin(), FMovimentos.end(), [](const Tmovimento &a, const Tmovimento &b) {
            return a.TipoMovimento_ID() < b.TipoMovimento_ID();
        });
}

void TValidaDadosCarga::CarregarPlanos()
{
    TMVQuery query(
        QStringLiteral(
            "select * from Plano where Plano_ID in (select v.Plano_ID from MovimentoVinculo v "
            "inner join Movimento m on m.Movimento_ID = v.Movimento_ID "
            "where m.OperadoraCompetencia_ID = :pOperadoraCompetencia_ID)"),
        TMVFWDBConnection::GetInstance().GetConnection());
    query.ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), FOperadoraCompetencia_ID);
    query.Open();
    FPlanos.clear();
    for (; !query.Eof(); query.Next()) {
        TPlanoModel plano;
        plano.GetValuesFromDataset(query.Record());
        FPlanos.insert(plano.Plano_ID(), plano);
    }
}

bool TValidaDadosCarga::MarcouIsencaoOnus(const QString &TipoMovimento_ID) const
{
    return FIsencaoOnus.value(TipoMovimento_ID, false);
}

TPlanoModel TValidaDadosCarga::Plano(int Plano_ID) const
{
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
    const auto entrada = FCNESPorCodigo.constFind(ChaveTexto(CNES));
    if (entrada == FCNESPorCodigo.constEnd())
        return std::nullopt;
    return *entrada;
}

QStringList TValidaDadosCarga::CNESDoCNPJMunicipio(const QString &CNPJ, int Municipio_ID) const
{
    return FCNESPorCNPJMunicipio.value(qMakePair(ChaveTexto(CNPJ), Municipio_ID));
}

QString TValidaDadosCarga::ChaveTexto(const QString &value)
{
    qsizetype fim = value.size();
    while (fim > 0 && value.at(fim - 1) == QLatin1Char(' '))
        --fim;
    return value.left(fim);
}

void TValidaDadosCarga::CarregarCNES()
{
    QSet<QString> vistos;
    QStringList codigos;
    for (const Tmovimento &movimento : std::as_const(FMovimentos)) {
        const QString cnes = movimento.CNES();
        if (!MVString::Empty(cnes) && !vistos.contains(cnes)) {
            vistos.insert(cnes);
            codigos.append(cnes);
        }
    }
    ConsultarCNES("CNES", codigos, [this](const TValidaDadosCNESEntrada &entrada) {
        FCNESPorCodigo.insert(ChaveTexto(entrada.CNES), entrada);
    });
}

void TValidaDadosCarga::CarregarCNESPorCNPJ()
{
    // Only the CNPJs the cross-check will ask about: a 14-character CNPJ of
    // a movement with a municipality whose CNES entry carries a CNPJ.
    QSet<QString> vistos;
    QStringList cnpjs;
    for (const Tmovimento &movimento : std::as_const(FMovimentos)) {
        if (MVString::Empty(movimento.CNES()) || movimento.CNPJCPF().size() != 14
            || movimento.Municipio_ID() == 0)
            continue;
        const auto entrada = BuscarCNES(movimento.CNES());
        if (!entrada || MVString::Empty(entrada->CNPJ) || vistos.contains(movimento.CNPJCPF()))
            continue;
        vistos.insert(movimento.CNPJCPF());
        cnpjs.append(movimento.CNPJCPF());
    }
    const auto guardar = [this](const TValidaDadosCNESEntrada &entrada) {
        FCNESPorCNPJMunicipio[qMakePair(ChaveTexto(entrada.CNPJ), entrada.Municipio_ID)].append(
            entrada.CNES);
    };
    // The register has no index on CNPJ: every statement reads the whole
    // table, and an IN list is compared row by row. A short list is cheaper
    // than bringing the table over; past it, one read filtered in memory.
    if (cnpjs.size() <= FLimiteCNPJEmLista)
        ConsultarCNES("CNPJ", cnpjs, guardar);
    else
        VarrerCNESPorCNPJ(vistos, guardar);
    for (QStringList &codigos : FCNESPorCNPJMunicipio)
        codigos.sort();
}

template <class TGuardar>
void TValidaDadosCarga::VarrerCNESPorCNPJ(const QSet<QString> &cnpjs, TGuardar guardar)
{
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
    QSqlQuery &linhas = query.Query();
    for (; !query.Eof(); query.Next()) {
        const QString cnpj = linhas.value(1).toString();
        if (!chaves.contains(ChaveTexto(cnpj)))
            continue;
        TValidaDadosCNESEntrada entrada;
        entrada.CNES = linhas.value(0).toString();
        entrada.CNPJ = cnpj;
        entrada.Municipio_ID = linhas.value(2).toInt();
        guardar(entrada);
    }
}

template <class TGuardar>
void TValidaDadosCarga::ConsultarCNES(
    const char *coluna, const QStringList &valores, TGuardar guardar)
{
    for (qsizetype inicio = 0; inicio < valores.size(); inicio += FTamanhoLote) {
        const qsizetype quantos = std::min<qsizetype>(FTamanhoLote, valores.size() - inicio);
        // Only parameter names enter the text; the values are bound.
        QStringList parametros;
        for (qsizetype i = 0; i < quantos; ++i)
            parametros.append(QStringLiteral(":p%1").arg(i));
        TMVQuery query(QStringLiteral("select CNES, CNPJ, Municipio_ID from CNES where ")
                + QLatin1String(coluna) + QStringLiteral(" in (")
                + parametros.join(QStringLiteral(", ")) + QLatin1Char(')'),
            FCNES);
        for (qsizetype i = 0; i < quantos; ++i)
            query.ParamByName(QStringLiteral("p%1").arg(i), valores.at(inicio + i));
        query.Open();
        ++FConsultasCNES;
        for (; !query.Eof(); query.Next()) {
            TValidaDadosCNESEntrada entrada;
            entrada.CNES = query.AsString(QStringLiteral("CNES"));
            entrada.CNPJ = query.AsString(QStringLiteral("CNPJ"));
            entrada.Municipio_ID = query.AsInteger(QStringLiteral("Municipio_ID"));
            guardar(entrada);
        }
    }
}
