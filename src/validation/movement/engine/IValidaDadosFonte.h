#pragma once

#include "TValidaDadosCNESEntrada.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class IConsultasRegras;
class Tmovimento;
class TPlanoModel;

// Everything the movement validation reads besides the field rules of each
// movement: the competence, its movements, their plan links and plans, and
// the CNES register. The movements are handed out one at a time, so that a
// source need not hold a whole competence: TValidaDadosCarga reads them in
// chunks with set-based queries; a source may as well ask the database per
// movement. Failures raise.
class IValidaDadosFonte
{
public:
    virtual ~IValidaDadosFonte() = default;

    virtual int OperadoraCompetencia_ID() const = 0;
    // Year and month of the competence, "YYYYMM".
    virtual QString Competencia() const = 0;
    // The competence's fee-exemption declaration for the kind ("I", "A", "V");
    // false for any other kind.
    virtual bool MarcouIsencaoOnus(const QString &TipoMovimento_ID) const = 0;
    // How many movements the competence holds (known before the first).
    virtual int TotalMovimentos() const = 0;
    // The next movement of the competence, ordered by kind, then by key;
    // false after the last. The questions below are asked about the movement
    // last handed out only.
    virtual bool ProximoMovimento(Tmovimento &movimento) = 0;
    // The plans the movement links, in link order.
    virtual QList<int> Vinculos(int Movimento_ID) const = 0;
    // A linked plan; EMVException when it is not in the working file.
    virtual TPlanoModel Plano(int Plano_ID) const = 0;

    // Whether the CNES register can be consulted at all.
    virtual bool CNESDisponivel() const = 0;
    // The register's entry with that code (compared as the database compares
    // text: trailing blanks ignored).
    virtual std::optional<TValidaDadosCNESEntrada> BuscarCNES(const QString &CNES) const = 0;
    // The codes the register holds for that CNPJ in that municipality, in
    // ascending order.
    virtual QStringList CNESDoCNPJMunicipio(const QString &CNPJ, int Municipio_ID) const = 0;

    // The movement rules' look-ups read once for the run; null when the
    // rules are to ask the database for each movement.
    virtual IConsultasRegras *ConsultasRegras() { return nullptr; }
};
