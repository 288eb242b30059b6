/*
 * Reads an XML file as a stream of start and end events, collects each movement block in FBloco,
 * and stores the accepted movements and plan links once the whole file has been read without an
 * error. The start of a block element opens the block, attributes and element texts fill it
 * through AplicarValor, and its end makes ConcluirBloco check it and either accept it into the
 * lists or record an error. Deletion, reading and writing share one transaction that is confirmed
 * only at the end. Notificar reports progress and picks up a cancel, which travels back as a false
 * return.
 */
#include "TImportaMovimentoXML.h"

#include "EMVException.h"
#include "MVData.h"
#include "MVEnvironment.h"
#include "MVString.h"
#include "TMVAlertList.h"
#include "TMVApplication.h"
#include "TMVFWDBConnection.h"
#include "TMVTransacao.h"
#include "TMovimentoImportacaoConsultas.h"
#include "TMovimentoImportacaoGravacao.h"
#include "TMovimentoXMLLeitor.h"
#include "lib/TLUMOLib.h"
#include "movimento/TmovimentoBLL.h"
#include "movimento/TmovimentoDAL.h"

#include <climits>

namespace {

QString NL(int count = 1)
{
    return MVEnvironment::NewLine(count);
}

// Element and attribute names are compared without regard to case or surrounding blanks, so
// "NossoNumero" matches "nossoNumero".
bool Igual(const QString &nome, const char *esperado)
{
    return nome.trimmed().compare(QLatin1String(esperado), Qt::CaseInsensitive) == 0;
}

QString TextoDosAlertas(const TMVAlertList &alertas)
{
    QStringList linhas;
    for (const TMVAlert &alerta : alertas.GetAlertList())
        linhas.append(alerta.Text);
    return linhas.join(NL());
}

} // namespace

TImportaMovimentoXML::TImportaMovimentoXML() = default;

// The operator and competence given here take the place of the application variables in each
// import made by this object; Reiniciar makes the choice.
TImportaMovimentoXML::TImportaMovimentoXML(const QString &operadoraId, int operadoraCompetenciaId)
    : FOperadoraFixa(operadoraId), FCompetenciaFixa(operadoraCompetenciaId)
{
}

TImportaMovimentoXML::~TImportaMovimentoXML() = default;

void TImportaMovimentoXML::Reiniciar()
{
    const TMVApplication &app = TMVApplication::GetInstance();
    FOperadora_ID = FOperadoraFixa ? *FOperadoraFixa : app.GetVarText(QStringLiteral("Operadora_ID"));
    FOperadoraCompetencia_ID =
        FCompetenciaFixa ? *FCompetenciaFixa : app.GetVarText(QStringLiteral("OperadoraCompetencia_ID")).toInt();
    FDb = TMVFWDBConnection::GetInstance().GetConnection();
    FElementName.clear();
    FAbertos.clear();
    FNossoNumero.clear();
    FIsencaoOnus.clear();
    FBloco.Limpar();
    FMovimentoID = 0;
    FProximoID = 0;
    FTemErro = false;
    FCancelado = false;
    FBlocosLidos = 0;
    FEscala = 1;
    FtbTemp.clear();
    FIndiceAceitos.clear();
    FtbVinculo.clear();
    FVinculados.clear();
    FErros.Limpar();
    FQuantidadeGravada = 0;
    FQuantidadeVinculos = 0;
    FSubjectInfo.Max = 0;
    FSubjectInfo.Position = 0;
    // Cleared so that a cancel of an earlier import does not stop this one at its first
    // notification.
    FSubjectInfo.UserCanceled = false;
    FSubjectInfo.VarText = QStringLiteral("Importando movimento...");
}

// Adds to a failure's message the name of the element last started or ended, to show where in the
// file it happened. During the writing that is simply the last element read. The transaction
// belongs to Importar and has already been unwound when the handlers run. Callers receive a plain
// EMVException whatever the original type was.
bool TImportaMovimentoXML::ImportarArquivo(const QString &nomeArquivo)
{
    Reiniciar();
    try {
        return Importar(nomeArquivo);
    } catch (const EMVException &e) {
        throw EMVException(e.message() + NL(2) + QStringLiteral("TAG: ") + FElementName);
    } catch (const std::exception &e) {
        throw EMVException(QString::fromUtf8(e.what()) + NL(2) + QStringLiteral("TAG: ") + FElementName);
    }
}

