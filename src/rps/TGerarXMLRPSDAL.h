#pragma once

#include "TRPSOperadora.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

// The reads of the RPS writer apart from the movement rows themselves (see
// TRPSMovimentoLeitor): the operator, the competence's exemption flags and
// the payment numbers of a kind. Every value travels as a bound parameter.
//
// An invalid database handle (the default) means the registry's default
// connection, resolved at each call. Database errors raise EMVDatabaseError.
class TGerarXMLRPSDAL
{
public:
    explicit TGerarXMLRPSDAL(const QSqlDatabase &db = QSqlDatabase());

    // The operator row; none when it does not exist.
    std::optional<TRPSOperadora> FindOperadora(const QString &operadoraId) const;

    // The competence's exemption declaration for a kind: IsencaoOnusInclusao
    // for "I", IsencaoOnusAlteracao for "A", IsencaoOnusVinculacao for "V",
    // read as a yes/no value ("S", "SIM", "TRUE" in any case). False for
    // "E", for any other letter and when the competence does not exist.
    bool GetMarcouIsencaoOnus(int operadoraCompetenciaId, const QString &tipoMovimento) const;

    // Calls back once for each distinct NossoNumero among the competence's
    // movements of the kind, in the order of the first movement that carries
    // it. NULL and "" are the same empty value. Nothing is kept in memory.
    void ForEachNossoNumero(int operadoraCompetenciaId, const QString &tipoMovimento,
        const std::function<void(const QString &)> &callback) const;

    QSqlDatabase Database() const;

private:
    QSqlDatabase FDb;
};
