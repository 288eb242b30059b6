#pragma once

#include "TMVEntityModel.h"

// The settings of one operator (table OPERADORAOPCAO): folders and files
// proposed by the imports and the generation, the operator's own mail server,
// its default municipality and whether import files start with a header line.
// SMTPSenha holds the clear password in memory; the data-access class keeps
// it protected in the column.
class TOperadoraOpcaoModel : public TMVEntity<TOperadoraOpcaoModel>
{
    Q_GADGET
    Q_CLASSINFO("TableName", "OperadoraOpcao")
    Q_CLASSINFO("Key", "Operadora_ID")
    Q_CLASSINFO("KeyGenerator", "None")
    Q_PROPERTY(QString Operadora_ID MEMBER FOperadora_ID)
    Q_PROPERTY(QString PastaXML MEMBER FPastaXML)
    Q_PROPERTY(QString PastaArqMovimento MEMBER FPastaArqMovimento)
    Q_PROPERTY(QString PastaArqPrestador MEMBER FPastaArqPrestador)
    Q_PROPERTY(QString PastaArqPlano MEMBER FPastaArqPlano)
    Q_PROPERTY(QString SMTPHost MEMBER FSMTPHost)
    Q_PROPERTY(int SMTPPorta MEMBER FSMTPPorta)
    Q_PROPERTY(QString SMTPUsuario MEMBER FSMTPUsuario)
    Q_PROPERTY(QString SMTPSenha MEMBER FSMTPSenha)
    Q_PROPERTY(int Municipio_ID MEMBER FMunicipio_ID)
    Q_PROPERTY(QString PLinhaCabecalhoPrestador MEMBER FPLinhaCabecalhoPrestador)
    Q_PROPERTY(QString PLinhaCabecalhoMovimento MEMBER FPLinhaCabecalhoMovimento)
    MV_COLUMN(QString, Operadora_ID)
    MV_COLUMN(QString, PastaXML)
    MV_COLUMN(QString, PastaArqMovimento)
    MV_COLUMN(QString, PastaArqPrestador)
    MV_COLUMN(QString, PastaArqPlano)
    MV_COLUMN(QString, SMTPHost)
    MV_COLUMN(int, SMTPPorta)
    MV_COLUMN(QString, SMTPUsuario)
    MV_COLUMN(QString, SMTPSenha)
    MV_COLUMN(int, Municipio_ID)
    MV_COLUMN(QString, PLinhaCabecalhoPrestador)
    MV_COLUMN(QString, PLinhaCabecalhoMovimento)

public:
    void DefineFields() override;
};
