/*
 * Reads a delimited text file line by line, gathers the accepted movements and their plan links in
 * memory, and writes them only after the last line has been read without an error. ImportarArquivo
 * drives the run: Reiniciar, Abrir, LerLinhas, then Gravar, with one transaction spanning the
 * reading and the writing. Each line goes through ProcessarLinha, where the first failing check
 * records its error and ends that line, while reading goes on so that one run lists the problems
 * of the whole file. Accepted lines reach Aceitar, which adds a movement, links a plan to an
 * existing one, or refuses a repeated key.
 */
#include "TImportaMovimentoCSV.h"

#include "EMVException.h"
#include "MVData.h"
#include "TMVApplication.h"
#include "text/TMVDelimitedTextFile.h"
#include "TMVFWDBConnection.h"
#include "TMVTransacao.h"
#include "TMovimentoImportacaoGravacao.h"
#include "TMovimentoCSVLayout.h"
#include "TMovimentoCSVRegras.h"
#include "movimento/TmovimentoDAL.h"

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The file's own triple, compared exactly (a repeated line of the file).
QString ChaveExata(const Tmovimento &movimento)
{
    // The unit separator keeps neighbouring fields apart: without it "12" followed by "3" and "1"
    // followed by "23" would give the same key. Nothing is trimmed or case-folded here.
    return movimento.CNPJCPF() + QChar(0x1F) + movimento.CNES() + QChar(0x1F)
        + QString::number(movimento.Municipio_ID());
}

QString ChaveVinculo(int movimentoId, int planoId)
{
    // The slash is needed: movement 31 with plan 2 and movement 3 with plan 12 would otherwise
    // both give "312".
    return QString::number(movimentoId) + QLatin1Char('/') + QString::number(planoId);
}

} // namespace

TImportaMovimentoCSV::TImportaMovimentoCSV() = default;

// Defined here because the header only forward-declares TMovimentoCSVRegras, and the unique_ptr
// holding it needs the complete type to destroy it.
TImportaMovimentoCSV::~TImportaMovimentoCSV() = default;

// Lets one object import several files: results, lists and file keys start again, while the two
// options set by the caller are kept. The operator, the competence and the connection are read
// again on each run, so a change of the application variables takes effect at the next import.
void TImportaMovimentoCSV::Reiniciar()
{
    FArquivoAberto = false;
    FCancelado = false;
    FRegrasPreparadas = false;
    FMensagemErro.clear();
    FMovimentoID = 0;
    FLinhasDeDados = 0;
    FQuantidadeImportada = 0;
    FQuantidadeVinculos = 0;
    FAceitos.clear();
    FAceitoPorChave.clear();
    FVinculos.clear();
    FLinhaDoVinculo.clear();
    FErros.Clear();
    const TMVApplication &app = TMVApplication::GetInstance();
    FOperadora_ID = app.GetVarText(QStringLiteral("Operadora_ID"));
    FOperadoraCompetencia_ID = app.GetVarText(QStringLiteral("OperadoraCompetencia_ID")).toInt();
    FDb = TMVFWDBConnection::GetInstance().GetConnection();
}

void TImportaMovimentoCSV::Notificar(const QString &texto, int maximo, int posicao)
{
    FSubjectInfo.VarText = texto;
    FSubjectInfo.Max = maximo;
    FSubjectInfo.Position = posicao;
    NotifyObservers();
}

bool TImportaMovimentoCSV::ImportarArquivo(const QString &nomeArquivo)
{
    Reiniciar();
    Notificar(QStringLiteral("Importando Movimento"), 100, 0);

    TMVDelimitedTextFile arquivo(nomeArquivo);
    arquivo.SetFieldsCount(TMovimentoCSVLayout::MaxCampos);
    arquivo.SetSkipBlankLines(true);
    arquivo.SetFirstLineIsHeader(FPrimeiraLinhaCabecalho);
    // Opened before the transaction starts, so a file that cannot be read returns with
    // FArquivoAberto still false and no database work done.
    if (!Abrir(arquivo))
        return false;
    FArquivoAberto = true;

    // Rolled back on every way out but the confirmation at the end.
    TMVTransacao transacao(FDb);
    FConsultas.Carregar(FDb, FOperadora_ID);
    // The rules receive the address of FConsultas, whose movements are loaded only later by
    // PrepararRegras. FConsultas is declared before FRegras and is therefore destroyed after it.
    FRegras = std::make_unique<TMovimentoCSVRegras>(FOperadoraCompetencia_ID, &FConsultas);

    const bool lido = LerLinhas(arquivo);
    arquivo.Close();
    // A file without a single movement line is not the file the user meant:
    // reporting success would hide it (and replace nothing).
    if (lido && FLinhasDeDados == 0)
        FErros.AddError(QStringLiteral("O arquivo não contém nenhum movimento para importar."));
    // A false lido means the user cancelled; the empty-file error above is not added in that case,
    // so a cancelled run is not reported as an empty file. Leaving here also undoes a deletion
    // made by PrepararRegras.
    if (!lido || FErros.HasError())
        return false;
    if (!Gravar())
        return false;
    transacao.Confirmar();
    // The counts are filled after the confirmation, so they stay at zero for an import that was
    // refused, cancelled or failed.
    FQuantidadeImportada = static_cast<int>(FAceitos.size());
    FQuantidadeVinculos = static_cast<int>(FVinculos.size());
    return true;
}