bool TImportaMovimentoXML::Importar(const QString &nomeArquivo)
{
    TMovimentoXMLLeitor leitor(nomeArquivo);
    TMVTransacao transacao(FDb);
    // Inside the transaction and before the rules run, so that the rules see
    // the competence as the import leaves it.
    if (FExcluirDados)
        TmovimentoDAL().ExcluirTodoMovimento(FOperadoraCompetencia_ID);
    // The scale is set here from the file size, before TratarFim first divides by it. A cancel at
    // this first notification also undoes the deletion above.
    Progresso(0, leitor.Tamanho());
    if (!Notificar())
        return false;

    FConsultas = std::make_unique<TMovimentoImportacaoConsultas>();
    FConsultas->Carregar(FDb, FOperadora_ID);
    FConsultas->CarregarMovimentos(FDb, FOperadoraCompetencia_ID);
    FRegras = std::make_unique<TmovimentoBLL>(FOperadoraCompetencia_ID);
    FRegras->SetConsultas(FConsultas.get());
    // Keys of the file (1, 2, ...); the stored ones are reserved when the
    // file is written (TMovimentoImportacaoGravacao::ReservarChaves).
    FProximoID = 1;

    // Errors do not stop the reading, so FTemErro is looked at only once the whole file has been
    // read; a false return from LerArquivo is a cancel.
    if (!LerArquivo(leitor) || FTemErro)
        return false;
    if (!Gravar())
        return false;
    transacao.Confirmar();
    return true;
}

bool TImportaMovimentoXML::LerArquivo(TMovimentoXMLLeitor &leitor)
{
    TMovimentoXMLEvento evento;
    while (leitor.Proximo(evento)) {
        if (evento.Tipo == TMovimentoXMLEvento::TTipo::Inicio) {
            TratarInicio(evento);
            continue;
        }
        // The end event is handled before the block is concluded, because it still applies the
        // element's own text and takes the element off FAbertos.
        TratarFim(evento, leitor);
        if (!TMovimentoXMLBloco::TipoDoElemento(evento.Nome).isEmpty() && !ConcluirBloco())
            return false;
    }
    Progresso(leitor.Tamanho(), leitor.Tamanho());
    return Notificar();
}

// The name goes onto FAbertos and the block is started before the attributes are applied, so the
// attributes of a block element land in its own block and see that element as the innermost open
// one.
void TImportaMovimentoXML::TratarInicio(const TMovimentoXMLEvento &evento)
{
    FElementName = evento.Nome;
    FAbertos.append(evento.Nome.trimmed().toLower());
    const QString tipo = TMovimentoXMLBloco::TipoDoElemento(evento.Nome);
    if (!tipo.isEmpty())
        FBloco.Iniciar(tipo, evento.Linha);
    for (const auto &[nome, valor] : evento.Atributos)
        AplicarValor(nome, valor);
}

void TImportaMovimentoXML::TratarFim(const TMovimentoXMLEvento &evento, const TMovimentoXMLLeitor &leitor)
{
    FElementName = evento.Nome;
    // Text made only of blanks and line breaks is the layout between
    // elements, not a value.
    if (!evento.Texto.trimmed().isEmpty())
        AplicarValor(evento.Nome, evento.Texto);
    // Removed only after the text was applied, so that AplicarValor sees the same path for an
    // element's text as for its attributes.
    if (!FAbertos.isEmpty())
        FAbertos.removeLast();
    // Only the position is updated here; observers see it at the next notification, which comes
    // after a batch of blocks.
    FSubjectInfo.Position = static_cast<int>(leitor.Posicao() / FEscala);
}

// Blank values are dropped, so an empty element does not overwrite a value read earlier. The two
// values kept outside the block are passed to each block when it ends and are cleared only by
// Reiniciar, which lets a value from the request header reach the blocks that follow. Other values
// found outside a block are ignored.
void TImportaMovimentoXML::AplicarValor(const QString &nome, const QString &valor)
{
    if (valor.trimmed().isEmpty())
        return;
    // Wherever they appear (the request header, or a block): the last wins.
    if (Igual(nome, "nossoNumero")) {
        FNossoNumero = valor;
        return;
    }
    if (Igual(nome, "isencaoOnus")) {
        FIsencaoOnus = valor;
        return;
    }
    if (FBloco.Ativo())
        FBloco.AplicarValor(nome, valor, FAbertos);
}

