#pragma once

#include "TCNESRegistro.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TCNESExtratoLinha;

// The national establishment extract ("tbEstabelecimentoAAAAMM.csv"): its
// header line, read by column name (columns may be added in later months and
// are ignored), and how one of its lines becomes a register row:
//   CNES              <- CO_CNES (seven digits, else the line is bad)
//   names             <- NO_RAZAO_SOCIAL, NO_FANTASIA, cut to 60 characters
//   CNPJ              <- NU_CNPJ for a company (TP_PFPJ "3"), NU_CPF for a
//                        person ("1"); when that is empty, NU_CNPJ_MANTENEDORA
//   CNPJ_MANTENEDORA  <- NU_CNPJ_MANTENEDORA
//   municipality      <- CO_MUNICIPIO_GESTOR (six digits) completed with its
//                        check digit, as the register and movements hold it
//   UF                <- the abbreviation of CO_ESTADO_GESTOR
//   inclusion date    <- DT_ATUALIZACAO_ORIGEM (empty or not a date: none)
//   24-hour care      <- "S" when TP_ESTAB_SEMPRE_ABERTO is "S", else "N"
//   manual            <- "N"
class TCNESExtratoLayout
{
public:
    // True when the first line of a file is this header.
    static bool Reconhece(const QString &primeiraLinha);

    // Reads the header. False, with the message for the user, when a column
    // the register needs is missing or the quotes are broken.
    bool LerCabecalho(const QString &linha, QString &erro);
    int QuantidadeColunas() const { return FQuantidadeColunas; }

    // False, with the reason in erro, when the line cannot become a row. A
    // value that cannot be kept (a date that is not a date, an unknown state)
    // is left out and described in aviso.
    bool Converter(const TCNESExtratoLinha &campos, int numeroLinha, TCNESRegistro &registro,
        QString &erro, QString &aviso) const;

    // DT_ATUALIZACAO of the line (when the national register last changed
    // it); invalid when absent or not a date.
    QDate DataAtualizacao(const TCNESExtratoLinha &campos) const;

    // The first day of the month a published file name carries
    // ("tbEstabelecimento202603.csv": 01/03/2026); invalid otherwise.
    static QDate MesDoNomeArquivo(const QString &nomeArquivo);

    // "dd/mm/yyyy" or "dd-mmm-yyyy[ hh:mm:ss]" (Portuguese month
    // abbreviations); invalid for anything else.
    static QDate ConverterData(QStringView valor);
    // Digits only, left-padded with zeros to tamanho; "" when empty, longer
    // or not all digits.
    static QString Identificador(QStringView valor, int tamanho);

private:
    static QString NomeColuna(const QString &cabecalho);
    QString Texto(const TCNESExtratoLinha &campos, int coluna) const;

    int FQuantidadeColunas = 0;
    int FCNES = -1;
    int FRazaoSocial = -1;
    int FFantasia = -1;
    int FTipoPessoa = -1;
    int FCPF = -1;
    int FCNPJ = -1;
    int FMantenedora = -1;
    int FEstado = -1;
    int FMunicipio = -1;
    int FDataOrigem = -1;
    int FDataAtualizacao = -1; // optional
    int FSempreAberto = -1;
};
