#pragma once

#include "TSubject.h"
#include "erro/TQBFWImportaErro.h"
#include "plano/TPlanoModel.h"
#include "text/TTextFieldDef.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class TMVDelimitedTextFile;

// Imports the current operator's plans (application variable "Operadora_ID")
// from a ";"-delimited text file of eight fields per line: type, number or
// code, name, the hospital, outpatient and dental flags, no beneficiaries and
// active ("S" stores Inativo "N").
//
// Every line is checked first and the accepted plans kept in memory; only
// when no line was rejected are they stored, in one transaction on the
// default connection: a plan the operator already has with the same type and
// code is updated (it keeps its key), any other is inserted with the next
// key. A cancel or a failure while storing rolls the transaction back.
//
// Importar returns true when the plans were stored; false when lines were
// rejected or the file has no plan line at all (GetErros), or the user
// cancelled (Cancelado). A file that cannot
// be opened or read and any database failure raise EMVException with the
// underlying message.
class TImportaPlano : public TSubject
{
public:
    static constexpr int IntervaloLeitura = 50;
    static constexpr int IntervaloGravacao = 100;

    TImportaPlano();

    void SetPrimeiraLinhaCabecalho(bool value) { FPrimeiraLinhaCabecalho = value; }
    bool PrimeiraLinhaCabecalho() const { return FPrimeiraLinhaCabecalho; }

    bool Importar(const QString &nomeArquivo);

    TQBFWImportaErro &GetErros() { return FErros; }
    const TQBFWImportaErro &GetErros() const { return FErros; }
    bool Cancelado() const { return FCancelado; }
    int Inseridos() const { return FInseridos; }
    int Atualizados() const { return FAtualizados; }
    // Plans accepted from the file by the last run.
    int Aceitos() const { return static_cast<int>(FTbTemp.size()); }

    // "O arquivo não contém nenhum plano para importar.": the refusal of a
    // file without a plan line.
    static QString MensagemSemPlanos()
    {
        return QStringLiteral("O arquivo não contém nenhum plano para importar.");
    }

    // The messages of the column checks for the line's values; empty when
    // they pass.
    static QStringList VerificarColunas(const QStringList &valores);

private:
    void Reiniciar();
    bool Ler(const QString &nomeArquivo);
    void Linha(TMVDelimitedTextFile &arquivo, const QString &linha);
    bool Gravar();
    TPlanoModel Plano(const QStringList &valores) const;
    void AvancarGlobal();

    bool FPrimeiraLinhaCabecalho = false;
    QString FOperadoraID;
    QStringList FslErro;
    TTextFieldDef FCampos;
    // The accepted plans in file order.
    QList<TPlanoModel> FTbTemp;
    int FLinhasPlano = 0;
    TQBFWImportaErro FErros;
    bool FCancelado = false;
    int FInseridos = 0;
    int FAtualizados = 0;
};
