// The national establishment extract's side of TImportaCNES: telling the
// file apart, its month and its lines.
#include "TImportaCNES.h"

#include "EMVException.h"
#include "MVEnvironment.h"
#include "TCNESExtratoLayout.h"
#include "TCNESExtratoLinha.h"
#include "text/TMVTextFile.h"

namespace
{

// Month and year are enough for the message, as extracts are compared by month: 2017-03-01 reads
// "03/2017".
QString MesAno(const QDate &data)
{
    return data.toString(QStringLiteral("MM/yyyy"));
}

} // namespace

// False means the file could not be opened or read, not that its format is unknown: a first line
// that is no extract header selects the eight-field format, whose reader then judges the lines.
bool TImportaCNES::DetectarFormato()
{
    FFormato = TFormato::OitoCampos;
    try {
        TMVTextFile arquivo(FNomeArquivo);
        arquivo.SetSkipBlankLines(true);
        if (!arquivo.Open()) {
            FMSGErro = arquivo.ErrorMessage();
            return false;
        }
        QString primeira;
        arquivo.ReadLine(primeira);
        if (!TCNESExtratoLayout::Reconhece(primeira))
            return true;
        FFormato = TFormato::Extrato;
        // Kept so that LerExtrato can build its column layout from it.
        FCabecalho = primeira;
        // Stays invalid when the name tells no month; Importar then derives it from the lines.
        FMesExtrato = TCNESExtratoLayout::MesDoNomeArquivo(FNomeArquivo);
        return true;
    } catch (const EMVException &e) {
        // Executar calls this outside its try block, so a read failure is turned into a message
        // here.
        FMSGErro = e.message();
        return false;
    }
}

// Called before reading when the file name gave the month, otherwise after the last line. The same
// month is accepted, so an extract can be applied again: with the register at May, May passes and
// April is refused. A forced run does not query the version at all.
bool TImportaCNES::MesDoExtratoAceito()
{
    if (!FVerificarAtualizacao)
        return true;
    const QDate ultima = UltimaAtualizacao();
    if (!ultima.isValid() || ultima <= FMesExtrato)
        return true;
    FExtratoAnterior = true;
    FMSGErro = QStringLiteral("O extrato da CNES informado é de %1, anterior à atualização já "
                              "aplicada ao cadastro (%2). O cadastro não foi alterado.")
                   .arg(MesAno(FMesExtrato), MesAno(ultima))
        + MVEnvironment::NewLine(2) + QStringLiteral("Arquivo: ") + FNomeArquivo;
    return false;
}

TImportaCNES::TLeitura TImportaCNES::LerExtrato()
{
    TCNESExtratoLayout layout;
    // A header that cannot be used ends as NaoAberto, because Importar keeps the reader's message
    // for that result.
    if (!layout.LerCabecalho(FCabecalho, FMSGErro)) {
        FMSGErro += MVEnvironment::NewLine(2) + QStringLiteral("Arquivo: ") + FNomeArquivo;
        return TLeitura::NaoAberto;
    }
    TMVTextFile arquivo(FNomeArquivo);
    arquivo.SetSkipBlankLines(true);
    if (!arquivo.Open()) {
        FMSGErro = arquivo.ErrorMessage();
        return TLeitura::NaoAberto;
    }
    TCNESExtratoLinha campos;
    QString linha;
    arquivo.ReadLine(linha); // the header, after any blank lines
    int desdeAvisar = 0;
    while (!arquivo.Eof()) {
        if (Canceled())
            return TLeitura::Cancelada;
        arquivo.ReadLine(linha);
        const int numeroLinha = arquivo.GetCurrentLineNumber();
        if (const QString recusa = arquivo.LineRefusal(); !recusa.isEmpty()) {
            ++FLinhasDeDados;
            AdicionarErro(numeroLinha, linha, recusa);
        } else {
            TratarLinhaExtrato(layout, campos, numeroLinha, linha);
        }
        // Every line read counts here, bad ones included, unlike in LerArquivo, where lines
        // without fields are left out.
        if (++desdeAvisar >= TamanhoBloco) {
            desdeAvisar = 0;
            Progresso(arquivo.GetReadParcent());
            if (Canceled())
                return TLeitura::Cancelada;
        }
    }
    Progresso(arquivo.GetReadParcent());
    if (Canceled())
        return TLeitura::Cancelada;
    // Conflicts count as taken: a file with 0 inserts and 3 conflicts is complete and goes on to
    // the decision. Bad lines matter only when nothing was taken.
    if (FRegistrosGravados + FQuantidadeConflitos + FLinhasRepetidas > 0)
        return TLeitura::Concluida;
    // Not one line could be taken: the register is not emptied for that.
    return FQuantidadeErros > 0 ? TLeitura::ComErros : TLeitura::Vazia;
}

void TImportaCNES::TratarLinhaExtrato(const TCNESExtratoLayout &layout, TCNESExtratoLinha &campos,
    int numeroLinha, const QString &linha)
{
    ++FLinhasDeDados;
    QString erro;
    if (!campos.Separar(linha, erro)) {
        // The error text is filled in last, so a percent sign followed by a digit inside it is not
        // mistaken for a placeholder.
        AdicionarErro(numeroLinha, linha, QStringLiteral("Linha %1: %2").arg(numeroLinha).arg(erro));
        return;
    }
    TCNESRegistro registro;
    QString aviso;
    if (!layout.Converter(campos, numeroLinha, registro, erro, aviso)) {
        AdicionarErro(numeroLinha, linha, erro);
        return;
    }
    if (!aviso.isEmpty())
        AdicionarAviso(numeroLinha, linha, aviso);
    // Done before Receber, so repeated and conflicting lines also help to date the extract; lines
    // that failed to convert do not. The starting value is a null date, which sorts before any
    // valid one, so the first valid date is taken.
    const QDate alteracao = layout.DataAtualizacao(campos);
    if (alteracao.isValid() && alteracao > FUltimaAlteracaoExtrato)
        FUltimaAlteracaoExtrato = alteracao;
    Receber(registro, numeroLinha);
}

QString TImportaCNES::MensagemLinhasIgnoradas() const
{
    constexpr int Mostrados = 10;
    QString texto = QStringLiteral("%1 linha(s) do extrato com erro não foram gravadas:")
                        .arg(FQuantidadeErros);
    for (int i = 0; i < FErros.size() && i < Mostrados; ++i)
        texto += MVEnvironment::NewLine() + FErros.at(i).Mensagem;
    // Counts what the list above leaves out, from the full number: 12 bad lines give "mais 2".
    if (FQuantidadeErros > Mostrados)
        texto += MVEnvironment::NewLine()
            + QStringLiteral("... e mais %1 erro(s).").arg(FQuantidadeErros - Mostrados);
    return texto;
}
