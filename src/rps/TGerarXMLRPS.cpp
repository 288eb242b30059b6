/*
 * Turns the stored movements of one operator and competence into up to four request files, then
 * names and records them as one set. GerarArquivoXML drives the run: GerarTipo streams the rows of
 * one kind into a TRPSXMLStream and into the shared copy FCopia, and Publicar, once all kinds are
 * through, names the finished streams around the filing record. The Write methods build the XML
 * from the envelope inwards and share the pieces that several kinds have in common. SetPasta has
 * to come before the run, because the streams, the search for free names and the record all use
 * FPasta.
 */
#include "TGerarXMLRPS.h"

#include "EMVException.h"
#include "MVDate.h"
#include "MVFormat.h"
#include "MVString.h"
#include "TGerarXMLRPSDAL.h"
#include "TMVApplication.h"
#include "TRPSMovimento.h"
#include "TRPSMovimentoLeitor.h"
#include "TRPSXMLStream.h"
#include "TRemessaGravacao.h"
#include "remessa/TRemessaCopia.h"

#include <QFileInfo>

#include <iterator>

namespace
{

// The kinds in the order their files are written.
const char *const TiposMovimento[] = { "I", "A", "E", "V" };

// Accepts text made up of letters and digits only, so a separator, a dot or a space is refused,
// and so is empty text. "123456" passes; "12/34" and "../1" do not.
bool IsFileNameSafe(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!c.isLetterOrNumber())
            return false;
    return true;
}

} // namespace

// The default clock is the system's local time. It sits behind a function object so that
// SetRelogio can replace it before the run reads it.
TGerarXMLRPS::TGerarXMLRPS(
    const QString &operadoraId, int operadoraCompetenciaId, const QSqlDatabase &db)
    : FOperadora_ID(operadoraId)
    , FOperadoraCompetencia_ID(operadoraCompetenciaId)
    , FDb(db)
    , FRelogio([] { return QDateTime::currentDateTime(); })
{
}

TGerarXMLRPS::~TGerarXMLRPS() = default;

QString TGerarXMLRPS::OperadoraAtual()
{
    return TMVApplication::GetInstance().GetVarText(QStringLiteral("Operadora_ID"));
}

int TGerarXMLRPS::OperadoraCompetenciaAtual()
{
    return MVString::ToInteger(
        TMVApplication::GetInstance().GetVarText(QStringLiteral("OperadoraCompetencia_ID")));
}

QString TGerarXMLRPS::Extensao(const QString &tipoMovimento)
{
    // Trimming and upper-casing first means " i " gives the same extension as "I".
    const QString tipo = MVString::Trim(tipoMovimento).toUpper();
    if (tipo == QLatin1String("I"))
        return QStringLiteral(".RPI");
    if (tipo == QLatin1String("A"))
        return QStringLiteral(".RPA");
    if (tipo == QLatin1String("E"))
        return QStringLiteral(".RPE");
    if (tipo == QLatin1String("V"))
        return QStringLiteral(".RPV");
    return QString();
}

// Folder "/out", operator "123456", 5 March 2024 at 14:07:09 and kind "I" give
// "/out/R12345620240305140709.RPI". The moment is a parameter, not read from the clock, so that
// the four kinds of one set share it and Publicar can try later ones.
QString TGerarXMLRPS::NomeArquivo(const QString &pasta, const QString &operadoraId,
    const QDateTime &momento, const QString &tipoMovimento)
{
    QString folder = pasta;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QDate data = momento.date();
    // Zero padding keeps the date at eight digits, so 5 March does not shorten the name.
    const QString dia = QString::asprintf("%04d%02d%02d", data.year(), data.month(), data.day());
    // The time is formatted with its separators and then stripped of them: 14:07:09 becomes
    // 140709.
    const QString hora = MVFormat::FormatTime(momento.time()).remove(MVFormat::TimeSeparator);
    return folder + QLatin1Char('R') + operadoraId + dia + hora + Extensao(tipoMovimento);
}

QString TGerarXMLRPS::FormatarData(const QDate &data)
{
    return MVDate::Empty(data) ? QString() : MVFormat::FormatDate(data);
}

// The leading digits are kept and the rest is dropped: 3550308 gives "355030". A code of six
// digits or fewer comes out whole.
QString TGerarXMLRPS::CodigoMunicipioIBGE(qint64 codigo, bool nulo)
{
    if (nulo || codigo == 0)
        return QString();
    return QString::number(codigo).left(6);
}

