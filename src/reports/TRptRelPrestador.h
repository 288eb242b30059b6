#pragma once

#include "TMVRelatorio.h"

// The provider listing ("PRESTADOR DE SERVIÇO") of the current operator.
class TRptRelPrestador
{
public:
    // ordem 1: by company name; 2: by municipality, then company name.
    TRptRelPrestador(int ordem, bool zebrado);
    TMVRelatorio Montar() const;
    TMVRelatorio Montar(const TcabecalhoRelatorio &cabecalho, const QString &operadoraId) const;

    // 11 characters with the CPF mask; any other length with the CNPJ mask.
    static QString FormatarCNPJCPF(const QString &cnpjcpf);

private:
    int FOrdem;
    bool FZebrado;
};
