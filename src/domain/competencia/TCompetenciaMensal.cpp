/*
 * Works with monthly competences kept as text, a four-digit year and a two-digit month with or
 * without a "/" between them. The functions that take such a text remove the slash first, so
 * either form is accepted, and GetLista builds on them to spell out a range month by month.
 */
#include "TCompetenciaMensal.h"

#include "EMVException.h"

namespace
{

const QString NewLine = QStringLiteral("\r\n");

// Pads with zeros: year 2024 and month 3 give "202403" or "2024/03". The fixed width is what
// allows competences to be compared as text.
QString Monta(int ano, int mes, bool incluiBarra)
{
    const QString anoTexto = QStringLiteral("%1").arg(ano, 4, 10, QLatin1Char('0'));
    const QString mesTexto = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
    return incluiBarra ? anoTexto + QLatin1Char('/') + mesTexto : anoTexto + mesTexto;
}

// Removes the first entry equal to `semBarra` (compared without "/").
bool RetiraDaLista(QStringList &lista, const QString &semBarra)
{
    for (qsizetype i = 0; i < lista.size(); ++i) {
        if (TCompetenciaMensal::ExcluirBarra(lista.at(i)) == semBarra) {
            lista.removeAt(i);
            return true;
        }
    }
    return false;
}

} // namespace

QString TCompetenciaMensal::ExcluirBarra(const QString &comp)
{
    QString result = comp;
    return result.remove(QLatin1Char('/'));
}

QString TCompetenciaMensal::GetAno(const QString &comp)
{
    return ExcluirBarra(comp).left(4);
}

QString TCompetenciaMensal::GetMes(const QString &comp)
{
    // Counted after the slash is gone: "2024/03" becomes "202403", whose characters 4 and 5 are
    // "03".
    return ExcluirBarra(comp).mid(4, 2);
}

QString TCompetenciaMensal::IncluirBarra(const QString &comp)
{
    return GetAno(comp) + QLatin1Char('/') + GetMes(comp);
}

QString TCompetenciaMensal::DataParaCompetencia(bool incluiBarra, const QDate &data)
{
    // An invalid date has year and month 0 and gives "000000".
    return Monta(data.year(), data.month(), incluiBarra);
}

QStringList TCompetenciaMensal::GetLista(
    const QString &inicial, const QString &final, bool incluiBarra, QStringList *pular)
{
    const QString de = ExcluirBarra(inicial);
    const QString ate = ExcluirBarra(final);
    // A text comparison is enough for padded competences: "202312" is below "202401". Equal limits
    // pass and give a single month.
    if (de > ate)
        throw EMVException(
            QStringLiteral("Competência Inicial maior que Competência final informada no método "
                           "TCompetenciaMensalBase.GetLista().")
            + NewLine + NewLine + QStringLiteral("Competência Inicial: ") + IncluirBarra(de)
            + NewLine + QStringLiteral("Competência Final: ") + IncluirBarra(ate));

    const int anoInicial = GetAno(de).toInt();
    const int mesInicial = GetMes(de).toInt();
    const int anoFinal = GetAno(ate).toInt();
    const int mesFinal = GetMes(ate).toInt();

    QStringList lista;
    for (int ano = anoInicial; ano <= anoFinal; ++ano) {
        // Only the first and last years are cut short: from 202311 to 202402, 2023 gives months 11
        // and 12 and 2024 gives 1 and 2.
        const int primeiro = ano == anoInicial ? mesInicial : 1;
        const int ultimo = ano == anoFinal ? mesFinal : 12;
        for (int mes = primeiro; mes <= ultimo; ++mes) {
            const QString semBarra = Monta(ano, mes, false);
            // Uses up the caller's list: a month found there is skipped and its entry removed.
            // What remains afterwards are entries outside the range and repeated ones, since each
            // month removes at most one.
            if (pular && RetiraDaLista(*pular, semBarra))
                continue;
            lista.append(incluiBarra ? Monta(ano, mes, true) : semBarra);
        }
    }
    return lista;
}