void TGerarXMLRPS::GetArquivosGerados(QStringList &lista) const
{
    // The list is filled by Publicar after the record is confirmed, so a run that raised adds
    // nothing here. Entries already in the caller's list stay.
    lista.append(FArquivosGerados);
}

bool TGerarXMLRPS::GerarArquivoXML()
{
    // Results of an earlier run are dropped before anything can raise, so a failed run never shows
    // old files, notices or a filing key.
    FArquivosGerados.clear();
    FAvisos.clear();
    FRemessa_ID = 0;
    const TGerarXMLRPSDAL dal(FDb);
    const std::optional<TRPSOperadora> operadora = dal.FindOperadora(FOperadora_ID);
    if (!operadora)
        throw EMVException(QStringLiteral("A operadora %1 não foi encontrada no banco de dados. "
                                          "Selecione a operadora e a competência novamente.")
                               .arg(FOperadora_ID));
    // The Registro ANS becomes part of a file name: it must not be able to
    // point anywhere else.
    if (!IsFileNameSafe(FOperadora_ID))
        throw EMVException(
            QStringLiteral("O registro ANS da operadora (%1) não é válido para o nome do arquivo.")
                .arg(FOperadora_ID));

    // One moment for the whole set; the files written so far are removed
    // (their objects go) when anything raises before they are published.
    const QDateTime momento = FRelogio();
    FSubjectInfo = TSubjectInfo();
    // The overall progress counts kinds, four in all. The position advances for a kind without
    // movements too, so it still ends at the maximum.
    FSubjectInfo.GlobalMax = static_cast<int>(std::size(TiposMovimento));
    FCopia = std::make_unique<TRemessaCopia>();
    // These three lists run in parallel: index i is the same file, kind and movement count in
    // each. They are appended together, and only for a kind that produced a file, which Publicar
    // relies on.
    TArquivos arquivos;
    QStringList tipos;
    QList<int> quantidades;
    for (const char *tipo : TiposMovimento) {
        ++FSubjectInfo.GlobalPosition;
        int quantidade = 0;
        if (auto arquivo = GerarTipo(*operadora, QString::fromLatin1(tipo), momento, quantidade)) {
            arquivos.push_back(std::move(arquivo));
            tipos.append(QString::fromLatin1(tipo));
            quantidades.append(quantidade);
        }
    }
    // Reached only when every kind has been written; an exception in the loop above skips it, and
    // no file gets its final name.
    Publicar(arquivos, tipos, quantidades, momento);
    FCopia.reset();
    return true;
}

// Sends one progress step and then looks for a cancel, so a cancel takes effect only at these
// calls. The exception unwinds through GerarTipo and GerarArquivoXML, which destroys the streams
// held there.
void TGerarXMLRPS::Notificar(const QString &texto, int posicao)
{
    FSubjectInfo.VarText = texto;
    FSubjectInfo.Position = posicao;
    NotifyObservers();
    if (Canceled())
        throw EMVCanceled(QStringLiteral("Geração dos arquivos cancelada pelo usuário. Nenhum arquivo "
                                         "RPS foi gravado."));
}

// All four names have to be free, even those of kinds this run did not produce. An existing ".RPV"
// therefore moves a set holding just an ".RPI" to another second, and files of two generations
// never share a moment.
bool TGerarXMLRPS::MomentoLivre(const QDateTime &momento) const
{
    for (const char *tipo : TiposMovimento)
        if (QFileInfo::exists(NomeArquivo(FPasta, FOperadora_ID, momento, QString::fromLatin1(tipo))))
            return false;
    return true;
}

