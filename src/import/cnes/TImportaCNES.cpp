/*
 * Loads an update file into the CNES table inside one transaction and reports the outcome as a
 * boolean with a message, or as an exception. Executar resets the run's state and checks file,
 * connection, format and version; Importar then loads the manual rows, deletes the others,
 * prepares the insert and reads the file. Lines that convert reach Receber, which drops repeats,
 * sets conflicts with manual rows aside and inserts the rest. Conflicts are settled after the last
 * line, then the version is stamped and the transaction confirmed; leaving before that undoes the
 * load.
 */
#include "TImportaCNES.h"

#include "EMVException.h"
#include "MVData.h"
#include "MVEnvironment.h"
#include "MVFormat.h"
#include "MVString.h"
#include "TCNESConversorLinha.h"
#include "TCNESRegistroSql.h"
#include "TMVTransacao.h"
#include "text/TMVDelimitedTextFile.h"

#include <QFileInfo>
#include <QSqlError>

namespace
{

QString NL(int count = 1)
{
    return MVEnvironment::NewLine(count);
}

// The flag value that both the load of the manual rows and the delete of the file rows bind, so
// the two statements split the table at the same place.
QString Manual()
{
    return QStringLiteral("S");
}

} // namespace

TImportaCNES::TImportaCNES(const QString &NomeTabela, const QSqlDatabase &Conn)
    : FConn(Conn)
    , FNomeTabela(NomeTabela.trimmed())
{
    // The name is spliced into the SQL text by Sql, since an identifier cannot be a bound
    // parameter; it is therefore checked once here, before a statement is built.
    MVData::CheckIdentifier(FNomeTabela);
}

TImportaCNES::~TImportaCNES() = default;

QString TImportaCNES::Sql(const QString &text) const
{
    return QString(text).replace(QStringLiteral("<tabela>"), FNomeTabela);
}

// Clears what the previous run left, so one object can run several files. FDecisao and FResolvedor
// are settings of the caller and survive.
void TImportaCNES::Reiniciar(const QString &nomeArquivo, bool verificarVersao)
{
    FNomeArquivo = nomeArquivo;
    FVerificarAtualizacao = verificarVersao;
    FMSGErro.clear();
    FTeveConflito = false;
    FCancelado = false;
    FCount = 0;
    FslCNES.Limpar();
    FdsInsert.reset();
    FvtRegistrosInclusoManual.clear();
    FIndiceManual.clear();
    FQuantidadeConflitos = 0;
    FDecisaoAplicada = FDecisao;
    FErros.clear();
    FQuantidadeErros = 0;
    FAvisos.clear();
    FQuantidadeAvisos = 0;
    FRegistrosGravados = 0;
    FLinhasRepetidas = 0;
    FLinhasDeDados = 0;
    FFormato = TFormato::OitoCampos;
    FCabecalho.clear();
    FMesExtrato = QDate();
    FUltimaAlteracaoExtrato = QDate();
    FExtratoAnterior = false;
    // The reading reports a percentage and Importar adds one step before the version is stamped
    // and one after the commit: 100 + 1 + 1 = 102.
    FSubjectInfo.Max = 102;
    FSubjectInfo.Position = 0;
    FSubjectInfo.VarText.clear();
    FSubjectInfo.UserCanceled = false;
}

