#pragma once

#include "TMVTransacao.h"
#include "remessa/TRemessaMovimentoCopia.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>

// One file of a generation as the filing record keeps it.
struct TRemessaArquivoGravado {
    QString Nome; // full path the file gets
    QString TipoMovimento_ID; // "I", "A", "E" or "V"
    int Quantidade = 0; // movements written in it
    qint64 Tamanho = 0;
    QString Sha256;
};

struct TRPSMovimento;

// Records one generation in the filing history: the filing (operator,
// competence and batch as text, the user, the moment, the folder, status
// "Gerada" with its date), its files and the compact copy of every movement
// written, with the codes of its plan links (TRemessaCopia; the writer makes
// it from what it writes, so the copy is what the files carry).
//
// Everything goes into one transaction that Gravar opens and Confirmar
// commits; until then nothing of it is visible, and an object destroyed
// without Confirmar (a failure, a set that could not take its names) leaves
// no trace. The generation renames its files between the two calls, so a
// committed filing always has its files.
class TRemessaGravacao
{
public:
    TRemessaGravacao(const QString &operadoraId, int operadoraCompetenciaId, const QSqlDatabase &db);
    ~TRemessaGravacao();
    TRemessaGravacao(const TRemessaGravacao &) = delete;
    TRemessaGravacao &operator=(const TRemessaGravacao &) = delete;

    // Opens the transaction and writes the record; returns the filing's key.
    int Gravar(const QDateTime &momento, const QString &pasta, const QList<TRemessaArquivoGravado> &arquivos,
               const QByteArray &copia);
    // Commits (EMVDatabaseError when the commit fails, nothing recorded then).
    void Confirmar();

    // The name of the person using the program, as the system knows it.
    static QString Usuario();
    // A movement of the given kind as the files carry it.
    static TRemessaMovimentoCopia Copia(const QString &tipoMovimento, const TRPSMovimento &movimento);

private:
    void GravarRemessa(int remessaId, const QDateTime &momento, const QString &pasta, const QByteArray &copia);
    void GravarArquivo(int remessaId, const TRemessaArquivoGravado &arquivo);
    int ProximoId(const char *generator);

    QString FOperadora_ID;
    int FOperadoraCompetencia_ID = 0;
    QSqlDatabase FDb;
    std::unique_ptr<TMVTransacao> FTransacao;
};