// Gives the written files their names, all with one moment: the clock's,
// or the next second whose four names are free. A name taken between the
// look and the rename (another generation of the same second) takes the
// files already named back and moves on to the next second.
void TGerarXMLRPS::Publicar(
    TArquivos &arquivos, const QStringList &tipos, const QList<int> &quantidades, const QDateTime &momento)
{
    // A competence without movements ends here: no record is made, and the filing key stays 0.
    if (arquivos.empty())
        return;
    // The clock's own second is tried first, then up to SegundosTentados later ones, 3601 moments
    // in all. If 14:07:09 and 14:07:10 are taken, the set is named 14:07:11.
    for (int segundo = 0; segundo <= SegundosTentados; ++segundo) {
        const QDateTime instante = momento.addSecs(segundo);
        if (!MomentoLivre(instante))
            continue;
        // Built anew for each moment tried, because the recorded paths contain that moment. Size
        // and hash come from the streams, which GerarTipo has already finished.
        QList<TRemessaArquivoGravado> registrados;
        for (std::size_t i = 0; i < arquivos.size(); ++i)
            registrados.append({ NomeArquivo(FPasta, FOperadora_ID, instante, tipos.at(i)), tipos.at(i),
                quantidades.at(i), arquivos[i]->Tamanho(), arquivos[i]->Sha256() });
        // Recorded first, committed only once every file has its name.
        TRemessaGravacao registro(FOperadora_ID, FOperadoraCompetencia_ID, TGerarXMLRPSDAL(FDb).Database());
        const int remessaId = registro.Gravar(instante, FPasta, registrados, FCopia->Concluir());
        QStringList nomes;
        // Counts the files that have their name, and so is also the index of the one being named.
        // It lives outside the try so that the handler and the take-back below know how far the
        // loop got.
        std::size_t publicados = 0;
        try {
            for (; publicados < arquivos.size(); ++publicados) {
                const QString nome = NomeArquivo(FPasta, FOperadora_ID, instante, tipos.at(publicados));
                // A false result means the name could not be had and leads to the next second;
                // other failures arrive as exceptions. If the second of three files is refused,
                // publicados is 1 and only file 0 is taken back.
                if (!arquivos[publicados]->Publish(nome))
                    break;
                nomes.append(nome);
            }
        } catch (...) {
            // Nothing of a set that failed keeps a name of the regulator's.
            for (std::size_t i = 0; i < publicados; ++i)
                arquivos[i]->Withdraw();
            throw;
        }
        if (publicados == arquivos.size()) {
            try {
                registro.Confirmar();
            } catch (...) {
                // At this point every file has its name, so a failed confirmation has to take all
                // of them back, or files would stay in the folder without a filing record.
                for (auto &arquivo : arquivos)
                    arquivo->Withdraw();
                throw;
            }
            // The results are set only now, after the confirmation, so callers never see a key or
            // a path of a set that was taken back.
            FRemessa_ID = remessaId;
            FArquivosGerados = nomes;
            if (segundo > 0)
                FAvisos.append(
                    QStringLiteral("A pasta já tinha arquivos RPS com o horário %1 no nome. Para não "
                                   "substituí-los, os arquivos desta geração foram gravados com o "
                                   "horário seguinte livre, %2.")
                        .arg(MVFormat::FormatTime(momento.time()), MVFormat::FormatTime(instante.time())));
            return;
        }
        // The names already given must go before another second is tried, otherwise the set would
        // be spread over two moments. If one cannot be taken back, the run stops instead of going
        // on.
        for (std::size_t i = 0; i < publicados; ++i)
            if (!arquivos[i]->Withdraw())
                throw EMVFileError(QStringLiteral("Não foi possível concluir a gravação dos arquivos RPS na "
                                                  "pasta \"%1\": outro processo alterou a pasta durante a "
                                                  "gravação.")
                                       .arg(FPasta));
    }
    throw EMVFileError(QStringLiteral("Não há um nome livre para os arquivos RPS na pasta \"%1\": já existem "
                                      "arquivos com todos os horários desde %2.")
                           .arg(FPasta, MVFormat::FormatTime(momento.time())));
}

std::unique_ptr<TRPSXMLStream> TGerarXMLRPS::GerarTipo(const TRPSOperadora &operadora,
    const QString &tipoMovimento, const QDateTime &momento, int &quantidade)
{
    // The last argument is false for exclusions alone, the one kind whose XML here carries no plan
    // links.
    TRPSMovimentoLeitor leitor(TGerarXMLRPSDAL(FDb).Database(), FOperadoraCompetencia_ID,
        tipoMovimento, tipoMovimento != QLatin1String("E"));
    TRPSMovimento movimento;
    // The first row is read before the stream is created, which is why the loop below is a
    // do-while: that row is already waiting to be written.
    if (!leitor.Next(movimento))
        return nullptr; // no movement of this kind: no file

    // Built from the clock's moment; the final name is settled in Publicar and may carry a later
    // second.
    const QString fileName = NomeArquivo(FPasta, FOperadora_ID, momento, tipoMovimento);
    const QString texto = QStringLiteral("Gerando o arquivo ") + Extensao(tipoMovimento);
    Notificar(texto, 0);
    auto xml = std::make_unique<TRPSXMLStream>(fileName);
    WriteEnvelopeStart(*xml, operadora);
    if (tipoMovimento != QLatin1String("E"))
        WriteCabecalho(*xml, tipoMovimento);
    int escritos = 0;
    do {
        // Copied as stored: writing an alteration clears its unchanged key.
        FCopia->Adicionar(TRemessaGravacao::Copia(tipoMovimento, movimento));
        WriteMovimento(*xml, tipoMovimento, movimento);
        // With 1200 movements the observers hear of 0, 500 and 1000; the last 200 bring no step of
        // their own.
        if (++escritos % MovimentosPorNotificacao == 0)
            Notificar(texto, escritos);
    } while (leitor.Next(movimento));
    // Closes what WriteEnvelopeStart opened, innermost first. Finish has to follow before Publicar
    // asks for the size and hash.
    xml->CloseTag("solicitacao");
    xml->CloseTag("operadora");
    xml->Finish();
    quantidade = escritos;
    return xml;
}

