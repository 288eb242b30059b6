#pragma once

#include "TMVListaChaves.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <atomic>
#include <memory>

class QThread;

// Reads, on a thread of its own and through an attachment of its own to the
// same database file, what a list needs before it can show rows: how many
// rows the list holds without and with its filter, and the keys of the
// filtered rows in the list's order. The window stays free meanwhile; the
// rows themselves are read later, a page at a time, on the window's thread.
class TMVListaCarga
{
public:
    struct TSelect
    {
        QString Sql;
        QList<QPair<QString, QVariant>> Parametros;
    };
    struct TPedido
    {
        TSelect ContagemTotal;   // select count(*) … without the filter
        TSelect ContagemFiltrada; // with the filter (empty Sql: the same as the total)
        TSelect Chaves;          // the keys, in order
    };
    struct TEstado
    {
        std::atomic<bool> Cancelar{false};
        std::atomic<int> Lidas{0};
        std::atomic<int> Total{0};
        // Written by the thread, read once it has finished.
        TMVListaChaves Chaves;
        int TotalRegistros = 0;
        QString Erro;
        // The reading's own attachment, by its Qt connection name.
        QString Conexao;
    };

    // Starts the reading; `db` names the file and how to attach to it.
    TMVListaCarga(const QSqlDatabase &db, TPedido pedido);
    ~TMVListaCarga();
    TMVListaCarga(const TMVListaCarga &) = delete;
    TMVListaCarga &operator=(const TMVListaCarga &) = delete;

    QThread *Thread() const { return FThread; }
    const std::shared_ptr<TEstado> &Estado() const { return FEstado; }
    bool Terminada() const;
    // Blocks until the thread has ended.
    void Aguardar();
    // Asks the thread to stop at the next row it reads.
    // Also stops the statement under way (a count or the keys of a large
    // register take seconds), so that abandoning a reading never keeps the
    // window waiting for it.
    void Cancelar();
    // Percentage of keys read, 0 while the counts run.
    int Percentual() const;

    // The same work on the calling thread and connection (tests, tools).
    static void Executar(const QSqlDatabase &db, const TPedido &pedido, TEstado &estado);

private:
    std::shared_ptr<TEstado> FEstado;
    QThread *FThread = nullptr;
};