bool TImportaCNES::Executar(const QString &nomeArquivo, bool VerificarVersao)
{
    Reiniciar(nomeArquivo, VerificarVersao);
    NotifyObservers();
    if (!NomeArquivoValido())
        return false;
    if (!FConn.isValid() || !FConn.isOpen()) {
        FMSGErro = QStringLiteral("O Banco de dados da CNES não está conectado.");
        return false;
    }
    // Sets FFormato, on which the version checks below and the choice of reader in Importar
    // depend.
    if (!DetectarFormato())
        return false;
    if (FFormato == TFormato::OitoCampos && VerificarVersao && !AtualizacaoDisponivel()) {
        FMSGErro = QStringLiteral("Não existe nenhuma atualização disponível no momento.");
        return false;
    }
    // The month of a published file name is known now: an older extract is
    // refused before a single line is read.
    if (FFormato == TFormato::Extrato && FMesExtrato.isValid() && !MesDoExtratoAceito())
        return false;
    // Failures inside the import leave as one exception type with a common heading. The
    // transaction object lives in Importar, so it is already gone when a handler here runs.
    try {
        if (!Importar())
            return false;
    } catch (const EMVException &e) {
        throw EMVException(
            QStringLiteral("Ocorreu um erro ao importar a CNES.") + NL(2) + e.message());
    } catch (const std::exception &e) {
        throw EMVException(QStringLiteral("Ocorreu um erro ao importar a CNES.") + NL(2)
            + QString::fromUtf8(e.what()));
    }
    FMSGErro = QStringLiteral("Atualização concluída com sucesso");
    // Only an extract can succeed with bad lines; the eight-field reader ends in ComErros as soon
    // as one was counted.
    if (FFormato == TFormato::Extrato && FQuantidadeErros > 0)
        FMSGErro += NL(2) + MensagemLinhasIgnoradas();
    return true;
}

bool TImportaCNES::NomeArquivoValido()
{
    if (MVString::Empty(FNomeArquivo)) {
        FMSGErro = QStringLiteral(
            "Informe o nome do arquivo que contém os dados de Atualização da CNES");
        return false;
    }
    // A folder exists too, hence the separate isFile test.
    const QFileInfo info(FNomeArquivo);
    if (!info.exists() || !info.isFile()) {
        FMSGErro = QStringLiteral("O Arquivo informado não existe.") + NL(2)
            + QStringLiteral("Arquivo: ") + FNomeArquivo;
        return false;
    }
    // suffix() is the part after the last dot, lowered: "dados.CSV" passes, "dados.csv.zip" does
    // not.
    const QString extensao = info.suffix().toLower();
    if (extensao != QLatin1String("csv") && extensao != QLatin1String("txt")) {
        FMSGErro = QStringLiteral("O Arquivo informado não contém uma extensão válida.") + NL()
            + QStringLiteral("Extensões permitidas: .csv e .txt") + NL(2)
            + QStringLiteral("Arquivo: ") + FNomeArquivo;
        return false;
    }
    return true;
}

// A register without a version date takes the file. Otherwise its date must be strictly earlier
// than the fixed one: stamped 2017-03-01, the comparison is false and the file is refused.
bool TImportaCNES::AtualizacaoDisponivel()
{
    const QDate ultima = UltimaAtualizacao();
    return !ultima.isValid() || ultima < DataUltimaAtualizacao();
}

QDate TImportaCNES::UltimaAtualizacao()
{
    QSqlQuery query(FConn);
    // max() gives one row even when versao is empty, so a missing row counts as a failure. The
    // empty table shows up as a null value, which toDate turns into an invalid date.
    if (!query.exec(
            QStringLiteral("select max(DTUltimaAtualizacao) as UltimaAtualizacao from versao"))
        || !query.next())
        throw EMVDatabaseError(
            QStringLiteral("Ocorreu um erro ao tentar verificar a versão do banco de dados CNES")
            + NL(2) + query.lastError().text());
    return query.value(0).toDate();
}