void TGerarXMLRPS::WriteEnvelopeStart(TRPSXMLStream &xml, const TRPSOperadora &operadora) const
{
    xml.Declaration();
    xml.OpenTag("operadora");
    xml.ValueElement("registroANS", operadora.Operadora_ID);
    xml.ValueElement("cnpjOperadora", operadora.CNPJ);
    xml.OpenTag("solicitacao");
}

// Written once per file, ahead of the movements. There may be no nossoNumero element or several,
// one per number found, while isencaoOnus is always written as "S" or "N".
void TGerarXMLRPS::WriteCabecalho(TRPSXMLStream &xml, const QString &tipoMovimento) const
{
    const TGerarXMLRPSDAL dal(FDb);
    dal.ForEachNossoNumero(FOperadoraCompetencia_ID, tipoMovimento,
        [&xml](const QString &nossoNumero) { xml.ValueElement("nossoNumero", nossoNumero); });
    const bool isento = dal.GetMarcouIsencaoOnus(FOperadoraCompetencia_ID, tipoMovimento);
    xml.ValueElement("isencaoOnus", isento ? QStringLiteral("S") : QStringLiteral("N"));
}

// The movement is not const because WriteAlteracao changes it. The last branch serves "V", the
// only other kind GerarTipo is called with.
void TGerarXMLRPS::WriteMovimento(
    TRPSXMLStream &xml, const QString &tipoMovimento, TRPSMovimento &movimento)
{
    if (tipoMovimento == QLatin1String("I"))
        WriteInclusao(xml, movimento);
    else if (tipoMovimento == QLatin1String("A"))
        WriteAlteracao(xml, movimento);
    else if (tipoMovimento == QLatin1String("E"))
        WriteExclusao(xml, movimento);
    else
        WriteVinculacaoPrestador(xml, movimento);
}

namespace
{

// The state of the movement's municipality; none for municipality 0, the
// register's "not informed" row.
QString UFDoMunicipio(const TRPSMovimento &m)
{
    return (m.Municipio_IDNulo || m.Municipio_ID == 0) ? QString() : m.UF;
}

} // namespace

// The provider's data, the same elements in the same order for an inclusion
// and for the new data of an alteration.
void TGerarXMLRPS::WriteDadosPrestador(
    TRPSXMLStream &xml, const TRPSMovimento &m, const QString &urgenciaEmergencia)
{
    xml.ValueElement("classificacao", m.Classificacao_ID);
    xml.ValueElement("cnpjCpf", m.CNPJCPF);
    xml.ValueElement("cnes", m.CNES);
    xml.ValueElement("uf", UFDoMunicipio(m));
    xml.ValueElement(
        "codigoMunicipioIBGE", CodigoMunicipioIBGE(m.Municipio_ID, m.Municipio_IDNulo));
    xml.ValueElement("razaoSocial", m.RazaoSocial);
    xml.ValueElement("relacaoOperadora", m.RelacaoOperadora_ID);
    xml.ValueElement("tipoContratualizacao", m.TipoContratualizacao_ID);
    xml.ValueElement("registroANSOperadoraIntermediaria", m.RegistroANSIntermediaria);
    xml.ValueElement("dataContratualizacao", FormatarData(m.DtContratualizacao));
    xml.ValueElement("dataInicioPrestacaoServico", FormatarData(m.DtInicioPrestServico));
    xml.ValueElement("disponibilidadeServico", m.DispServico_ID);
    xml.ValueElement("urgenciaEmergencia", urgenciaEmergencia);
}

void TGerarXMLRPS::WriteInclusao(TRPSXMLStream &xml, const TRPSMovimento &m)
{
    xml.OpenTag("inclusaoPrestador");
    WriteDadosPrestador(xml, m, m.UrgenciaEmergencia);
    WriteVinculacao(xml, m);
    xml.CloseTag("inclusaoPrestador");
}

