/*
 * Reads the update's control file line by line into a list of TMVUpdateFile entries. Parse fills
 * one entry at a time and checks it in full only when the next "[arquivo]" or the end of the text
 * closes it, so the keys may come in any order. The first error raises an exception, so a caller
 * gets the whole list or none of it.
 */
#include "TMVUpdateControlFile.h"

#include "EMVException.h"

#include <QSet>
#include <QStringList>

namespace
{
[[noreturn]] void Invalido(int linha, const QString &motivo)
{
    throw EMVException(QStringLiteral("O arquivo de controle da atualização é inválido: ") + motivo
        + (linha > 0 ? QStringLiteral(" (linha %1).").arg(linha) : QStringLiteral(".")));
}

// Relies on the defaults of TMVUpdateFile to find absent keys: an empty digest, a size of -1 and
// an empty address. Parse stores the same values for a malformed digest or size, so both cases are
// reported here, with the line where the entry began.
void Conferir(const TMVUpdateFile &arquivo, int linha)
{
    if (arquivo.Nome.isEmpty())
        Invalido(linha, QStringLiteral("arquivo sem \"localversion\""));
    if (arquivo.Sha256.size() != 32)
        Invalido(linha, QStringLiteral("\"sha256\" ausente ou inválido em ") + arquivo.Nome);
    if (arquivo.Tamanho < 0)
        Invalido(linha, QStringLiteral("\"tamanho\" ausente ou inválido em ") + arquivo.Nome);
    if (!arquivo.Url.isValid() || arquivo.Url.isEmpty())
        Invalido(linha, QStringLiteral("\"url\" ausente em ") + arquivo.Nome);
}
} // namespace

// Judges the text alone and does not look at the disk; TMVUpdateFolder::Destino adds the check of
// symbolic links.
bool TMVUpdateControlFile::NomeSeguro(const QString &nome)
{
    if (nome.isEmpty() || nome.startsWith(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')))
        return false;
    // A line break in a name would also split its line in the list that TMVUpdateFolder writes,
    // one name per line.
    for (const QChar c : nome)
        if (c.category() == QChar::Other_Control)
            return false;
    const QStringList partes = nome.split(QLatin1Char('/'));
    // The split keeps empty parts, so "lib//x.so" and "lib/" are refused as well.
    for (const QString &parte : partes)
        if (parte.isEmpty() || parte == QLatin1String(".") || parte == QLatin1String(".."))
            return false;
    return true;
}

TMVUpdateControlFile TMVUpdateControlFile::Parse(const QString &text, const QUrl &controlUrl)
{
    TMVUpdateControlFile control;
    QSet<QString> nomes;
    TMVUpdateFile atual;
    bool dentro = false;
    int inicio = 0;
    // Closes the open entry, if there is one. Resetting atual keeps an entry's values from
    // carrying over into the next, where they would hide a missing key.
    auto fechar = [&] {
        if (!dentro)
            return;
        Conferir(atual, inicio);
        if (nomes.contains(atual.Nome))
            Invalido(inicio,
                QStringLiteral("o arquivo ") + atual.Nome + QStringLiteral(" aparece duas vezes"));
        nomes.insert(atual.Nome);
        control.FArquivos << atual;
        atual = TMVUpdateFile();
    };
    const QStringList linhas = text.split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        const int numero = i + 1;
        const QString linha = linhas.at(i).trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';'))
            || linha.startsWith(QLatin1Char('#')))
            continue;
        if (linha.compare(QLatin1String("[arquivo]"), Qt::CaseInsensitive) == 0) {
            fechar();
            dentro = true;
            inicio = numero;
            continue;
        }
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // Covers both a line with no "=" (-1) and one with nothing before it (0).
        if (igual <= 0)
            Invalido(numero, QStringLiteral("linha sem \"=\""));
        const QString chave = linha.left(igual).trimmed().toLower();
        // Only the first "=" separates, so an address with "=" in its query stays whole.
        const QString valor = linha.mid(igual + 1).trimmed();
        if (!dentro) {
            if (chave == QLatin1String("versao"))
                control.FVersao = valor;
            continue;
        }
        if (chave == QLatin1String("localversion")) {
            if (!NomeSeguro(valor))
                Invalido(numero,
                    QStringLiteral("o nome \"") + valor
                        + QStringLiteral("\" sai da pasta da aplicação"));
            atual.Nome = valor;
        } else if (chave == QLatin1String("sha256")) {
            const QByteArray hex = valor.toLatin1();
            static const QByteArray digitos("0123456789abcdefABCDEF");
            bool ok = hex.size() == 64;
            // Each digit is checked because fromHex() skips characters that are not hexadecimal
            // instead of failing.
            for (const char c : hex)
                ok = ok && digitos.contains(c);
            atual.Sha256 = ok ? QByteArray::fromHex(hex) : QByteArray();
        } else if (chave == QLatin1String("tamanho")) {
            bool ok = false;
            const qint64 tamanho = valor.toLongLong(&ok);
            atual.Tamanho = ok && tamanho >= 0 ? tamanho : -1;
        } else if (chave == QLatin1String("url")) {
            const QUrl url = controlUrl.resolved(QUrl(valor));
            // The scheme is tested after resolving, since a relative address has none of its own
            // and takes the control file's.
            const QString esquema = url.scheme().toLower();
            if (esquema != QLatin1String("http") && esquema != QLatin1String("https"))
                Invalido(numero, QStringLiteral("endereço não permitido: ") + valor);
            atual.Url = url;
        } else if (chave == QLatin1String("versao")) {
            atual.Versao = valor;
        } else if (chave == QLatin1String("executavel")) {
            atual.Executavel = valor.toUpper() == QLatin1String("S");
        }
    }
    // No header follows the last entry, so it is closed here.
    fechar();
    return control;
}
