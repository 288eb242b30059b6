#pragma once

#include "TRemessaMovimentoCopia.h"

#include <QByteArray>
#include <QList>

#include <future>
#include <memory>

// The compact copy of a filing's movements that a generation stores with its
// record: every movement as written, in file order, serialised as it is
// added and deflated a chunk at a time on a thread of its own, so that the
// record costs a few pages of the working file instead of a row per movement
// and per link (each page written with the file's forced writes), and the
// memory kept is that of the compressed copy.
//
// The rows of REMESSAMOVIMENTO and REMESSAMOVIMENTOPLANO are made from it when
// the history first needs them (TRemessaCopiaExpansao).
class TRemessaCopia
{
public:
    TRemessaCopia();
    ~TRemessaCopia();
    TRemessaCopia(const TRemessaCopia &) = delete;
    TRemessaCopia &operator=(const TRemessaCopia &) = delete;

    void Adicionar(const TRemessaMovimentoCopia &movimento);
    int Quantidade() const { return FQuantidade; }
    // The stored form; the copy takes no more movements after this call.
    QByteArray Concluir();

    // The movements of a stored copy, in the order they were added. Raises
    // EMVException when the bytes are not a copy this program made whole.
    static QList<TRemessaMovimentoCopia> Ler(const QByteArray &armazenada);

private:
    void Compactar(QByteArray &dados, bool fim);
    // Waits for the chunk being deflated (and raises what that raised).
    void Aguardar();

    struct TDeflate;
    std::unique_ptr<TDeflate> FDeflate;
    QByteArray FPendente; // serialised, not yet deflated
    QByteArray FEmCompressao; // the chunk the other thread deflates
    std::future<void> FCompressao;
    QByteArray FArmazenada;
    int FQuantidade = 0;
    bool FConcluida = false;
};