// The steps depend on their order: Concluir hands over the values held outside the block before
// the checks run, and Limpar comes last because accepting the block and recording its errors both
// read it. Refused blocks count towards the batch too, so progress and cancelling keep working in
// a file full of errors. False means cancelled, not refused.
bool TImportaMovimentoXML::ConcluirBloco()
{
    FBloco.Concluir(FNossoNumero, FIsencaoOnus);
    if (VerificarBloco())
        AceitarBloco();
    FBloco.Limpar();
    ++FBlocosLidos;
    if (FBlocosLidos % TamanhoLote == 0)
        return Notificar();
    return true;
}

// Gathers every message instead of stopping at the first, and an empty list means the block
// passed. A filled IsencaoOnus is refused when it is purely numeric, except for type "E"; a filled
// NossoNumero is refused when it is not numeric.
QStringList TImportaMovimentoXML::ChecagensDoArquivo(const Tmovimento &m) const
{
    QStringList mensagens;
    const QString isencao = m.IsencaoOnus();
    if (m.TipoMovimento_ID() != QLatin1String("E") && !isencao.isEmpty() && MVString::IsNumeric(isencao))
        mensagens.append(QStringLiteral("Insenção de Onus inválido, deve conter apenas caracteres Alfanuméricos. "
                                        "Informado: ")
                         + isencao);
    const QString cnpjcpf = TLUMOLib::ValidarTipoPrimarioCNPJCPF(m.CNPJCPF());
    if (!cnpjcpf.isEmpty())
        mensagens.append(cnpjcpf);
    const QString gru = m.NossoNumero();
    if (!gru.isEmpty() && !MVString::IsNumeric(gru))
        mensagens.append(QStringLiteral("Número GRU inválido, deveria conter somente caracteres numéricos:") + gru);
    return mensagens;
}

// The movement rules run only on a block that passed the file's own checks. The record is changed
// in place, so the competence set here for the rules is also in the copy that AdicionarMovimento
// keeps.
bool TImportaMovimentoXML::VerificarBloco()
{
    Tmovimento &m = FBloco.Movimento();
    const QStringList mensagens = ChecagensDoArquivo(m);
    if (!mensagens.isEmpty()) {
        AdicionarErro(mensagens.join(NL()));
        return false;
    }
    m.SetOperadoraCompetencia_ID(FOperadoraCompetencia_ID);
    if (!FRegras->IsValid(m)) {
        AdicionarErro(TextoDosAlertas(FRegras->GetAlertList()));
        return false;
    }
    return true;
}

QString TImportaMovimentoXML::ChaveMovimento(const Tmovimento &m)
{
    // The separator keeps the fields from running together, so "12" and "3" do not give the same
    // key as "1" and "23".
    return m.CNPJCPF() + QChar(0x1F) + m.CNES() + QChar(0x1F) + QString::number(m.Municipio_ID());
}

// Plans are linked for every accepted type, not just "V". The types differ on a repeated key: two
// "V" blocks of one provider, the first with plans 7 and 8 and the second with 8 and 9, give one
// movement with three links, while a block of another type is refused if its key was already
// accepted.
void TImportaMovimentoXML::AceitarBloco()
{
    const Tmovimento &m = FBloco.Movimento();
    const auto aceito = FIndiceAceitos.constFind(ChaveMovimento(m));
    if (m.TipoMovimento_ID() == QLatin1String("V")) {
        // Linking blocks of one provider make one movement with every plan
        // they name; a repeated block links to that provider's movement.
        if (aceito == FIndiceAceitos.constEnd()) {
            AdicionarMovimento();
            // FMovimentoID holds the key that AdicionarMovimento has just given, so the two calls
            // must stay in this order.
            VincularPlanos(FMovimentoID);
        } else {
            VincularPlanos(FtbTemp.at(*aceito).Movimento_ID());
        }
        return;
    }
    if (aceito == FIndiceAceitos.constEnd()) {
        AdicionarMovimento();
        VincularPlanos(FMovimentoID);
        return;
    }
    AdicionarErro(QStringLiteral("Campos chaves duplicados.") + NL(2) + QStringLiteral("CNPJ/CPF: ") + m.CNPJCPF()
                  + NL() + QStringLiteral("CNES: ") + m.CNES() + NL() + QStringLiteral("Municipio: ")
                  + QString::number(m.Municipio_ID()));
}