void TGerarXMLRPS::WriteAlteracao(TRPSXMLStream &xml, TRPSMovimento &m)
{
    // An alteration with no answer counts as one that keeps its key.
    if (MVString::Empty(m.AlteraChaveAtual))
        m.AlteraChaveAtual = QStringLiteral("N");
    const bool alteraChave = MVString::ToBoolean(m.AlteraChaveAtual);

    xml.OpenTag("alteracaoPrestador");
    if (alteraChave) {
        // The provider is known by its old key; the new one goes with the data.
        WriteIdentificacao(xml, "identificacao", m.CNPJCPFAtual, m.CNESAtual,
            CodigoMunicipioIBGE(m.Municipio_IDAtual, m.Municipio_IDAtualNulo));
    } else {
        // The identification must be written before the fields are cleared below, since it is
        // taken from the same ones.
        WriteIdentificacao(xml, "identificacao", m.CNPJCPF, m.CNES,
            CodigoMunicipioIBGE(m.Municipio_ID, m.Municipio_IDNulo));
        // The key does not change: it is not repeated among the new data.
        // Only this in-memory copy is cleared.
        m.CNPJCPF.clear();
        m.CNES.clear();
        // Clearing the municipality also empties the state, because UFDoMunicipio gives none for
        // municipality 0. The new data then gets empty values for cnpjCpf, cnes, uf and
        // codigoMunicipioIBGE.
        m.Municipio_ID = 0;
        m.Municipio_IDNulo = true;
    }

    xml.OpenTag("alterarDados");
    // An empty urgency flag becomes "N" here, whereas an inclusion passes it on as stored.
    WriteDadosPrestador(xml, m,
        MVString::Empty(m.UrgenciaEmergencia) ? QStringLiteral("N") : m.UrgenciaEmergencia);
    WriteVinculacao(xml, m);
    xml.CloseTag("alterarDados");
    xml.CloseTag("alteracaoPrestador");
}

// An exclusion carries the provider's key alone, without data or plan links.
void TGerarXMLRPS::WriteExclusao(TRPSXMLStream &xml, const TRPSMovimento &m)
{
    xml.OpenTag("exclusaoPrestador");
    WriteIdentificacao(xml, "identificacao", m.CNPJCPF, m.CNES,
        CodigoMunicipioIBGE(m.Municipio_ID, m.Municipio_IDNulo));
    xml.CloseTag("exclusaoPrestador");
}

void TGerarXMLRPS::WriteVinculacaoPrestador(TRPSXMLStream &xml, const TRPSMovimento &m)
{
    xml.OpenTag("vinculacaoPrestadorRede");
    // The same three key fields as in the other kinds, but under the tag "prestador".
    WriteIdentificacao(xml, "prestador", m.CNPJCPF, m.CNES,
        CodigoMunicipioIBGE(m.Municipio_ID, m.Municipio_IDNulo));
    WriteVinculacao(xml, m);
    xml.CloseTag("vinculacaoPrestadorRede");
}

void TGerarXMLRPS::WriteIdentificacao(TRPSXMLStream &xml, const char *tag, const QString &cnpjCpf,
    const QString &cnes, const QString &municipio)
{
    xml.OpenTag(tag);
    xml.ValueElement("cnpjCpf", cnpjCpf);
    xml.ValueElement("cnes", cnes);
    xml.ValueElement("codigoMunicipioIBGE", municipio);
    xml.CloseTag(tag);
}

void TGerarXMLRPS::WriteVinculacao(TRPSXMLStream &xml, const TRPSMovimento &m)
{
    // At least one element of each name, registered plans before own codes.
    xml.OpenTag("vinculacao");
    // Two registered plans and no own code give two numeroRegistroPlanoVinculacao elements
    // followed by one codigoPlanoOperadoraVinculacao with an empty value.
    if (m.PlanosRPS.isEmpty())
        xml.ValueElement("numeroRegistroPlanoVinculacao", QString());
    for (const QString &codigo : m.PlanosRPS)
        xml.ValueElement("numeroRegistroPlanoVinculacao", codigo);
    if (m.PlanosSCPA.isEmpty())
        xml.ValueElement("codigoPlanoOperadoraVinculacao", QString());
    for (const QString &codigo : m.PlanosSCPA)
        xml.ValueElement("codigoPlanoOperadoraVinculacao", codigo);
    xml.CloseTag("vinculacao");
}