bool TImportaCNES::Importar()
{
    TMVTransacao transacao(
        FConn, QStringLiteral("Não foi possível iniciar a transação no banco de dados da CNES."));
    // Declared after the transaction, so it is destroyed first: on an early return or an exception
    // the prepared insert is released before the transaction ends.
    struct TLiberarInsert {
        std::unique_ptr<QSqlQuery> &Query;
        ~TLiberarInsert() { Query.reset(); }
    } liberar { FdsInsert };

    // The manual codes must be indexed before the first line is read, because Receber looks them
    // up; the old file rows must be gone before the inserts, because the new file usually brings
    // the same codes again.
    CarregarRegistrosManuais();
    ExcluirRegistrosDoArquivo();
    PrepararInsert();

    const TLeitura leitura
        = FFormato == TFormato::Extrato ? LerExtrato() : LerArquivoOitoCampos();
    switch (leitura) {
    // The reader has already put its own message in FMSGErro.
    case TLeitura::NaoAberto:
        return false;
    case TLeitura::Cancelada:
        FCancelado = true;
        FMSGErro = MensagemCancelada();
        return false;
    case TLeitura::ComErros:
        FMSGErro = MensagemErros();
        return false;
    case TLeitura::Vazia:
        FMSGErro = MensagemArquivoVazio();
        return false;
    case TLeitura::Concluida:
        break;
    }
    if (!ResolverConflitos()) {
        FCancelado = true;
        FMSGErro = QStringLiteral("Atualização da CNES cancelada. O cadastro não foi alterado.");
        return false;
    }
    // A renamed extract's month comes from its lines: checked now, and a
    // refusal rolls the whole load back.
    if (FFormato == TFormato::Extrato && !FMesExtrato.isValid()) {
        // The latest change date is cut to the first day of its month, the form the version record
        // is compared in: the 17th of May becomes the 1st of May. With no valid date in the lines
        // the month stays invalid, and the version record is then left alone.
        if (FUltimaAlteracaoExtrato.isValid())
            FMesExtrato = QDate(FUltimaAlteracaoExtrato.year(), FUltimaAlteracaoExtrato.month(), 1);
        if (FMesExtrato.isValid() && !MesDoExtratoAceito())
            return false;
    }
    Progresso(FSubjectInfo.Position + 1);
    // The extract's month says what the register holds, forced or not; the
    // eight-field file stamps its fixed date unless forced.
    if (FFormato == TFormato::Extrato ? FMesExtrato.isValid() : FVerificarAtualizacao)
        RegistrarVersao();
    // Releases the statement before the commit; the guard above later resets an empty pointer,
    // which does nothing.
    FdsInsert.reset();
    transacao.Confirmar();
    Progresso(FSubjectInfo.Position + 1);
    return true;
}

// Fills the list shown to the resolver and the index from code to list position. The position is
// the size before the append, so the first row gets 0. GuardarConflito only appends behind these
// rows, which keeps the positions valid for the whole run.
void TImportaCNES::CarregarRegistrosManuais()
{
    QSqlQuery query(FConn);
    query.setForwardOnly(true);
    query.prepare(Sql(
        QStringLiteral("select * from <tabela> where INCLUSAO_MANUAL = :pManual order by CNES")));
    query.bindValue(0, Manual());
    if (!query.exec())
        ErroGravacao(query, 0);
    while (query.next()) {
        TCNESLinhaConflito linha;
        linha.Tipo = QString::fromLatin1(TCNESLinhaConflito::TipoBanco);
        linha.ExisteNosDigitados = QStringLiteral("N");
        linha.Registro = TCNESRegistroSql::Ler(query.record());
        FIndiceManual.insert(
            linha.Registro.CNES, static_cast<int>(FvtRegistrosInclusoManual.size()));
        FvtRegistrosInclusoManual.append(linha);
    }
}

void TImportaCNES::ExcluirRegistrosDoArquivo()
{
    // Rows of earlier files go; manual rows stay (a row without the flag,
    // from before the column existed, came from a file).
    QSqlQuery query(FConn);
    // With a plain <> a null flag would compare as null and the row would stay; "is distinct from"
    // counts null as different from "S".
    query.prepare(Sql(
        QStringLiteral("delete from <tabela> where INCLUSAO_MANUAL is distinct from :pManual")));
    query.bindValue(0, Manual());
    if (!query.exec())
        ErroGravacao(query, 0);
}

