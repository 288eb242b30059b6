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

    // An alteration flagged as changing the provider's key must carry the
    // current key (at least one of CNPJ/CPF, CNES, municipality): without
    // it the RPS file names no provider. Every path checks it; the movement
    // editor asks it on its own after the other rules, in its own message
    // box, and switches it off here.
    void SetVerificarChaveAtualVazia(bool value) { FVerificarChaveAtualVazia = value; }
    static bool ChaveAtualVazia(const Tmovimento &e);
    static QString MensagemChaveAtualVazia();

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
    bool FVerificarChaveAtualVazia = true;
};