// Both ways of failing, a false return and an EMVFileError, end in FMensagemErro and false. Other
// exceptions pass through to the caller.
bool TImportaMovimentoCSV::Abrir(TMVDelimitedTextFile &arquivo)
{
    try {
        if (arquivo.Open())
            return true;
        FMensagemErro = arquivo.ErrorMessage();
    } catch (const EMVFileError &e) {
        FMensagemErro = e.message();
    }
    return false;
}

bool TImportaMovimentoCSV::LerLinhas(TMVDelimitedTextFile &arquivo)
{
    QString linha;
    int lidas = 0;
    while (!arquivo.Eof()) {
        arquivo.ReadLine(linha);
        // Observers hear of every LinhasPorNotificacao-th line read (100, 200, ...), counting
        // lines without values too, but cancellation is tested after each line.
        if (++lidas % LinhasPorNotificacao == 0)
            Notificar(QStringLiteral("Importando Movimento"), 100, arquivo.GetReadParcent());
        if (Canceled()) {
            FCancelado = true;
            return false;
        }
        // A line of nothing but delimiters comes without values.
        if (!arquivo.Values().isEmpty()) {
            ++FLinhasDeDados;
            ProcessarLinha(arquivo);
        }
    }
    Notificar(QStringLiteral("Importando Movimento"), 100, 100);
    // Tested once more because the final notification may be where the user cancels; nothing has
    // been inserted yet at this point.
    if (Canceled()) {
        FCancelado = true;
        return false;
    }
    return true;
}

// Takes one line from layout to acceptance, in an order where each check relies on the one before:
// the number of fields, then their format, then their conversion into the record, then the
// movement rules. The caller must pass a line with at least one value, since the type is read from
// the first without a test.
void TImportaMovimentoCSV::ProcessarLinha(const TMVDelimitedTextFile &arquivo)
{
    const int numero = arquivo.GetCurrentLineNumber();
    const QString texto = arquivo.LastLine();
    if (const QString recusa = arquivo.LineRefusal(); !recusa.isEmpty()) {
        Erro(numero, texto, recusa);
        return;
    }
    const QStringList &valores = arquivo.Values();
    const QString tipo = valores.at(0).toUpper();
    if (!VerificarLayout(numero, texto, valores, tipo))
        return;

    const QStringList formato = TMovimentoCSVLayout::VerificarFormato(tipo, valores);
    if (!formato.isEmpty()) {
        Erro(numero, texto, formato.join(CRLF));
        return;
    }

    // One record for every line: its field list, which the rules read, is
    // built once.
    Tmovimento &movimento = FRegistro;
    // Clearing comes first because the record still holds the previous line; the competence must
    // therefore be set again for each line, before the rules read it.
    movimento.Clear();
    movimento.SetOperadoraCompetencia_ID(FOperadoraCompetencia_ID);
    const QString conversao = TMovimentoCSVLayout::Preencher(tipo, valores, movimento);
    if (!conversao.isEmpty()) {
        Erro(numero, texto, conversao);
        return;
    }

    PrepararRegras();
    if (!FRegras->Valido(movimento)) {
        Erro(numero, texto, FRegras->Mensagem());
        return;
    }
    Aceitar(movimento, numero, texto, valores);
}

// Checks that the line has enough fields for the later steps. A known type with too few fields
// gets its own message; an unknown type with a valid count passes this check and is left to the
// later ones.
bool TImportaMovimentoCSV::VerificarLayout(int numero, const QString &texto, const QStringList &valores,
                                           const QString &tipo)
{
    const int quantidade = static_cast<int>(valores.size());
    if (!TMovimentoCSVLayout::QuantidadeValida(quantidade)) {
        Erro(numero, texto, TMovimentoCSVLayout::MensagemQuantidade(numero, quantidade));
        return false;
    }
    if (TMovimentoCSVLayout::TipoConhecido(tipo) && quantidade < TMovimentoCSVLayout::CamposNecessarios(tipo)) {
        Erro(numero, texto, TMovimentoCSVLayout::MensagemCurta(numero, tipo, quantidade));
        return false;
    }
    return true;
}

void TImportaMovimentoCSV::PrepararRegras()
{
    // Done when the first line reaches the rules, so that they see the
    // competence as it will be; undone with everything else on a refusal.
    if (FRegrasPreparadas)
        return;
    // The deletion must precede the loading, or the rules would compare the new lines with
    // movements that are about to be replaced.
    if (FExcluirDados)
        TmovimentoDAL().ExcluirTodoMovimento(FOperadoraCompetencia_ID);
    FConsultas.CarregarMovimentos(FDb, FOperadoraCompetencia_ID);
    FRegrasPreparadas = true;
}

