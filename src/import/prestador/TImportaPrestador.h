#pragma once

#include "TSubject.h"
#include "erro/TQBFWImportaErro.h"
#include "text/TTextFieldDef.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

class TMVDelimitedTextFile;
class TPrestadorTmp;
class TPrestadorVinculoTmp;

// Imports the provider network of the current operator (application variable
// "Operadora_ID") from a ";"-delimited text file: provider lines ("P", 13
// fields) and lines linking a provider to one of the operator's plans ("V",
// 6 fields, after the provider's line). Lines of any other record type are
// passed over.
//
// A file without a single provider line is refused (MensagemSemPrestadores).
//
// First pass: every line is checked and the accepted ones are staged in
// PRESTADORTMP and PRESTADORTMPVINCULO; problems go to the error list with
// their line. Second pass, only when no line has an error (warnings do not
// stop it): the staged providers are stored in the operator's register
// (TImportaPrestadorGravacao) with their missing plan links.
//
// Everything runs in one transaction on the default connection: the deletion
// of the operator's providers asked by ExcluirPrestadores (their links and
// movements go by cascade), the staging and the storing. A refused file, a
// cancel or a failure rolls it back, leaving the database exactly as it was,
// staging tables included; only an accepted file is committed.
//
// Importar returns true when the run reached its end (accepted or refused:
// see Gravado and GetErros), false when the user cancelled. A file that
// cannot be opened or read and any database failure raise EMVException with
// the underlying message.
class TImportaPrestador : public TSubject
{
public:
    // Progress is notified every this many lines or saved providers.
    static constexpr int IntervaloNotificacao = 100;

    TImportaPrestador();
    ~TImportaPrestador() override;

    bool Importar(const QString &NomeArquivo, bool PrimeiraLinhaCabecalho);

    TQBFWImportaErro &GetErros() { return FErros; }
    const TQBFWImportaErro &GetErros() const { return FErros; }
    // Reads the file without storing it: after a first pass without errors
    // the connection, inside the run's transaction and with the staging
    // tables holding the checked network, goes to `leitor`; then everything
    // is rolled back and the register is left as it was. Gravado() stays
    // false; Lido() says the reader ran.
    void SetSomenteLeitura(std::function<void(const QSqlDatabase &)> leitor) { FLeitor = std::move(leitor); }
    bool Lido() const { return FLido; }
    bool ExcluirPrestadores() const { return FExcluirPrestadores; }
    void SetExcluirPrestadores(bool value) { FExcluirPrestadores = value; }

    // "O arquivo não contém nenhum prestador para importar.": the refusal of
    // a file without a provider line.
    static QString MensagemSemPrestadores()
    {
        return QStringLiteral("O arquivo não contém nenhum prestador para importar.");
    }

    // The last run was accepted and committed.
    bool Gravado() const { return FGravado; }
    bool Cancelado() const { return FCancelado; }
    // Providers staged by the last run, and what the second pass did.
    int QtdImportado() const { return FQtdImportado; }
    int Inseridos() const { return FInseridos; }
    int Atualizados() const { return FAtualizados; }
    int VinculosInseridos() const { return FVinculosInseridos; }

private:
    void Reiniciar();
    void CarregarPlanos(const QSqlDatabase &db);
    void ProximosIds(const QSqlDatabase &db);
    bool PrimeiraPassagem(const QString &NomeArquivo, bool PrimeiraLinhaCabecalho);
    void LinhaPrestador(
        TMVDelimitedTextFile &arquivo, const QString &linha, TPrestadorTmp &prestadorTmp);
    void LinhaVinculo(TMVDelimitedTextFile &arquivo, const QString &linha,
        TPrestadorTmp &prestadorTmp, TPrestadorVinculoTmp &vinculoTmp);
    bool SegundaPassagem(const QSqlDatabase &db);
    void Progresso(const QString &texto, int maximo);
    void AvancarGlobal();
    QString MensagemPrestadorNaoEncontrado(const QStringList &valores) const;
    QString ErrosDaLinha() const;

    static QString Valor(const QStringList &valores, int posicao);
    static QString ChavePlano(const QString &tipo, const QString &codigo);

    // The operator's plans, "type<US>code" -> Plano_ID (FQryPlano of old).
    QHash<QString, int> FPlanos;
    TQBFWImportaErro FErros;
    QStringList FslErros;
    TTextFieldDef FCamposPrestador;
    TTextFieldDef FCamposVinculo;
    int FPrestadorTMPID = 1;
    int FQtdImportado = 0;
    int FLinhasPrestador = 0;
    int FPrestadorTMPVinculoID = 1;
    bool FExcluirPrestadores = false;
    QString FOperadoraID;
    bool FCommitPrestadorTMP = false;

    bool FGravado = false;
    bool FLido = false;
    std::function<void(const QSqlDatabase &)> FLeitor;
    bool FCancelado = false;
    int FInseridos = 0;
    int FAtualizados = 0;
    int FVinculosInseridos = 0;
};
