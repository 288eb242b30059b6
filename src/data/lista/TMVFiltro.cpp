/*
 * Keeps an ordered list of conditions and two flags, and renders them either as SQL with bound
 * values or as Portuguese text. For SQL, each field name is checked, SqlCondicao writes the
 * comparison around a parameter name, and the value is appended to the caller's list under that
 * name. ConfigurarLike rewrites the stored conditions in place, so it has to run before Sql or
 * Texto for them to reflect it.
 */
#include "TMVFiltro.h"

#include "MVData.h"
#include "MVFormat.h"

#include <QDate>
#include <QRegularExpression>

// Resets the flags too, so a cleared filter compares equal to a new one.
void TMVFiltro::Limpar()
{
    FCondicoes.clear();
    FUsarOu = false;
    FIgnorarMaiusculas = false;
}

void TMVFiltro::Adicionar(const QString &campo, TOperador operador, const QString &valor)
{
    FCondicoes.append({campo, operador, valor});
}

bool TMVFiltro::ContemLike() const
{
    for (const TCondicao &c : FCondicoes)
        if (c.Operador == TOperador::Like || c.Operador == TOperador::NotLike)
            return true;
    return false;
}

// The two emptiness tests take no value, so Sql binds no parameter for them and Texto prints none.
bool TMVFiltro::UsaValor(TOperador operador)
{
    return operador != TOperador::Vazio && operador != TOperador::NaoVazio;
}

// Calling it twice is harmless: the second pass finds the "%" already there and leaves the values
// as they are.
bool TMVFiltro::ConfigurarLike()
{
    if (!ContemLike())
        return false;
    for (TCondicao &c : FCondicoes) {
        // "is empty" has no value to look for: it keeps its meaning.
        if (!UsaValor(c.Operador))
            continue;
        // Comparisons such as Igual or Maior turn into Like as well, once any condition of the
        // filter is a LIKE.
        if (c.Operador != TOperador::NotLike)
            c.Operador = TOperador::Like;
        QString valor = c.Valor;
        valor.remove(QLatin1Char('\''));
        valor = valor.trimmed();
        // " silva " becomes "%silva%", while "silva%" stays and matches only at the start. An
        // empty value becomes "%%", which matches every row whose field is not null.
        if (!valor.contains(QLatin1Char('%')))
            valor = QLatin1Char('%') + valor + QLatin1Char('%');
        c.Valor = valor;
    }
    FIgnorarMaiusculas = true;
    return true;
}

