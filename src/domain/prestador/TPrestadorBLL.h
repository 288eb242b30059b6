#pragma once

#include "TPrestadorBaseBLL.h"

#include <QString>

class IConsultasRegras;

// The rules of a provider's data, per movement kind. For an alteration ("A")
// a rule applies only to the fields the record carries (text not empty,
// municipality not 0, date not empty); for any other kind every rule applies.
// Every broken rule adds one alert; nothing raises for bad data. The alert
// list is not cleared by IsValid(entity, kind): a caller that reuses the
// object clears it.
class TPrestadorBLL : public TPrestadorBaseBLL
{
public:
    // The current operator (for the intermediary check) is read from the
    // application variable "Operadora_ID" when a rule needs it.
    TPrestadorBLL() = default;
    explicit TPrestadorBLL(const QString &operadoraAtual) : FOperadoraAtual(operadoraAtual), FTemOperadora(true) {}

    using TPrestadorBaseBLL::IsValid;
    // The rules of an inclusion.
    bool IsValid(const TPrestador &Entity);
    bool IsValid(const TPrestador &Entity, const QString &TipoMovimento);

    // Look-ups loaded by the caller instead of one query per check (the
    // object is borrowed; nullptr goes back to the queries).
    void SetConsultas(IConsultasRegras *consultas) { FConsultas = consultas; }

private:
    QString OperadoraAtual() const;
    void ValidarClassificacao(const TPrestador &e, bool todos);
    void ValidarMunicipio(const TPrestador &e, bool todos);
    void ValidarRazaoSocial(const TPrestador &e, bool todos);
    void ValidarRelacaoOperadora(const TPrestador &e, bool todos);
    void ValidarIntermediaria(const TPrestador &e);
    void ValidarDatas(const TPrestador &e, bool todos);
    void ValidarDisponibilidadeUrgencia(const TPrestador &e, bool todos);
    void ValidarIdentificacao(const TPrestador &e, bool todos);

    QString FOperadoraAtual;
    bool FTemOperadora = false;
    IConsultasRegras *FConsultas = nullptr;
};
