/*
 * Runs the movement validation and keeps its rows in a temporary file, already in their printed
 * form, until they are asked for. Executar empties the file and hands Guardar to the engine as the
 * callback for the rows; Escrever then copies the file out, for Json into the place a marker holds
 * in the report. Escrever therefore needs an earlier Executar on the same object. FPrimeira stays
 * true until a row is stored, and both Guardar and Escrever place their separators by it.
 */
#include "TCliValidacao.h"

#include "EMVException.h"
#include "TCliContext.h"
#include "TMVConsoleObserver.h"
#include "cnes/TCNESConnection.h"

#include <QJsonDocument>
#include <QStringDecoder>

namespace {
// Stands in the report for the array of rows, which is copied in from the file.
const QString MarcaLinhas = QStringLiteral("@@linhas-da-validacao@@");
// Two levels of four spaces: the depth of an object in an array that is itself a member of the
// report.
const QByteArray Recuo(8, ' ');
} // namespace

TCliValidacao::TCliValidacao(TFormato formato) : FFormato(formato)
{
}

TValidaDadosRelatorio TCliValidacao::Executar(TCliContext &context)
{
    if (!FLinhas.open())
        throw EMVFileError(QStringLiteral("Não foi possível criar o arquivo temporário da validação: ")
                           + FLinhas.errorString());
    // Drops the rows of an earlier run on this object.
    FLinhas.resize(0);
    FPrimeira = true;
    const int competencia = context.SelectCompetencia();
    const TQBFWOutcome cnes = TCNESConnection::ConectarCNES();
    if (!cnes.Ok)
        context.Err() << "Aviso: o cadastro CNES não pôde ser aberto; a conferência com o CNES não foi feita.\n";
    // Without the register the validation still runs, with an invalid QSqlDatabase in its place.
    TValidaDadosRelatorio relatorio = TValidaDadosRelatorio::Validar(
        competencia, cnes.Ok ? TCNESConnection::Database() : QSqlDatabase(), &context.Observer(),
        [this](const TValidaDadosLinha &linha) { Guardar(linha); });
    context.Observer().Finish();
    // Writes are buffered, so a full disk may show only here.
    if (!FLinhas.flush())
        throw EMVFileError(QStringLiteral("Não foi possível gravar o arquivo temporário da validação: ")
                           + FLinhas.errorString());
    if (relatorio.Cancelado) {
        FLinhas.resize(0);
        FPrimeira = true;
    }
    return relatorio;
}

QString TCliValidacao::Linha(const TValidaDadosLinha &linha)
{
    QString descricao = linha.Descricao;
    // CR LF goes first; replacing the lone LF first would leave the CR in the row.
    descricao.replace(QStringLiteral("\r\n"), QStringLiteral(" | ")).replace(QLatin1Char('\n'), QStringLiteral(" | "));
    return (linha.IsErro() ? QStringLiteral("Erro") : QStringLiteral("Aviso")) + QLatin1Char('\t')
           + linha.TipoMovimento + QLatin1Char('\t') + linha.Erro + QLatin1Char('\t') + linha.CNES + QLatin1Char('\t')
           + linha.CNPJCPF + QLatin1Char('\t') + QString::number(linha.Municipio_ID) + QLatin1Char('\t') + descricao;
}

void TCliValidacao::Guardar(const TValidaDadosLinha &linha)
{
    QByteArray texto;
    if (FFormato == TFormato::Linhas) {
        texto = Linha(linha).toUtf8() + '\n';
    } else {
        // As QJsonDocument indents an object inside the report's array.
        const QByteArray objeto = QJsonDocument(TValidaDadosRelatorio::LinhaJson(linha)).toJson(QJsonDocument::Indented);
        if (!FPrimeira)
            texto = ",\n";
        // The final line break of toJson is cut off before the split, or an empty indented line
        // would follow each object.
        for (const QByteArray &parte : objeto.chopped(1).split('\n'))
            texto += Recuo + parte + '\n';
        // The row ends without a break so that the next one can begin with a comma right after the
        // brace.
        texto.chop(1);
    }
    FPrimeira = false;
    if (FLinhas.write(texto) != texto.size())
        throw EMVFileError(QStringLiteral("Não foi possível gravar o arquivo temporário da validação: ")
                           + FLinhas.errorString());
}

void TCliValidacao::CopiarLinhas(QTextStream &out)
{
    FLinhas.seek(0);
    // The decoder keeps its state between calls, so a character cut at the 1 MiB boundary is
    // completed by the next block.
    QStringDecoder utf8(QStringDecoder::Utf8);
    while (!FLinhas.atEnd())
        out << utf8.decode(FLinhas.read(1 << 20));
}

void TCliValidacao::Escrever(QTextStream &out, const TValidaDadosRelatorio &relatorio)
{
    if (FFormato == TFormato::Linhas) {
        CopiarLinhas(out);
        return;
    }
    QJsonObject semLinhas = relatorio.ToJson();
    semLinhas.insert(QStringLiteral("linhas"), MarcaLinhas);
    const QString documento = QString::fromUtf8(QJsonDocument(semLinhas).toJson(QJsonDocument::Indented));
    // Must match the way toJson writes this member, since its position and length decide where the
    // report is cut.
    const QString marca = QStringLiteral("\"linhas\": \"") + MarcaLinhas + QLatin1Char('"');
    const qsizetype onde = documento.indexOf(marca);
    out << documento.left(onde) << "\"linhas\": [\n";
    CopiarLinhas(out);
    // The last stored row has no line break, so one is added here; with no rows the bracket
    // follows directly.
    out << (FPrimeira ? "" : "\n") << "    ]" << documento.mid(onde + marca.size());
}
