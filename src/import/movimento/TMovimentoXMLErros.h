#pragma once

#include "TMVMemTable.h"

#include <QString>

// The error rows of one movement XML import (tbErroImportacao), one per
// refused block or missing plan: Imagem (always 0, the error icon),
// TipoMovimento (the kind's description), CNPJCPF (with its mask), CNES,
// Erro (the text, its lines joined by CR LF) and Linha (the line of the file
// where the block starts, for front ends that show a line number).
class TMovimentoXMLErros
{
public:
    TMovimentoXMLErros();

    void Limpar() { FTabela.EmptyRows(); }
    void Adicionar(const QString &tipoMovimento, const QString &cnpjcpf, const QString &cnes, const QString &erro,
                   int linha);

    int Count() const { return FTabela.RecordCount(); }
    const TMVMemTable &Tabela() const { return FTabela; }
    QString Erro(int row) const { return FTabela.Value(row, QStringLiteral("Erro")).toString(); }
    int Linha(int row) const { return FTabela.Value(row, QStringLiteral("Linha")).toInt(); }

    // CPF mask up to 11 characters, CNPJ mask beyond; empty stays empty.
    static QString CNPJCPFFormatado(const QString &cnpjcpf);

private:
    TMVMemTable FTabela;
};
