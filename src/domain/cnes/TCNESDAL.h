#pragma once

#include "TCNES.h"
#include "TMVBaseDAL.h"

#include <QHash>
#include <QStringList>
#include <optional>

class TMVQuery;

// Look-ups in the local CNES register, over a registry connection given by
// name (by default "cnes", the register file's connection). Database
// failures raise EMVDatabaseError.
class TCNESDAL : public TMVBaseDAL<TCNES>
{
public:
    explicit TCNESDAL(const QString &connectionName = QStringLiteral("cnes")) : TMVBaseDAL<TCNES>(connectionName) {}

    std::optional<TCNES> Find(const QString &cnes);
    std::optional<TCNES> FindCNPJ(const QString &cnpj);
    std::optional<TCNES> FindCNPJMunicipio(const QString &cnpj, int MunicipioID);
    bool Exists(const QString &cnes);
    // The date of the register's last update as text (dd/MM/yyyy); empty when
    // VERSAO has no row or no date.
    QString GetDtAtualizacaoStr();

    // The entries of many codes at once, keyed by code (codes not in the
    // register are absent): a few queries for a whole competence.
    QHash<QString, TCNES> FindMany(const QStringList &codes);

    static TCNES FromQuery(const TMVQuery &query);

private:
    std::optional<TCNES> First(TMVQuery &query);
};
