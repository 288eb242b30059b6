#pragma once

#include "TPrestadorTmpBaseDAL.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

#include "TImportaComando.h"

// Writes the staged providers of one import and finds them again by the
// keys a link line gives.
//
// Rows are kept in a cache and written in blocks of TamanhoCache through one
// prepared statement; Gravar writes what is left. Nothing is written when
// the object goes away: the import calls Gravar (a write that failed inside
// a destructor could not be reported), and a refused import rolls the rows
// back anyway.
//
// The look-ups answer from the rows this object staged, written or still
// cached. The import empties the operator's staging rows before it stages
// any, so these are exactly the operator's staged providers and no query per
// link line is needed.
class TPrestadorTmpDAL : public TPrestadorTmpBaseDAL
{
public:
    static constexpr int TamanhoCache = 300;

    using TPrestadorTmpBaseDAL::TPrestadorTmpBaseDAL;
    ~TPrestadorTmpDAL() override;

    // Appends the row to the cache; when the cache then holds TamanhoCache
    // rows or more it writes them and returns true, otherwise false.
    bool InsertCache(const TPrestadorTmpModel &Model);
    void Gravar();
    int QuantidadeCache() const { return static_cast<int>(FCache.size()); }

    // PrestadorTMPID of the first staged provider with this CNPJ/CPF; -1 when none.
    int GetIDPrestador(const QString &CNPJCPF) const;
    // The same by CNES and company name; an empty name matches any name (a
    // link line has no company name column). An empty CNES identifies no
    // provider. -1 when none.
    int GetIDPrestador(const QString &CNES, const QString &RazaoSocial) const;

    // Empties the operator's staging rows (providers and links).
    void ExcluirOperadora(const QString &OperadoraID);
    // The operator's staged providers in the order they were staged.
    QList<TPrestadorTmpModel> ListarOperadora(const QString &OperadoraID);

private:
    void Indexar(const TPrestadorTmpModel &Model);
    static QString Chave(const QString &a, const QString &b);

    std::unique_ptr<TImportaComando> FInsert;
    QList<TPrestadorTmpModel> FCache;
    QHash<QString, int> FPorCNPJCPF;
    QHash<QString, int> FPorCNESRazaoSocial;
    QHash<QString, int> FPorCNES;
};
