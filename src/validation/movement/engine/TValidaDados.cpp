/*
 * Runs the validation of one competence from start to end and gathers the problems as rows.
 * Validar resets the state, picks the data source (the caller's, or a loader built for the run)
 * and hands it to Executar, which takes movements one by one through the field rules, the register
 * cross-check and the rules of their kind. Every check reports through AddGeneric, which counts
 * the row and sends it to the destination or the list. Exceptions raised by the source or the
 * rules stop the loop and end up as a message in Validar.
 */
#include "TValidaDados.h"

#include "EMVException.h"
#include "MVDate.h"
#include "MVEnvironment.h"
#include "MVFormat.h"
#include "MVString.h"
#include "TTap.h"
#include "TValidaDadosCarga.h"
#include "TMVExplicacaoFalha.h"
#include "lib/TLUMOLib.h"
#include "movimento/TmovimentoBLL.h"
#include "plano/TPlanoModel.h"

#include <memory>
#include <stdexcept>

namespace
{

// Eleven characters take the CPF mask; any other non-empty length takes the CNPJ mask.
QString CNPJCPFFormatado(const QString &cnpjcpf)
{
    if (cnpjcpf.isEmpty())
        return QString();
    return MVString::FormatMask(
        cnpjcpf, cnpjcpf.size() == 11 ? TFormatMask::fmCPF : TFormatMask::fmCNPJ);
}

const QString TituloDivergencia = QStringLiteral("Divergência com cadastro CNES DATASUS");

} // namespace

TValidaDados::TValidaDados(int OperadoraCompetencia_ID, const QSqlDatabase &cnes)
    : FOperadoraCompetencia_ID(OperadoraCompetencia_ID)
    , FConnCNES(cnes)
{
}

TValidaDados::TValidaDados(IValidaDadosFonte &fonte)
    : FOperadoraCompetencia_ID(fonte.OperadoraCompetencia_ID())
    , FFonte(&fonte)
{
}

TValidaDados::~TValidaDados() = default;

QString TValidaDados::MensagemErroInesperado(const std::exception &erro)
{
    // What went wrong in words the user can act on, the technical text below.
    const auto *proprio = dynamic_cast<const EMVException *>(&erro);
    // EMVException hands over its text as a QString; for other exceptions what() is decoded as
    // UTF-8.
    return QStringLiteral("Ocorreu um erro inesperado durante o processo de Validação.")
        + MVEnvironment::NewLine(2)
        + TMVExplicacaoFalha::Mensagem(proprio ? proprio->message() : QString::fromUtf8(erro.what()));
}

void TValidaDados::ClearDataset()
{
    FDataset.clear();
    FErrors = 0;
    FAlerts = 0;
}

void TValidaDados::AddGeneric(
    int Tipo, const QString &Erro, const Tmovimento &Movimento, const QString &Descricao)
{
    TValidaDadosLinha linha;
    linha.TipoAlerta = Tipo;
    linha.TipoMovimento = TLUMOLib::GetDescricaoMovimento(Movimento.TipoMovimento_ID());
    linha.Erro = Erro;
    linha.CNES = Movimento.CNES();
    linha.CNPJCPF = CNPJCPFFormatado(Movimento.CNPJCPF());
    linha.Municipio_ID = Movimento.Municipio_ID();
    linha.Descricao = Descricao;
    linha.MovimentoOrigem_ID = Movimento.Movimento_ID();
    // Any type other than taErro counts as a warning.
    if (Tipo == TValidaDadosLinha::taErro)
        ++FErrors;
    else
        ++FAlerts;
    // With a destination set, FDataset stays empty and only the counters tell how many rows there
    // were.
    if (FDestino)
        FDestino(linha);
    else
        FDataset.append(linha);
}

void TValidaDados::Validar()
{
    // Everything a previous run left is cleared first, so the same object can validate again.
    ClearDataset();
    FCancelar = false;
    FOcorreuErro = false;
    FMensagemErro.clear();
    FTotalMovimentos = 0;
    FCNESVerificado = false;
    FCompetencia.clear();
    FSubjectInfo.Max = 0;
    FSubjectInfo.Position = 0;
    try {
        if (FFonte) {
            Executar(*FFonte);
        } else {
            // The loader lives only in this block, so the source and its look-ups must not be used
            // after Executar returns.
            TValidaDadosCarga carga(FOperadoraCompetencia_ID, FConnCNES);
            carga.Carregar();
            Executar(carga);
        }
    } catch (const std::exception &e) {
        FOcorreuErro = true;
        FMensagemErro = MensagemErroInesperado(e);
    } catch (...) {
        // Something thrown that is not a std::exception carries no text, so a placeholder goes
        // through the same message builder.
        FOcorreuErro = true;
        FMensagemErro = MensagemErroInesperado(std::runtime_error("?"));
    }
    // FCancelar is set only by Executar's early return, so a run ended by an exception keeps its
    // rows.
    if (FCancelar)
        ClearDataset();
}

