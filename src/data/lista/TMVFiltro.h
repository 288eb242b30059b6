#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// The filter of a list: conditions on its fields joined by AND or OR. It
// becomes a WHERE condition on the list's select with every value bound as
// a parameter; field names must be plain identifiers (the list's own).
class TMVFiltro
{
public:
    enum class TOperador { Igual, Diferente, Menor, MenorIgual, Maior, MaiorIgual, Like, NotLike, Vazio, NaoVazio };

    struct TCondicao
    {
        QString Campo;
        TOperador Operador = TOperador::Igual;
        QString Valor;
    };

    bool Vazio() const { return FCondicoes.isEmpty(); }
    void Limpar();
    void Adicionar(const QString &campo, TOperador operador, const QString &valor = QString());
    const QList<TCondicao> &Condicoes() const { return FCondicoes; }

    // OR instead of AND between the conditions.
    bool UsarOu() const { return FUsarOu; }
    void SetUsarOu(bool value) { FUsarOu = value; }
    bool IgnorarMaiusculas() const { return FIgnorarMaiusculas; }
    void SetIgnorarMaiusculas(bool value) { FIgnorarMaiusculas = value; }

    bool ContemLike() const;
    // When a condition is a LIKE, the filter is rebuilt so that a word
    // typed finds every row holding it, whatever its letter case: each
    // condition with a value becomes a LIKE on the same field (NOT LIKE stays
    // a negation) whose value has its "'" removed and its blanks trimmed and,
    // when it holds no "%", is wrapped as "%" + value + "%"; the filter then
    // ignores letter case. A filter without LIKE stays as it was built.
    // True when the filter was rebuilt.
    bool ConfigurarLike();

    // The condition on the fields of `alias` ("T.NOME"), parameters named
    // ":pFiltro0", ":pFiltro1"… appended to `parametros`; empty when there
    // is no condition. A value written dd/MM/yyyy is bound as a date.
    // Raises EMVDatabaseError for a field name that is not an identifier.
    QString Sql(const QString &alias, QList<QPair<QString, QVariant>> &parametros) const;

    // The filter as the user reads it: "Razão Social contém 'silva' e …",
    // with the captions given for the fields (the field name otherwise).
    QString Texto(const QHash<QString, QString> &titulos = {}) const;

    static QString NomeOperador(TOperador operador);
    static QList<TOperador> Operadores();
    static bool UsaValor(TOperador operador);

    bool operator==(const TMVFiltro &other) const;

private:
    QString SqlCondicao(const TCondicao &condicao, const QString &alias, const QString &parametro) const;

    QList<TCondicao> FCondicoes;
    bool FUsarOu = false;
    bool FIgnorarMaiusculas = false;
};
