/*
 * Turns raw failure texts into messages a user can act on. SemComandos cuts the SQL off the text,
 * Explicar looks in what is left for known signs and then for generic database wording, and the
 * Mensagem overloads join the cause found to the remaining text. A text in which nothing is
 * recognised comes back without a heading from the string overload, while the exception overload
 * puts one in front of it. The sign tables are constant and no state is kept between calls, so the
 * methods can be called in any order.
 */
#include "TMVExplicacaoFalha.h"

#include "EMVException.h"
#include "MVEnvironment.h"
#include "TMVApplication.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

struct TFalhaConhecida
{
    // Any of these, letter case ignored, names the failure.
    QStringList Sinais;
    // May hold %1, which CausaConhecida replaces with the product name when it returns the cause.
    QString Causa;
};

// The name is read when a cause is built, not when the table is, and the fixed name stands in
// while the application reports an empty one.
QString NomeDoProduto()
{
    const QString nome = TMVApplication::GetInstance().ProductName();
    return nome.isEmpty() ? QStringLiteral("MERIDOV LUMO") : nome;
}

// In order: the first whose sign appears wins.
QList<TFalhaConhecida> FalhasConhecidas()
{
    // Signs are matched as substrings, so short, broad ones such as "is in use" belong near the
    // end, where they cannot hide a more precise cause. A text holding both "deadlock" and "is in
    // use" gets the concurrent update explanation, because that entry comes earlier. A new entry
    // must be placed with this in mind.
    return {
        {{QStringLiteral("No space left on device"), QStringLiteral("disk full"),
          QStringLiteral("There is not enough space on the disk")},
         QStringLiteral("O disco está cheio. Libere espaço no disco (ou escolha outra pasta) e tente novamente.")},
        {{QStringLiteral("update conflicts with concurrent update"), QStringLiteral("lock conflict on no wait transaction"),
          QStringLiteral("deadlock")},
         QStringLiteral("Outro processo está alterando os mesmos dados (a mesma competência, o mesmo cadastro) neste "
                        "momento: outra janela ou outro usuário. Nada desta operação foi gravado. Aguarde o outro "
                        "processo terminar, atualize a lista e tente novamente.")},
        {{QStringLiteral("connection shutdown"), QStringLiteral("connection lost"),
          QStringLiteral("Error writing data to the connection"), QStringLiteral("Error reading data from the connection")},
         QStringLiteral("A operação foi interrompida: a ligação com o banco de dados foi encerrada antes do fim. "
                        "Abra o arquivo novamente e repita a operação.")},
        {{QStringLiteral("Your user name and password are not defined"), QStringLiteral("login name not found")},
         QStringLiteral("O servidor de banco de dados recusou o usuário ou a senha. Verifique o usuário e a senha do "
                        "servidor e tente novamente.")},
        {{QStringLiteral("Unable to complete network request to host"), QStringLiteral("Failed to establish a connection"),
          QStringLiteral("Failed to locate host machine"), QStringLiteral("Connection refused"),
          QStringLiteral("Connection timed out"), QStringLiteral("connection rejected by remote interface")},
         QStringLiteral("Não foi possível conectar ao servidor de banco de dados. Verifique o nome do servidor e a "
                        "porta, se o servidor Firebird está em funcionamento e se a rede permite a conexão, e tente "
                        "novamente.")},
        {{QStringLiteral("no permission for")},
         QStringLiteral("O usuário do servidor de banco de dados não tem permissão para esta operação. Peça ao "
                        "administrador do servidor a permissão necessária.")},
        {{QStringLiteral("file size is less than expected"), QStringLiteral("is not a valid database"),
          QStringLiteral("unsupported on-disk structure"), QStringLiteral("database file appears corrupt"),
          QStringLiteral("wrong page type"), QStringLiteral("checksum error")},
         QStringLiteral("O arquivo está danificado ou não é um banco de dados do %1.")},
        {{QStringLiteral("fluxo zlib")},
         QStringLiteral("O arquivo está danificado ou não é um arquivo de backup do %1.")},
        {{QStringLiteral("Permission denied"), QStringLiteral("Read-only file system")},
         QStringLiteral("Não há permissão para usar o arquivo ou a pasta. Verifique as permissões "
                        "(ou escolha outra pasta) e tente novamente.")},
        {{QStringLiteral("string right truncation")},
         QStringLiteral("Um dos valores informados é maior do que o campo do banco de dados permite.")},
        {{QStringLiteral("is in use"), QStringLiteral("lock time-out")},
         QStringLiteral("O arquivo ou um dos seus dados está em uso por outro processo. Aguarde e tente novamente.")},
    };
}

// Texts of the database driver and of the engine's tools: a message holding
// one of them is the engine's, not the system's.
const QStringList SinaisTecnicos = {
    QStringLiteral("Unable to"), QStringLiteral("Could not"), QStringLiteral("Error opening database"),
    QStringLiteral("Dynamic SQL Error"), QStringLiteral("SQLSTATE"), QStringLiteral("I/O error"),
    QStringLiteral("gbak:"), QStringLiteral("gfix:"), QStringLiteral("Statement failed"),
    QStringLiteral("Error while"), QStringLiteral("arithmetic exception"), QStringLiteral("violation of"),
};

} // namespace

// Explicar recognises an already explained text by finding this exact wording in it, so the
// sentence must stay the same wherever it is produced.
QString TMVExplicacaoFalha::CausaGenerica()
{
    return QStringLiteral("Ocorreu um erro no banco de dados.");
}