void TImportaMovimentoCSV::Aceitar(const Tmovimento &movimento, int numero, const QString &texto,
                                   const QStringList &valores)
{
    const auto anterior = FAceitoPorChave.constFind(ChaveExata(movimento));
    const bool existe = anterior != FAceitoPorChave.constEnd();
    if (movimento.TipoMovimento_ID() != QLatin1String("V")) {
        if (existe) {
            Erro(numero, texto,
                 QStringLiteral("Campos chaves duplicados.") + CRLF + CRLF + QStringLiteral("CNPJ/CPF: ")
                     + movimento.CNPJCPF() + CRLF + QStringLiteral("CNES: ") + movimento.CNES() + CRLF
                     + QStringLiteral("Municipio: ") + QString::number(movimento.Municipio_ID()) + CRLF
                     + QStringLiteral("Linha anterior: ") + QString::number(FAceitos.at(*anterior).NumeroLinha));
            return;
        }
        Adicionar(movimento, numero);
        return;
    }
    Vincular(existe ? *anterior : Adicionar(movimento, numero), numero, texto, valores);
}

// Takes the movement by value, so the keys are set on the copy and not on the shared FRegistro.
// The index is read before the append, which makes it the new element's position in FAceitos.
int TImportaMovimentoCSV::Adicionar(Tmovimento movimento, int numero)
{
    // A key of the file (1, 2, ...); the stored one is reserved when the
    // file is written (TMovimentoImportacaoGravacao::ReservarChaves).
    movimento.SetMovimento_ID(++FMovimentoID);
    movimento.SetPrestador_ID(
        FConsultas.Prestador(movimento.CNPJCPF(), movimento.CNES(), movimento.Municipio_ID()));
    const int indice = static_cast<int>(FAceitos.size());
    FAceitos.append({ movimento, numero });
    FAceitoPorChave.insert(ChaveExata(movimento), indice);
    return indice;
}

void TImportaMovimentoCSV::Vincular(int indice, int numero, const QString &texto, const QStringList &valores)
{
    const int planoId = FConsultas.Plano(valores.at(TMovimentoCSVLayout::CampoTipoPlano),
                                         valores.at(TMovimentoCSVLayout::CampoCodigoPlano));
    // The movement may already have been added by Aceitar, but the error recorded here keeps the
    // whole file from being stored. Later lines with the same key are still checked against that
    // movement.
    if (planoId == 0) {
        Erro(numero, texto, QStringLiteral("Plano não cadastrado"));
        return;
    }
    const int movimentoId = FAceitos.at(indice).Movimento.Movimento_ID();
    const QString chave = ChaveVinculo(movimentoId, planoId);
    const auto repetido = FLinhaDoVinculo.constFind(chave);
    if (repetido != FLinhaDoVinculo.constEnd()) {
        // The same plan twice would be filed twice: the repetition is left out.
        FErros.AddAlert(numero, texto,
                        QStringLiteral("Plano já vinculado a este prestador na linha %1; a linha repetida foi "
                                       "desconsiderada.")
                            .arg(*repetido));
        return;
    }
    FLinhaDoVinculo.insert(chave, numero);
    FVinculos.append({ movimentoId, planoId });
}

// Stores the movements before the links, which refer to them by the file's keys. A false return
// means the user cancelled, and the caller then leaves without confirming, so the rows already
// inserted are rolled back.
bool TImportaMovimentoCSV::Gravar()
{
    const int total = static_cast<int>(FAceitos.size());
    Notificar(QStringLiteral("Salvando Movimento"), total, 0);
    TMovimentoImportacaoGravacao gravacao(FDb);
    gravacao.ReservarChaves(total);
    for (int i = 0; i < total; ++i) {
        gravacao.InserirMovimento(FAceitos.at(i).Movimento);
        if ((i + 1) % LinhasPorNotificacao == 0) {
            Notificar(QStringLiteral("Salvando Movimento"), total, i + 1);
            if (Canceled()) {
                FCancelado = true;
                return false;
            }
        }
    }
    Notificar(QStringLiteral("Salvando Movimento"), total, total);

    Notificar(QStringLiteral("Salvando Vínculo"), 1, 0);
    for (const TVinculo &vinculo : FVinculos)
        gravacao.InserirVinculo(vinculo.Movimento_ID, vinculo.Plano_ID);
    gravacao.Concluir();
    Notificar(QStringLiteral("Salvando Vínculo"), 1, 1);
    // Last point where a cancel still counts: the caller confirms the transaction right after a
    // true return.
    if (Canceled()) {
        FCancelado = true;
        return false;
    }
    return true;
}

void TImportaMovimentoCSV::Erro(int numero, const QString &texto, const QString &mensagem)
{
    FErros.AddError(numero, texto, mensagem);
}
