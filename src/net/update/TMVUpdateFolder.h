#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The application folder an update replaces files in, and its staging
// folder (".atualizacao", inside it so every rename stays on one
// filesystem). Nothing outside the folder is ever written: every name is
// checked before use, also against symbolic links that lead out of it.
//
// Replace: each target becomes "<name>.old" and the staged file takes its
// name; a failure undoes every rename done so far, so the folder is as it
// was. The list of names is written to the staging folder before the first
// rename and marked complete after the last, so a run that died halfway is
// undone at the next start (RemoverSobras), and a complete one has its
// "*.old" files and staging folder removed then.
class TMVUpdateFolder
{
public:
    explicit TMVUpdateFolder(const QString &applicationFolder);

    QString Pasta() const { return FPasta; }
    QString PastaTemporaria() const;
    // Where a file is staged before it replaces its target.
    QString Preparado(const QString &nome) const;
    // The target of a name: absolute, inside the folder. Raises EMVException
    // for a name that would leave it (by "..", an absolute path or a link),
    // that falls in the staging folder, or that names a folder.
    QString Destino(const QString &nome) const;

    // Replaces each target by its staged file. Raises EMVFileError after
    // undoing every rename when one fails.
    void Substituir(const QStringList &nomes);
    // Removes the staging folder and everything in it, unless files were
    // replaced from it (its list of names is then kept for the next start).
    void Descartar();
    // At start-up: completes the clean-up of a finished update or undoes one
    // that was interrupted while replacing.
    void RemoverSobras();
    // The same for a folder given by path; never raises (start-up).
    static void RemoverSobrasDe(const QString &applicationFolder) noexcept;

    static constexpr const char *NomePastaTemporaria = ".atualizacao";

private:
    struct TPasso {
        QString Destino;
        bool TinhaAntigo = false;
        bool Colocado = false;
    };
    QString Diario() const;
    QString Concluido() const;
    // False when a rename could not be undone.
    bool Desfazer(const QList<TPasso> &passos, const QStringList &pastasCriadas);
    void ApagarPastaTemporaria();

    QString FPasta; // canonical
};