void TValidaDados::Executar(IValidaDadosFonte &fonte)
{
    FCompetencia = fonte.Competencia();
    const QDate primeiroDia
        = QDate::fromString(FCompetencia + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    if (!primeiroDia.isValid())
        throw EMVException(QStringLiteral("Competência inválida: ") + FCompetencia);
    // "202402" gives 2024-02-01, whose month has 29 days, so the limit is 2024-02-29.
    FUltimoDiaCompetencia
        = QDate(primeiroDia.year(), primeiroDia.month(), primeiroDia.daysInMonth());
    FCNESVerificado = fonte.CNESDisponivel();

    FTotalMovimentos = fonte.TotalMovimentos();
    FSubjectInfo.Max = FTotalMovimentos;
    FSubjectInfo.VarText = QStringLiteral("Validando dados do RPS");

    TmovimentoBLL regras(fonte.OperadoraCompetencia_ID());
    regras.SetConsultas(fonte.ConsultasRegras());
    TTap tap;
    Tmovimento movimento;
    int posicao = 0;
    for (bool tem = fonte.ProximoMovimento(movimento); tem; tem = fonte.ProximoMovimento(movimento)) {
        // Observers are told before the movement is validated, so a cancellation made during the
        // notice skips that movement. With three movements they see 0, 1 and 2, and the final call
        // below reports 3.
        Notificar(posicao++);
        if (Canceled()) {
            FCancelar = true;
            return;
        }
        ValidarMovimento(movimento, fonte, regras, tap);
    }
    Notificar(posicao);
}

void TValidaDados::Notificar(int posicao)
{
    FSubjectInfo.Position = posicao;
    NotifyObservers();
}

void TValidaDados::ValidarMovimento(
    const Tmovimento &movimento, const IValidaDadosFonte &fonte, TmovimentoBLL &regras, TTap &tap)
{
    RegrasCampos(movimento, regras);
    CruzamentoCNES(movimento, fonte);

    // Movements of any other kind get only the two checks above.
    const QString tipo = movimento.TipoMovimento_ID().trimmed().toUpper();
    if (tipo == QLatin1String("I")) {
        DataInicio(movimento);
        QuadroTAP(movimento, tipo, fonte, tap);
    } else if (tipo == QLatin1String("A")) {
        QuadroTAP(movimento, tipo, fonte, tap);
    } else if (tipo == QLatin1String("V")) {
        Vinculacao(movimento, fonte);
        QuadroTAP(movimento, tipo, fonte, tap);
    }
}

void TValidaDados::RegrasCampos(const Tmovimento &movimento, TmovimentoBLL &regras)
{
    // The rules object is shared by all movements, so its alert list is read right after the call
    // that filled it.
    if (!regras.IsValid(movimento))
        AddGeneric(TValidaDadosLinha::taErro, QStringLiteral("Erros de preenchimento de campos"),
            movimento, regras.GetAlertList().ToStringMessage());
}

void TValidaDados::CruzamentoCNES(const Tmovimento &movimento, const IValidaDadosFonte &fonte)
{
    const QString cnes = movimento.CNES();
    if (MVString::Empty(cnes) || !FCNESVerificado)
        return;
    const QString nl = MVEnvironment::NewLine();

    const auto cadastro = fonte.BuscarCNES(cnes);
    if (!cadastro) {
        AddGeneric(TValidaDadosLinha::taAviso,
            QStringLiteral("CNES Não cadastrada na base de dados DATASUS CNES"), movimento,
            QStringLiteral("A CNES ") + cnes
                + QStringLiteral(
                    " não foi encontrada na base de dados DATASUS CNES. Verificar se a base de "
                    "dados DATASUS CNES está atualizada."));
        return;
    }

    const int municipio = movimento.Municipio_ID();
    // Zero means no municipality was given: it is not compared here, and the search by CNPJ
    // further down is skipped too.
    if (municipio != 0 && municipio != cadastro->Municipio_ID)
        AddGeneric(TValidaDadosLinha::taAviso, TituloDivergencia, movimento,
            QStringLiteral("Município não confere com a base nacional.") + nl
                + QStringLiteral("Informado: ") + QString::number(municipio) + nl
                + QStringLiteral("DATASUS CNES: ") + QString::number(cadastro->Municipio_ID));

    const QString cnpj = movimento.CNPJCPF();
    // Only a 14-character document is compared, which leaves out a CPF.
    if (cnpj.size() != 14 || MVString::Empty(cadastro->CNPJ))
        return;
    // A public or philanthropic establishment often files under the CNPJ of
    // the organisation that maintains it: that one agrees as well, and then
    // the establishment itself vouches for the CNES.
    const bool doMantenedor = cnpj != cadastro->CNPJ && !MVString::Empty(cadastro->CNPJMantenedora)
        && cnpj == cadastro->CNPJMantenedora;
    if (cnpj != cadastro->CNPJ && !doMantenedor)
        AddGeneric(TValidaDadosLinha::taAviso, TituloDivergencia, movimento,
            QStringLiteral("CNPJ não confere com a base nacional.") + nl
                + QStringLiteral("Informado: ") + cnpj + nl + QStringLiteral("DATASUS CNES: ")
                + cadastro->CNPJ);
    // A CNPJ that disagreed still goes on to the search, so one movement may receive several
    // warnings.
    if (municipio == 0 || doMantenedor)
        return;
    // A company may run several establishments in one municipality: the
    // movement's CNES only disagrees when none of them carries it.
    const QStringList codigos = fonte.CNESDoCNPJMunicipio(cnpj, municipio);
    // An empty list raises nothing, since there is no code to compare with. Otherwise the message
    // shows the lowest one, as the source returns them in ascending order.
    if (!codigos.isEmpty() && !codigos.contains(cnes))
        AddGeneric(TValidaDadosLinha::taAviso, TituloDivergencia, movimento,
            QStringLiteral("CNES não confere com a base nacional.") + nl
                + QStringLiteral("Informado: ") + cnes + nl + QStringLiteral("DATASUS CNES: ")
                + codigos.first());
}

void TValidaDados::DataInicio(const Tmovimento &movimento)
{
    const QDate inicio = movimento.DtInicioPrestServico();
    // The last day itself is accepted: for February 2024, the 29th passes and March 1st is an
    // error. An empty date is not reported here.
    if (MVDate::Empty(inicio) || inicio <= FUltimoDiaCompetencia)
        return;
    AddGeneric(TValidaDadosLinha::taErro,
        QStringLiteral("Lançamento com data de início de prestação de serviço inválida"), movimento,
        QStringLiteral("A Data de início de prestação de serviço (") + MVFormat::FormatDate(inicio)
            + QStringLiteral(") deve ser menor ou igual ao último dia da competência ativa (")
            + MVFormat::FormatDate(FUltimoDiaCompetencia) + QLatin1Char(')'));
}

void TValidaDados::Vinculacao(const Tmovimento &movimento, const IValidaDadosFonte &fonte)
{
    if (fonte.Vinculos(movimento.Movimento_ID()).isEmpty())
        AddGeneric(TValidaDadosLinha::taErro,
            QStringLiteral("Falta apontamento das vinculações com os planos"), movimento,
            QStringLiteral(
                "O movimento de vinculação deve conter ao menos uma vinculação com planos"));
}

void TValidaDados::QuadroTAP(
    const Tmovimento &movimento, const QString &tipo, const IValidaDadosFonte &fonte, TTap &tap)
{
    // The table object keeps this value between calls, so it is set again for each movement,
    // before its first plan.
    tap.FMarcouIsencaoOnus = fonte.MarcouIsencaoOnus(tipo);
    const QList<int> planos = fonte.Vinculos(movimento.Movimento_ID());
    for (int planoId : planos) {
        // Each refused plan adds its own row. The title and detail are read at once, because the
        // next check clears them.
        if (!tap.VerificarTabela(movimento, fonte.Plano(planoId)))
            AddGeneric(TValidaDadosLinha::taErro,
                QStringLiteral("Quadro TAP - ") + tap.GetTituloErro(), movimento, tap.GetErros());
    }
}