// Prepared once and executed for each inserted line. Its placeholders have the names and order of
// those in SubstituirRegistrosManuais, because TCNESRegistroSql::Bind fills both statements; a new
// column has to be added in all three places.
void TImportaCNES::PrepararInsert()
{
    FdsInsert = std::make_unique<QSqlQuery>(FConn);
    FdsInsert->setForwardOnly(true);
    const QString sql
        = Sql(QStringLiteral("insert into <tabela> (RAZAOSOCIAL, NOMEFANTASIA, CNPJ, MUNICIPIO_ID, "
                             "UF, DTINCLUSAO, URGENCIA24H, "
                             "INCLUSAO_MANUAL, CNPJ_MANTENEDORA, CNES) values (:pRazaoSocial, "
                             ":pNomeFantasia, :pCNPJ, :pMunicipio_ID, :pUF, :pDtInclusao, "
                             ":pUrgencia24H, :pInclusao_Manual, :pCNPJMantenedora, :pCNES)"));
    if (!FdsInsert->prepare(sql))
        ErroGravacao(*FdsInsert, 0);
}

TImportaCNES::TLeitura TImportaCNES::LerArquivoOitoCampos()
{
    TMVDelimitedTextFile arquivo(FNomeArquivo);
    arquivo.SetSkipBlankLines(true);
    arquivo.SetFieldsCount(TCNESConversorLinha::QuantidadeCampos);
    if (!arquivo.Open()) {
        FMSGErro = arquivo.ErrorMessage();
        return TLeitura::NaoAberto;
    }
    const TLeitura leitura = LerArquivo(arquivo);
    arquivo.Close();
    return leitura;
}

// Reads to the end even after a bad line, so that the user gets the errors of the whole file at
// once. A cancel is tested before the errors and wins over them.
TImportaCNES::TLeitura TImportaCNES::LerArquivo(TMVDelimitedTextFile &arquivo)
{
    QString linha;
    int desdeAvisar = 0;
    while (!arquivo.Eof()) {
        if (Canceled())
            return TLeitura::Cancelada;
        arquivo.ReadLine(linha);
        if (TratarLinha(arquivo, linha) && ++desdeAvisar >= TamanhoBloco) {
            desdeAvisar = 0;
            Progresso(arquivo.GetReadParcent());
            // Asked again right after the notification, so a cancel made by an observer takes
            // effect before another line is read.
            if (Canceled())
                return TLeitura::Cancelada;
        }
    }
    Progresso(arquivo.GetReadParcent());
    if (Canceled())
        return TLeitura::Cancelada;
    if (FQuantidadeErros > 0)
        return TLeitura::ComErros;
    return FLinhasDeDados == 0 ? TLeitura::Vazia : TLeitura::Concluida;
}

// Returns whether the line counts as data, good or bad. The fields come from the reader; linha
// itself serves only to quote the line in the error and warning lists.
bool TImportaCNES::TratarLinha(TMVDelimitedTextFile &arquivo, const QString &linha)
{
    const int numeroLinha = arquivo.GetCurrentLineNumber();
    // A refused line is recorded as an error and its fields are not looked at.
    if (const QString recusa = arquivo.LineRefusal(); !recusa.isEmpty()) {
        ++FLinhasDeDados;
        AdicionarErro(numeroLinha, linha, recusa);
        return true;
    }
    const QStringList &campos = arquivo.Values();
    if (campos.isEmpty())
        return false; // nothing but delimiters and blanks
    ++FLinhasDeDados;
    TCNESRegistro registro;
    QString erro;
    QString aviso;
    if (!TCNESConversorLinha::Converter(campos, numeroLinha, registro, erro, &aviso)) {
        AdicionarErro(numeroLinha, linha, erro);
        return true;
    }
    if (!aviso.isEmpty())
        AdicionarAviso(numeroLinha, linha, aviso);
    Receber(registro, numeroLinha);
    return true;
}

