#pragma once

#include "TMVFWProxy.h"
#include "TMVFWSignature.h"
#include "TMVFWTransferLimits.h"
#include "TMVUpdateControlFile.h"
#include "TMVUpdateFolder.h"

#include <QString>
#include <QUrl>
#include <atomic>
#include <functional>

// The update of a portable install, without windows: downloads the signed
// control file, chooses the listed files whose contents differ from the
// application folder's, downloads each into the staging folder checking its
// size and SHA-256 against the control file, then replaces them all or none
// (TMVUpdateFolder). Every step may run on a worker thread; the cancel flag
// of the limits stops a transfer at once. On any failure or cancellation the
// staging folder is deleted and the installed files stay as they were.
class TMVAppUpdater
{
public:
    struct TSetup {
        QString Pasta; // the application folder (the executable's)
        QUrl ControlUrl; // "<id>_update.inf"; its signature at the same address + ".sig"
        QString IdAplicativo; // "lumo"
        QString NomeExecutavel; // the running executable's file name
        TMVFWProxy Proxy;
        TMVFWTransferLimits Limites { 10000, 30000, nullptr };
    };
    // Bytes of the current file and of all the files, done and expected.
    struct TProgresso {
        int Arquivo = 0; // 0-based index into Pendentes()
        qint64 Atual = 0, AtualTotal = 0;
        qint64 Total = 0, TotalGeral = 0;
    };
    using TOnProgresso = std::function<void(const TProgresso &)>;

    TMVAppUpdater(TSetup setup, TMVFWSignature signature = TMVFWSignature());

    // Downloads and checks the control file and chooses the files to replace.
    // Raises EMVNetError (unreachable server, refused signature) or
    // EMVException (a control file that is invalid or names a file outside
    // the folder).
    void BaixarControle();
    QString Versao() const { return FControle.Versao(); }
    const QList<TMVUpdateFile> &Pendentes() const { return FPendentes; }

    // Downloads the chosen files into the staging folder. Raises EMVCanceled
    // or EMVNetError; either way nothing staged stays.
    void BaixarArquivos(const TOnProgresso &progresso = {});
    // Puts the staged files in place, all or none (EMVFileError).
    void Aplicar();
    // Deletes whatever was staged.
    void Descartar() { FPasta.Descartar(); }

    TMVUpdateFolder &Pasta() { return FPasta; }
    static QByteArray Sha256(const QString &path);
    // Limit of the control file's size.
    static constexpr qint64 TamanhoMaximoControle = 1024 * 1024;

private:
    void Preparar(
        const TMVUpdateFile &arquivo, int indice, qint64 antes, const TOnProgresso &progresso);

    TSetup FSetup;
    TMVFWSignature FSignature;
    TMVUpdateFolder FPasta;
    TMVUpdateControlFile FControle;
    QList<TMVUpdateFile> FPendentes;
};
