#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <memory>

class TImportaComando;
class TPrestadorTmpModel;

// Stores the staged providers of an accepted import in the provider register
// of the operator, inside the import's transaction: a provider the operator
// already has with the same CNPJ/CPF, CNES and municipality is updated (it
// keeps its key), any other is inserted with the next key; then the missing
// links to the staged plans are added, never a link the provider already has.
//
// The operator's providers and links are read once (Carregar) and kept in
// hash maps, updated as rows are written, so a provider or link that appears
// twice in a file is written once. Keys compare as the database compares
// text, trailing blanks not counting; a CNES or CNPJ/CPF left NULL counts as
// empty, so a provider stored without CNES is found again by the next import
// of the same file.
class TImportaPrestadorGravacao
{
public:
    TImportaPrestadorGravacao(const QSqlDatabase &db, const QString &operadoraId);
    ~TImportaPrestadorGravacao();

    void Carregar();
    // Returns the provider's Prestador_ID.
    int Gravar(const TPrestadorTmpModel &staged, const QList<int> &planos);

    int Inseridos() const { return FInseridos; }
    int Atualizados() const { return FAtualizados; }
    int VinculosInseridos() const { return FVinculosInseridos; }

    static QString Chave(const QString &cnpjcpf, const QString &cnes, int municipioId);

private:
    void CarregarPrestadores();
    void CarregarVinculos();
    void Vincular(int prestadorId, const QList<int> &planos);
    void BindDados(TImportaComando &comando, const TPrestadorTmpModel &staged);
    static qint64 ChaveVinculo(int prestadorId, int planoId);

    QSqlDatabase FDb;
    QString FOperadoraId;
    QHash<QString, int> FPrestadores;
    QSet<qint64> FVinculos;
    int FProximoPrestadorId = 1;
    std::unique_ptr<TImportaComando> FInsert;
    std::unique_ptr<TImportaComando> FUpdate;
    std::unique_ptr<TImportaComando> FInsertVinculo;
    int FInseridos = 0;
    int FAtualizados = 0;
    int FVinculosInseridos = 0;
};
