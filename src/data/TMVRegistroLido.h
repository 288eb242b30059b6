#pragma once

#include "TMVEntityModel.h"

#include <QSqlDatabase>
#include <QStringList>

// Keeps an editor from overwriting what another user saved after the editor
// read the row (a lost update). Inside the transaction that is about to
// write, the row is read again and locked (SELECT ... WITH LOCK, held until
// that transaction ends) and compared, column by column, with the row as the
// editor read it when it opened. Both sides go through the same reading of a
// row into the model, so only a real change differs. No column is added to
// the tables: old files, the window and lumo-cli all get the same check, on
// the embedded file and on a server alike.
//
// A row another user holds with an unfinished change is waited for; when
// that one commits, the save is refused as changed (when it rolls back, the
// check goes on).
class TMVRegistroLido
{
public:
    TMVRegistroLido() = delete;

    // Raises EMVRegistroAlterado (TMVExplicacaoFalha::RegistroExcluido or
    // RegistroAlterado) when the row with lido's key is gone or any compared
    // column differs from lido. `colunas`: the columns the save writes, when
    // it writes only some (names as the model's properties); empty: every
    // mapped column. Call with a transaction open on db.
    template <class TModel>
    static void Conferir(const TModel &lido, const QSqlDatabase &db, const QStringList &colunas = {})
    {
        TModel atual;
        Conferir(lido, atual, db, colunas);
    }

    // The columns (of `colunas`, or all) whose values differ.
    static QStringList Diferencas(const TMVEntityModel &lido, const TMVEntityModel &atual,
                                  const QStringList &colunas = {});

private:
    static void Conferir(const TMVEntityModel &lido, TMVEntityModel &atual, const QSqlDatabase &db,
                         const QStringList &colunas);
};
