#pragma once

#include "TMovimentoBaseBLL.h"
#include "lib/TTipoMovimento.h"

#include <QString>
#include <optional>

class IConsultasRegras;

// The rules of a movement. IsValid clears the alert list, adds one alert per
// broken rule and never raises for bad data. The duplicate check looks in the
// current competence (application variable "OperadoraCompetencia_ID") unless
// a competence is given to the constructor.
class TmovimentoBLL : public TMovimentoBaseBLL
{
public:
    TmovimentoBLL() = default;
    explicit TmovimentoBLL(int operadoraCompetenciaAtual) : FCompetencia(operadoraCompetenciaAtual) {}

    // IsencaoOnus "N" and the operator's default municipality.
    void GetDefaultValues(Tmovimento &model) override;
    // OperadoraOpcao.Municipio_ID of the current operator; 0 without options row.
    static int CarregarMunicipioPadrao();

    using TMovimentoBaseBLL::IsValid;
    bool IsValid(const Tmovimento &Entity);

    // Look-ups loaded by the caller instead of one query per check (the
    // object is borrowed; nullptr goes back to the queries).
    void SetConsultas(IConsultasRegras *consultas) { FConsultas = consultas; }

    static QString EnumParaTipoMovimento(TTipoMovimento kind);
    // Trims and upper-cases the text; any letter but I, V, E, A raises
    // EMVException "O tipo de movimento informado é inválido: " + the text.
    static TTipoMovimento TipoMovimentoParaEnum(const QString &text);

private:
    int CompetenciaAtual() const;
    void ValidarGRU(const Tmovimento &e);
    bool ValidarDadosPrestador(const Tmovimento &e);
    void ValidarChaveAtual(const Tmovimento &e);
    void ValidarIdentificacao(const Tmovimento &e);

    int IDDuplicado(const Tmovimento &e);
    bool MunicipioExiste(int municipioId);

    std::optional<int> FCompetencia;
    IConsultasRegras *FConsultas = nullptr;
};