namespace {

// Picks the type a value is bound with: "05/03/2024" goes as a date, and "5/3/2024" stays text
// because the pattern wants two digits for day and month. A value wrapped in "%" by ConfigurarLike
// no longer fits the pattern and stays text.
QVariant Parametro(const QString &valor)
{
    static const QRegularExpression data(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    if (data.match(valor.trimmed()).hasMatch()) {
        // The pattern checks only the shape; when no valid date comes out, the text is bound as
        // typed.
        const QDate d = MVFormat::ParseDate(valor.trimmed());
        if (d.isValid())
            return d;
    }
    return valor;
}

} // namespace

QString TMVFiltro::SqlCondicao(const TCondicao &c, const QString &alias, const QString &p) const
{
    const QString campo = alias + QLatin1Char('.') + c.Campo;
    // The cast lets LIKE, upper and the comparison with '' work on fields that are not text.
    const QString texto = QStringLiteral("cast(%1 as varchar(255))").arg(campo);
    // Without the flag the bare field is compared, in its own type; with it, both sides are
    // compared as upper-case text.
    auto comparar = [&](const char *op) {
        if (FIgnorarMaiusculas)
            return QStringLiteral("upper(%1) %2 upper(%3)").arg(texto, QLatin1String(op), p);
        return QStringLiteral("%1 %2 %3").arg(campo, QLatin1String(op), p);
    };
    const QString like = FIgnorarMaiusculas ? QStringLiteral("upper(%1) like upper(%2)").arg(texto, p)
                                            : QStringLiteral("%1 like %2").arg(texto, p);
    switch (c.Operador) {
    case TOperador::Igual: return comparar("=");
    case TOperador::Diferente: return comparar("<>");
    case TOperador::Menor: return comparar("<");
    case TOperador::MenorIgual: return comparar("<=");
    case TOperador::Maior: return comparar(">");
    case TOperador::MaiorIgual: return comparar(">=");
    case TOperador::Like: return like;
    // A row without value does not hold the text either.
    case TOperador::NotLike: return QStringLiteral("(%1 is null or not (%2))").arg(campo, like);
    case TOperador::Vazio: return QStringLiteral("(%1 is null or %2 = '')").arg(campo, texto);
    case TOperador::NaoVazio: return QStringLiteral("(%1 is not null and %2 <> '')").arg(campo, texto);
    }
    return QString();
}

QString TMVFiltro::Sql(const QString &alias, QList<QPair<QString, QVariant>> &parametros) const
{
    QStringList partes;
    for (const TCondicao &c : FCondicoes) {
        // The field name is pasted into the SQL text and cannot be bound, so it is checked before
        // any use.
        MVData::CheckIdentifier(c.Campo);
        // Numbered from the size of the caller's list: with two parameters already there, the
        // first name is ":pFiltro2". A condition without a value appends nothing, so the next one
        // takes the same number.
        const QString nome = QStringLiteral(":pFiltro%1").arg(parametros.size());
        const QString sql = SqlCondicao(c, alias, nome);
        if (UsaValor(c.Operador))
            parametros.append({nome, Parametro(c.Valor)});
        partes << QLatin1Char('(') + sql + QLatin1Char(')');
    }
    if (partes.isEmpty())
        return QString();
    // The outer parentheses keep an "or" filter whole when the caller joins it to other conditions
    // with "and".
    return QLatin1Char('(') + partes.join(FUsarOu ? QStringLiteral(" or ") : QStringLiteral(" and ")) + QLatin1Char(')');
}

QString TMVFiltro::NomeOperador(TOperador operador)
{
    switch (operador) {
    case TOperador::Igual: return QStringLiteral("igual a");
    case TOperador::Diferente: return QStringLiteral("diferente de");
    case TOperador::Menor: return QStringLiteral("menor que");
    case TOperador::MenorIgual: return QStringLiteral("menor ou igual a");
    case TOperador::Maior: return QStringLiteral("maior que");
    case TOperador::MaiorIgual: return QStringLiteral("maior ou igual a");
    case TOperador::Like: return QStringLiteral("contém");
    case TOperador::NotLike: return QStringLiteral("não contém");
    case TOperador::Vazio: return QStringLiteral("está vazio");
    case TOperador::NaoVazio: return QStringLiteral("não está vazio");
    }
    return QString();
}

// The order differs from the enum's, with the LIKE pair first. A new operator needs an entry here
// and a case in both NomeOperador and SqlCondicao.
QList<TMVFiltro::TOperador> TMVFiltro::Operadores()
{
    return {TOperador::Like,  TOperador::NotLike,    TOperador::Igual, TOperador::Diferente,
            TOperador::Menor, TOperador::MenorIgual, TOperador::Maior, TOperador::MaiorIgual,
            TOperador::Vazio, TOperador::NaoVazio};
}

QString TMVFiltro::Texto(const QHash<QString, QString> &titulos) const
{
    QStringList partes;
    for (const TCondicao &c : FCondicoes) {
        // The lookup uses the upper-case field name, so the keys of `titulos` must be upper case
        // to be found.
        QString titulo = titulos.value(c.Campo.toUpper(), c.Campo);
        // A caption such as "Razão|Social" reads "Razão Social" in the sentence.
        titulo.replace(QLatin1Char('|'), QLatin1Char(' '));
        QString parte = titulo + QLatin1Char(' ') + NomeOperador(c.Operador);
        if (UsaValor(c.Operador))
            parte += QStringLiteral(" '") + c.Valor + QLatin1Char('\'');
        partes << parte;
    }
    return partes.join(FUsarOu ? QStringLiteral(" ou ") : QStringLiteral(" e "));
}

// Order and letter case count: the same conditions added in another order make a different filter.
bool TMVFiltro::operator==(const TMVFiltro &other) const
{
    if (FUsarOu != other.FUsarOu || FIgnorarMaiusculas != other.FIgnorarMaiusculas
        || FCondicoes.size() != other.FCondicoes.size())
        return false;
    for (int i = 0; i < FCondicoes.size(); ++i) {
        const TCondicao &a = FCondicoes.at(i);
        const TCondicao &b = other.FCondicoes.at(i);
        if (a.Campo != b.Campo || a.Operador != b.Operador || a.Valor != b.Valor)
            return false;
    }
    return true;
}
