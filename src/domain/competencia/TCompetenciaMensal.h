#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// A monthly competence: six digits, year then month ("201307"), or seven with
// a "/" between year and month ("2013/07"). Every operation removes the "/"
// first, so both forms are accepted everywhere.
class TCompetenciaMensal
{
public:
    TCompetenciaMensal() = delete;

    static QString GetAno(const QString &comp); // "2013"
    static QString GetMes(const QString &comp); // "07"
    static QString ExcluirBarra(const QString &comp); // "201307"
    static QString IncluirBarra(const QString &comp); // "2013/07"
    static QString DataParaCompetencia(bool incluiBarra, const QDate &data);

    // Every month from `inicial` to `final`, both included, in ascending order,
    // with or without the "/". Months found in `pular` (compared without "/")
    // are left out of the result and removed from `pular`.
    // Raises EMVException when `inicial` comes after `final`.
    static QStringList GetLista(const QString &inicial, const QString &final, bool incluiBarra,
        QStringList *pular = nullptr);
};