void TImportaCNES::Receber(const TCNESRegistro &registro, int numeroLinha)
{
    if (!FslCNES.Registrar(registro.CNES)) {
        ++FLinhasRepetidas;
        return;
    }
    if (FIndiceManual.contains(registro.CNES)) {
        GuardarConflito(registro, numeroLinha);
        return;
    }
    // Once a line of the eight-field file is bad nothing will be kept: the
    // rest is only checked. The extract leaves its bad lines out.
    if (FQuantidadeErros == 0 || FFormato == TFormato::Extrato)
        Inserir(registro, numeroLinha);
}

// Marks the manual row and appends the file's row, so each conflict shows up as two rows with "S"
// and the manual rows without a counterpart keep "N". The file's row is not inserted; its line
// number is kept for an error message during a later replacement.
void TImportaCNES::GuardarConflito(const TCNESRegistro &registro, int numeroLinha)
{
    FvtRegistrosInclusoManual[FIndiceManual.value(registro.CNES)].ExisteNosDigitados
        = QStringLiteral("S");
    TCNESLinhaConflito linha;
    linha.Tipo = QString::fromLatin1(TCNESLinhaConflito::TipoArquivo);
    linha.ExisteNosDigitados = QStringLiteral("S");
    linha.Registro = registro;
    linha.NumeroLinha = numeroLinha;
    FvtRegistrosInclusoManual.append(linha);
    ++FQuantidadeConflitos;
    FTeveConflito = true;
}

void TImportaCNES::Inserir(const TCNESRegistro &registro, int numeroLinha)
{
    TCNESRegistroSql::Bind(*FdsInsert, registro);
    if (!FdsInsert->exec())
        ErroGravacao(*FdsInsert, numeroLinha);
    // FRegistrosGravados is the result for the caller, FCount the number shown in the progress
    // text.
    ++FRegistrosGravados;
    ++FCount;
}

bool TImportaCNES::ResolverConflitos()
{
    FDecisaoAplicada = FDecisao;
    if (!FTeveConflito)
        return true;
    // A resolver, when set, overrides the fixed decision. It is called with the transaction still
    // open, so the deletes and inserts stay pending until it answers; without conflicts it is not
    // called.
    if (FResolvedor)
        FDecisaoAplicada = FResolvedor(FvtRegistrosInclusoManual);
    switch (FDecisaoAplicada) {
    case TCNESDecisaoConflito::Cancelar:
        return false;
    case TCNESDecisaoConflito::Substituir:
        SubstituirRegistrosManuais();
        return true;
    // Nothing to write: the manual rows were not deleted and the conflicting file rows were not
    // inserted.
    case TCNESDecisaoConflito::Manter:
        return true;
    }
    return true;
}

void TImportaCNES::SubstituirRegistrosManuais()
{
    QSqlQuery query(FConn);
    const QString sql
        = Sql(QStringLiteral("update <tabela> set RAZAOSOCIAL = :pRazaoSocial, NOMEFANTASIA = "
                             ":pNomeFantasia, CNPJ = :pCNPJ, "
                             "MUNICIPIO_ID = :pMunicipio_ID, UF = :pUF, DTINCLUSAO = :pDtInclusao, "
                             "URGENCIA24H = :pUrgencia24H, "
                             "INCLUSAO_MANUAL = :pInclusao_Manual, "
                             "CNPJ_MANTENEDORA = :pCNPJMantenedora where CNES = :pCNES"));
    if (!query.prepare(sql))
        ErroGravacao(query, 0);
    // The list holds manual rows and file rows together; only the latter carry the new values, and
    // each overwrites the row with its code.
    for (const TCNESLinhaConflito &linha : std::as_const(FvtRegistrosInclusoManual)) {
        if (linha.Tipo != QLatin1String(TCNESLinhaConflito::TipoArquivo))
            continue;
        TCNESRegistroSql::Bind(query, linha.Registro);
        if (!query.exec())
            ErroGravacao(query, linha.NumeroLinha);
        // Replacements add to the inserts: 10 inserted and 2 replaced give 12.
        ++FRegistrosGravados;
    }
}

