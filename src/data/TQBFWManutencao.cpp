/*
 * Compacts or repairs a Firebird database file and turns the result into texts for the screen.
 * ValidarNome is meant to pass first; Pergunta then returns a confirmation text when the file is
 * the one the default connection has open, and Executar does the work through TMVFWFBEFix.
 * Executar keeps the utilities' output, condenses it with Resumo and ends with the message box to
 * show. No state is kept here between calls, so each result travels in the returned value.
 */
#include "TQBFWManutencao.h"

#include "TMVFWDBLocation.h"

#include "EMVException.h"
#include "TMVFWDBConnection.h"
#include "TMVFWFBEFix.h"
#include "TMVExplicacaoFalha.h"
#include "MVFormat.h"

#include <QFileInfo>

namespace {
// Both paths are made absolute and compared without regard to case, so a relative name or
// different capitals still match the open file.
bool IsOpenDatabase(const QString &databaseName)
{
    const TMVFWDBConnection &registry = TMVFWDBConnection::GetInstance();
    return registry.IsConnected()
           && QFileInfo(registry.GetConnection().databaseName())
                      .absoluteFilePath()
                      .compare(QFileInfo(databaseName.trimmed()).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

QString Verbo(TQBFWManutencao::TOperacao operacao)
{
    return operacao == TQBFWManutencao::TOperacao::Compactar ? QStringLiteral("compactar") : QStringLiteral("reparar");
}
} // namespace

QStringList TQBFWManutencao::Resumo(TOperacao operacao, const QStringList &registro, qint64 bytesAntes,
                                    qint64 bytesDepois)
{
    // Bytes are divided by 1024 twice and shown with one decimal place: 5767168 bytes are 5.5 MB.
    const auto megabytes = [](qint64 bytes) {
        return MVFormat::FormatFloat(QStringLiteral("##0.0"), static_cast<double>(bytes) / 1024.0 / 1024.0)
               + QStringLiteral(" MB");
    };
    // The utilities write "error" (gbak, gfix) on every line that reports one.
    qsizetype erros = 0;
    // Counts lines, not occurrences: a line with the word twice adds one.
    for (const QString &linha : registro)
        if (linha.contains(QLatin1String("error"), Qt::CaseInsensitive))
            ++erros;
    QStringList resumo;
    if (operacao == TOperacao::Compactar) {
        resumo << (erros == 0 ? QStringLiteral("O banco de dados foi compactado.")
                              : QStringLiteral("A compactação terminou com mensagens de erro."));
        resumo << QStringLiteral("Tamanho antes: %1; depois: %2.").arg(megabytes(bytesAntes), megabytes(bytesDepois));
    } else {
        resumo << (erros == 0 ? QStringLiteral("O banco de dados foi verificado e reparado; nenhum erro foi relatado.")
                              : QStringLiteral("O reparo terminou com mensagens de erro."));
    }
    if (erros > 0)
        resumo << QStringLiteral("O utilitário relatou %1 linha(s) de erro: veja o registro completo.").arg(erros);
    return resumo;
}

QString TQBFWManutencao::MensagemServidor()
{
    return QStringLiteral("A compactação e o reparo se aplicam a arquivos locais. Um banco de dados em um servidor "
                          "Firebird é compactado e reparado no próprio servidor, pelo seu administrador, com nenhum "
                          "usuário conectado. O backup e a restauração deste programa passam pelo servidor.");
}

TQBFWOutcome TQBFWManutencao::ValidarNome(const QString &databaseName)
{
    if (databaseName.trimmed().isEmpty())
        return TQBFWOutcome::Failure(QStringLiteral("Atenção"), QStringLiteral("Deve ser informado o nome do banco de dados"));
    // The file of a server database is the server's: its administrator
    // compacts (a backup and restore) and repairs it there.
    if (TMVFWDBLocation::IsServer(databaseName))
        return TQBFWOutcome::Failure(QStringLiteral("Atenção"), MensagemServidor());
    // Comes after the server test because a server location is not a file on this machine and
    // would be reported here as invalid. The check ignores surrounding blanks, but the message
    // repeats the name as it was given.
    if (!QFileInfo(databaseName.trimmed()).isFile())
        return TQBFWOutcome::Failure(QStringLiteral("Atenção"),
                                     QStringLiteral("O banco de dados informado é inválido. Informado:\r\n") + databaseName);
    return TQBFWOutcome::Success();
}

QString TQBFWManutencao::Pergunta(const QString &databaseName, TOperacao operacao)
{
    if (!IsOpenDatabase(databaseName))
        return QString();
    return QStringLiteral("Para ") + Verbo(operacao)
           + QStringLiteral(" o banco atual é necessário fechar o banco de dados\r\n\r\nConfirma?");
}

QString TQBFWManutencao::PerguntaTitulo(TOperacao operacao)
{
    return operacao == TOperacao::Compactar ? QStringLiteral("Compactar Banco") : QStringLiteral("Reparar Banco");
}

TQBFWManutencao::TResultado TQBFWManutencao::Executar(const QString &databaseName, TOperacao operacao,
                                                      const std::function<void()> &onWait)
{
    TResultado resultado;
    const QString path = databaseName.trimmed();
    const QString erroTitulo = QStringLiteral("Erro ao tentar ") + Verbo(operacao) + QStringLiteral(" o banco de dados");
    const QString erroTexto = QStringLiteral("Ocorreu um erro ao tentar ") + Verbo(operacao) + QStringLiteral(" o banco de dados");

    TMVFWFBEFix fix;
    fix.SetDBConnection(QString::fromLatin1(TMVFWDBConnection::DefaultName));
    fix.OnWait = onWait;
    resultado.Memo << (operacao == TOperacao::Compactar ? QStringLiteral("Compactando banco de dados...")
                                                        : QStringLiteral("Reparando banco de dados..."));
    // Taken before the utility runs, since the size may differ afterwards; Resumo sets it against
    // the size read at the end.
    const qint64 antes = QFileInfo(path).size();
    try {
        if (operacao == TOperacao::Compactar)
            fix.Compactar(path);
        else
            fix.Reparar(path);
    } catch (const EMVException &e) {
        // What was logged up to the failure is kept for the reader. Accepted keeps its default of
        // false, and the memo gets the explained cause, or the detail when there is no cause.
        resultado.Registro = fix.Log;
        const TMVExplicacaoFalha::TExplicacao explicacao = TMVExplicacaoFalha::Explicar(e.message());
        resultado.Memo << (explicacao.Causa.isEmpty() ? explicacao.Detalhe : explicacao.Causa);
        resultado.Final = TQBFWOutcome::Failure(
            erroTitulo, erroTexto + QStringLiteral("\r\n\r\n") + TMVExplicacaoFalha::Mensagem(e.message()));
        return resultado;
    }
    if (operacao == TOperacao::Compactar) {
        try {
            // Reading the compaction log can itself fail; the result is then a failure about the
            // log, with only the first memo line, even though Compactar had returned normally.
            resultado.Registro = fix.GetLog().split(QLatin1Char('\n'));
        } catch (const EMVException &e) {
            resultado.Final = TQBFWOutcome::Failure(QStringLiteral("Erro ao tentar abrir arquivo de log"), e.message());
            return resultado;
        }
    } else {
        resultado.Registro = fix.Log; // what gfix said
    }
    resultado.Memo << Resumo(operacao, resultado.Registro, antes, QFileInfo(path).size());
    resultado.Memo << QString() << QStringLiteral("Processo concluído...");
    // A utility can return without an exception and still have written errors, so the record is
    // searched before the run counts as successful.
    if (resultado.Registro.join(QLatin1Char('\n')).contains(QLatin1String("error"))) {
        resultado.Final = TQBFWOutcome::Failure(erroTitulo, erroTexto);
        return resultado;
    }
    // Built by hand because Success() carries no texts and a closing message is wanted here too.
    // Only this path sets Accepted.
    resultado.Final = TQBFWOutcome{true, QStringLiteral("Processo concluído"), QStringLiteral("Processo concluído")};
    resultado.Accepted = true;
    return resultado;
}