void TImportaMovimentoXML::AdicionarMovimento()
{
    Tmovimento m = FBloco.Movimento();
    FMovimentoID = FProximoID++;
    m.SetMovimento_ID(FMovimentoID);
    m.SetPrestador_ID(FConsultas->Prestador(m.CNPJCPF(), m.CNES(), m.Municipio_ID()));
    // The size before the append is the position the movement is about to take, which AceitarBloco
    // uses later to find its key.
    FIndiceAceitos.insert(ChaveMovimento(m), static_cast<int>(FtbTemp.size()));
    FtbTemp.append(m);
}

void TImportaMovimentoXML::VincularPlanos(int movimentoId)
{
    for (const TMovimentoXMLPlano &plano : FBloco.Planos()) {
        const int planoId = FConsultas->Plano(plano.TipoPlano, plano.CodigoPlano);
        // The remaining plans are still looked up, so that each unknown one is listed. The
        // movement stays in FtbTemp, but FTemErro keeps the file from being written.
        if (planoId == 0) {
            AdicionarErro(QStringLiteral("Plano não cadastrado"));
            continue;
        }
        // A plan named twice for one movement is linked once.
        const QPair<int, int> vinculo(movimentoId, planoId);
        if (FVinculados.contains(vinculo))
            continue;
        FVinculados.insert(vinculo, true);
        FtbVinculo.append({movimentoId, planoId});
    }
}

// Takes the row's type, CNPJ/CPF, CNES and line from the current block, so it must be called
// before the block is cleared. Setting FTemErro is what makes Importar refuse the file.
void TImportaMovimentoXML::AdicionarErro(const QString &texto)
{
    const Tmovimento &m = FBloco.Movimento();
    FErros.Adicionar(m.TipoMovimento_ID(), m.CNPJCPF(), m.CNES(), texto, FBloco.Linha());
    FTemErro = true;
}

// Writes the movements first and then the links that refer to them, with one progress count over
// both: with 120 movements and 30 links the maximum is 150 and the first link is step 121. Any
// false return is a cancel, and the caller then leaves the transaction unconfirmed.
bool TImportaMovimentoXML::Gravar()
{
    TMovimentoImportacaoGravacao gravacao(FDb);
    gravacao.ReservarChaves(static_cast<int>(FtbTemp.size()));
    const qint64 total = FtbTemp.size() + FtbVinculo.size();
    Progresso(0, total);
    FSubjectInfo.VarText = QStringLiteral("Gravando movimento...");
    if (!Notificar())
        return false;
    qint64 gravados = 0;
    // Counts one stored row and returns true to go on. Observers are called, and a cancel noticed,
    // only when the count is a multiple of TamanhoLote.
    auto avancar = [&]() {
        ++gravados;
        FSubjectInfo.Position = static_cast<int>(gravados / FEscala);
        return gravados % TamanhoLote != 0 || Notificar();
    };
    for (const Tmovimento &m : std::as_const(FtbTemp)) {
        gravacao.InserirMovimento(m);
        if (!avancar())
            return false;
    }
    for (const TVinculo &vinculo : std::as_const(FtbVinculo)) {
        gravacao.InserirVinculo(vinculo.Movimento_ID, vinculo.Plano_ID);
        if (!avancar())
            return false;
    }
    gravacao.Concluir();
    // The last chance to cancel before Importar confirms; the quantities are set only after it.
    if (!Notificar())
        return false;
    FQuantidadeGravada = static_cast<int>(FtbTemp.size());
    FQuantidadeVinculos = static_cast<int>(FtbVinculo.size());
    return true;
}

void TImportaMovimentoXML::Progresso(qint64 posicao, qint64 maximo)
{
    // The bar counts in ints: a file beyond 2 GB is counted in larger steps.
    FEscala = 1;
    // A 5 GB file has 5368709120 bytes, above INT_MAX; one step makes the scale 1024 and the
    // maximum 5242880. FEscala stays in the object because TratarFim and Gravar must divide later
    // positions by the same scale.
    while (maximo / FEscala > INT_MAX)
        FEscala *= 1024;
    FSubjectInfo.Max = static_cast<int>(maximo / FEscala);
    FSubjectInfo.Position = static_cast<int>(posicao / FEscala);
}

// Cancellation is tested after the observers have run, so a cancel they set during this very call
// is seen at once. Callers must return on false, which is what leads to the rollback.
bool TImportaMovimentoXML::Notificar()
{
    NotifyObservers();
    if (Canceled()) {
        FCancelado = true;
        return false;
    }
    return true;
}