// Empties the table first, so the new date is the only one. Without that, a forced older extract
// would be hidden behind the later date, since UltimaAtualizacao reads the maximum.
void TImportaCNES::RegistrarVersao()
{
    QSqlQuery query(FConn);
    if (!query.exec(QStringLiteral("delete from versao")))
        ErroGravacao(query, 0);
    query.prepare(
        QStringLiteral("insert into versao (DTULTIMAATUALIZACAO) values (:pDtUltimaAtualizacao)"));
    query.bindValue(0, FFormato == TFormato::Extrato ? FMesExtrato : DataUltimaAtualizacao());
    if (!query.exec())
        ErroGravacao(query, 0);
}

void TImportaCNES::AdicionarErro(int numeroLinha, const QString &linha, const QString &mensagem)
{
    // Counted before the limit is tested: 1200 bad lines give a count of 1200 and a list of 1000.
    ++FQuantidadeErros;
    if (FErros.size() >= MaxErrosGuardados)
        return;
    // A line of garbage may be huge; the list keeps enough to recognise it.
    constexpr int TamanhoMaximoLinha = 200;
    FErros.append({ numeroLinha, linha.left(TamanhoMaximoLinha), mensagem });
}

void TImportaCNES::AdicionarAviso(int numeroLinha, const QString &linha, const QString &mensagem)
{
    // Same limit as for errors, but a warning does not stop the line from being loaded.
    ++FQuantidadeAvisos;
    if (FAvisos.size() >= MaxErrosGuardados)
        return;
    constexpr int TamanhoMaximoLinha = 200;
    FAvisos.append({ numeroLinha, linha.left(TamanhoMaximoLinha), mensagem });
}

void TImportaCNES::Progresso(int posicao)
{
    FSubjectInfo.Position = posicao;
    FSubjectInfo.VarText = MVFormat::FormatFloat(QStringLiteral("###,###,###,##0"), FCount);
    NotifyObservers();
}

QString TImportaCNES::MensagemErros() const
{
    constexpr int Mostrados = 10;
    QString texto = QStringLiteral("O arquivo de atualização da CNES contém %1 linha(s) com erro. "
                                   "O cadastro não foi alterado.")
                        .arg(FQuantidadeErros)
        + NL(2) + QStringLiteral("Arquivo: ") + FNomeArquivo + NL();
    for (int i = 0; i < FErros.size() && i < Mostrados; ++i)
        texto += NL() + FErros.at(i).Mensagem;
    // The rest is taken from the full count, not from the capped list: 25 errors show 10 messages
    // and "mais 15".
    if (FQuantidadeErros > Mostrados)
        texto += NL() + QStringLiteral("... e mais %1 erro(s).").arg(FQuantidadeErros - Mostrados);
    return texto;
}

QString TImportaCNES::MensagemArquivoVazio() const
{
    return QStringLiteral(
               "O arquivo informado não contém registros da CNES. O cadastro não foi alterado.")
        + NL(2) + QStringLiteral("Arquivo: ") + FNomeArquivo;
}

// Always throws, so callers need no return after it. A numeroLinha of 0 means the statement
// belongs to no line of the file, and the line is left out of the text.
void TImportaCNES::ErroGravacao(const QSqlQuery &query, int numeroLinha) const
{
    QString texto = QStringLiteral("Erro ao tentar salvar os dados no banco.") + NL()
        + QStringLiteral("Error: ") + query.lastError().text();
    if (numeroLinha > 0)
        texto += NL() + QStringLiteral("Linha do arquivo: %1").arg(numeroLinha);
    throw EMVDatabaseError(texto);
}
