#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <memory>

class TImportaComando;
class TPlanoModel;

// Stores imported plans of one operator inside the import's transaction: a
// plan the operator already has with the same type and code gets the row's
// values and keeps its key; any other is inserted with the next key. The
// operator's plans are read once (Carregar) into a hash map, kept up to date
// as plans are written, so a plan that appears twice in a file is inserted
// once and then updated. Type and code compare as the database compares
// them: letter case counts, trailing blanks do not.
class TImportaPlanoGravacao
{
public:
    TImportaPlanoGravacao(const QSqlDatabase &db, const QString &operadoraId);
    ~TImportaPlanoGravacao();

    void Carregar();
    // Returns the plan's Plano_ID.
    int Gravar(const TPlanoModel &plano);

    int Inseridos() const { return FInseridos; }
    int Atualizados() const { return FAtualizados; }

    static QString Chave(const QString &tipo, const QString &codigo);

private:
    void Bind(TImportaComando &comando, const TPlanoModel &plano);

    QSqlDatabase FDb;
    QString FOperadoraId;
    QHash<QString, int> FPlanos;
    int FProximoPlanoId = 1;
    std::unique_ptr<TImportaComando> FInsert;
    std::unique_ptr<TImportaComando> FUpdate;
    int FInseridos = 0;
    int FAtualizados = 0;
};
