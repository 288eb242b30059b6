#pragma once

#include "TMovimentoImportacaoConsultas.h"
#include "erro/TQBFWImportaErro.h"
#include "TSubject.h"
#include "movimento/Tmovimento.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

class TMVDelimitedTextFile;
class TMovimentoCSVRegras;

// Imports the movements of a delimited text file (";", layout in
// TMovimentoCSVLayout) into the current competence (application variables
// "Operadora_ID" and "OperadoraCompetencia_ID").
//
// Every line is checked (layout, formats, the movement rules, repeated keys,
// the plan of a linking line) and every problem listed in Erros(); nothing
// is stored unless the whole file passes. A file without a single movement
// line is refused too. A plan repeated for the same provider is linked once,
// with a warning row. The import is one transaction on
// the default connection: the deletion asked by ExcluirDados, the rules'
// reads and the storing. A refused, cancelled or failed import leaves the
// database exactly as it was.
//
//     TImportaMovimentoCSV importa;
//     importa.SetPrimeiraLinhaCabecalho(true);
//     importa.SetExcluirDados(false);
//     if (!importa.ImportarArquivo(nome)) {
//         if (!importa.ArquivoAberto()) ... importa.MensagemErro() ...
//         else if (importa.Cancelado()) ...
//         else ... importa.Erros() ...
//     }
//
// Database failures raise EMVException (after the rollback).
class TImportaMovimentoCSV : public TSubject
{
public:
    TImportaMovimentoCSV();
    ~TImportaMovimentoCSV() override;

    bool PrimeiraLinhaCabecalho() const { return FPrimeiraLinhaCabecalho; }
    void SetPrimeiraLinhaCabecalho(bool value) { FPrimeiraLinhaCabecalho = value; }
    // Replace the competence's movements with the file's.
    bool ExcluirDados() const { return FExcluirDados; }
    void SetExcluirDados(bool value) { FExcluirDados = value; }

    // True when every line passed and everything was stored.
    bool ImportarArquivo(const QString &nomeArquivo);

    // The file could be opened (false: MensagemErro() says why).
    bool ArquivoAberto() const { return FArquivoAberto; }
    QString MensagemErro() const { return FMensagemErro; }
    bool Cancelado() const { return FCancelado; }
    const TQBFWImportaErro &Erros() const { return FErros; }
    // Movements and plan links stored by the last successful import.
    int QuantidadeImportada() const { return FQuantidadeImportada; }
    int QuantidadeVinculos() const { return FQuantidadeVinculos; }

    static constexpr int LinhasPorNotificacao = 100;

private:
    struct TMovimentoAceito
    {
        Tmovimento Movimento;
        int NumeroLinha = 0;
    };
    struct TVinculo
    {
        int Movimento_ID = 0;
        int Plano_ID = 0;
    };

    void Reiniciar();
    void Notificar(const QString &texto, int maximo, int posicao);
    bool Abrir(TMVDelimitedTextFile &arquivo);
    bool LerLinhas(TMVDelimitedTextFile &arquivo);
    void ProcessarLinha(const TMVDelimitedTextFile &arquivo);
    bool VerificarLayout(int numero, const QString &texto, const QStringList &valores, const QString &tipo);
    void PrepararRegras();
    void Aceitar(const Tmovimento &movimento, int numero, const QString &texto, const QStringList &valores);
    int Adicionar(Tmovimento movimento, int numero);
    void Vincular(int indice, int numero, const QString &texto, const QStringList &valores);
    bool Gravar();
    void Erro(int numero, const QString &texto, const QString &mensagem);

    bool FPrimeiraLinhaCabecalho = false;
    bool FExcluirDados = false;
    bool FArquivoAberto = false;
    bool FCancelado = false;
    bool FRegrasPreparadas = false; // deletion done and movements loaded
    QString FMensagemErro;

    QSqlDatabase FDb;
    QString FOperadora_ID;
    int FOperadoraCompetencia_ID = 0;
    int FMovimentoID = 0; // the file's key given to the last accepted movement
    int FLinhasDeDados = 0;
    int FQuantidadeImportada = 0;
    int FQuantidadeVinculos = 0;

    Tmovimento FRegistro; // the line being checked
    TMovimentoImportacaoConsultas FConsultas;
    std::unique_ptr<TMovimentoCSVRegras> FRegras;
    QList<TMovimentoAceito> FAceitos;
    QHash<QString, int> FAceitoPorChave; // exact CNPJ/CPF, CNES, municipality -> index in FAceitos
    QList<TVinculo> FVinculos;
    QHash<QString, int> FLinhaDoVinculo; // movement and plan -> line of the link
    TQBFWImportaErro FErros;
};