QString TMVExplicacaoFalha::RegistroAlterado()
{
    return QStringLiteral("Este registro foi alterado por outro usuário depois que você o abriu. Nada foi gravado. "
                          "Feche a janela e abra o registro novamente para ver a versão atual; se ainda for "
                          "preciso, refaça a sua alteração.");
}

QString TMVExplicacaoFalha::RegistroExcluido()
{
    return QStringLiteral("Este registro foi excluído por outro usuário depois que você o abriu. Nada foi gravado.");
}

// Walks the table entry by entry and returns at the first sign contained in the text. The position
// of the sign within the text plays no part, only the order of the entries. The arg call is made
// only for causes that hold %1, since QString::arg logs a warning when there is no placeholder to
// fill.
QString TMVExplicacaoFalha::CausaConhecida(const QString &texto)
{
    for (const TFalhaConhecida &falha : FalhasConhecidas())
        for (const QString &sinal : falha.Sinais)
            if (texto.contains(sinal, Qt::CaseInsensitive))
                return falha.Causa.contains(QLatin1String("%1")) ? falha.Causa.arg(NomeDoProduto()) : falha.Causa;
    return QString();
}

// A single sign anywhere in the text is enough, whatever its letter case: "GBAK: error" counts
// because of "gbak:". Explicar asks this only after CausaConhecida has found nothing, so a match
// here leads to the generic cause.
bool TMVExplicacaoFalha::Tecnico(const QString &texto)
{
    for (const QString &sinal : SinaisTecnicos)
        if (texto.contains(sinal, Qt::CaseInsensitive))
            return true;
    return false;
}

QString TMVExplicacaoFalha::SemComandos(const QString &texto)
{
    // The command word must open the line, after optional blanks, and be followed by white space,
    // so "selection" does not match. "Execute" counts only with block, procedure or statement
    // after it.
    static const QRegularExpression comando(
        QStringLiteral("^\\s*(select|insert|update|delete|alter|create|drop|recreate|merge|grant|"
                       "execute\\s+(block|procedure|statement))\\s"),
        QRegularExpression::CaseInsensitiveOption);
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    QStringList mantidas;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        // The first line is exempt, so a message that opens with "update conflicts with concurrent
        // update" keeps it although "update" is a command word. From a later match on everything
        // is dropped, including lines that do not look like SQL, because a statement may span
        // several lines.
        if (i > 0 && comando.match(linhas.at(i)).hasMatch())
            break;
        mantidas.append(linhas.at(i));
    }
    QString resultado = mantidas.join(QLatin1Char('\n'));
    // Removes the line ends left in front of the cut. "erro\r\n\r\nSELECT A FROM B" keeps "erro\r"
    // and "\r", joined as "erro\r\n\r", and ends up as "erro". Other trailing blanks stop the loop
    // and stay, which lets Mensagem return a text with its spacing.
    while (resultado.endsWith(QLatin1Char('\n')) || resultado.endsWith(QLatin1Char('\r')))
        resultado.chop(1);
    return resultado;
}

TMVExplicacaoFalha::TExplicacao TMVExplicacaoFalha::Explicar(const QString &texto)
{
    TExplicacao explicacao;
    // Statements go first, so that names or literals inside the SQL cannot be taken for a sign of
    // failure.
    explicacao.Detalhe = SemComandos(texto).trimmed();
    explicacao.Causa = CausaConhecida(explicacao.Detalhe);
    // The generic cause is only a fallback and never replaces a known one. With neither, Causa
    // stays empty; contains() is true for an empty string, so the clear below then changes
    // nothing.
    if (explicacao.Causa.isEmpty() && Tecnico(explicacao.Detalhe))
        explicacao.Causa = CausaGenerica();
    // A text explained once already says it: not twice.
    if (explicacao.Detalhe.contains(explicacao.Causa))
        explicacao.Causa.clear();
    return explicacao;
}

QString TMVExplicacaoFalha::Mensagem(const QString &texto)
{
    // Passing a result through here again does not add a second heading. "gbak: x" first gains the
    // generic cause; on the second pass that cause is found inside the text, is cleared, and the
    // text returns unchanged.
    const TExplicacao explicacao = Explicar(texto);
    // A message that is the system's own goes out as written (its spacing
    // included), only without statements.
    if (explicacao.Causa.isEmpty())
        return SemComandos(texto);
    return explicacao.Causa + MVEnvironment::NewLine(2) + QStringLiteral("Detalhes: ") + explicacao.Detalhe;
}

// Picks the treatment by the dynamic type of the exception. The casts are on pointers, so a type
// that does not match gives null instead of throwing. An EMVException carries its own message and
// takes the string overload, which may leave it without a heading; running out of memory gets a
// fixed text with no detail.
QString TMVExplicacaoFalha::Mensagem(const std::exception &erro)
{
    if (const auto *proprio = dynamic_cast<const EMVException *>(&erro))
        return Mensagem(proprio->message());
    if (dynamic_cast<const std::bad_alloc *>(&erro))
        return QStringLiteral("Não há memória suficiente para concluir a operação. Feche outros programas e tente "
                              "novamente.");
    // The bytes of what() are read as UTF-8; sequences that are not valid UTF-8 become replacement
    // characters.
    const QString texto = QString::fromUtf8(erro.what());
    const TExplicacao explicacao = Explicar(texto);
    // Whatever else reached here is not one of the system's messages.
    const QString causa = explicacao.Causa.isEmpty() ? QStringLiteral("Ocorreu um erro inesperado.") : explicacao.Causa;
    return causa + MVEnvironment::NewLine(2) + QStringLiteral("Detalhes: ") + explicacao.Detalhe;
}
