#pragma once

#include <QString>

// What the "Backup Concluído" window shows about the two files, and whether
// the backup is small enough to be mailed to the support.
class TQBFWBackupResultado
{
public:
    static constexpr double LimiteAnexoMB = 10.0;

    TQBFWBackupResultado(const QString &arquivoOrigem, const QString &arquivoBackup);

    // "<path> (<size>MB)", the size as bytes / 1024 / 1024 with "##0.0";
    // the origin's size only when it is greater than 0.
    QString TextoOrigem() const;
    QString TextoBackup() const;
    // At most 10 MB: "Enviar para suporte" enabled, the notice hidden.
    bool PodeEnviarSuporte() const;
    static QString AvisoLimite() { return QStringLiteral("O tamanho máximo permitido para anexo é 10MB"); }

    static double TamanhoMB(qint64 bytes) { return double(bytes) / 1024.0 / 1024.0; }
    static QString TextoArquivo(const QString &path, qint64 bytes, bool onlyWhenPositive);

private:
    QString FArquivoOrigem;
    QString FArquivoBackup;
    qint64 FTamanhoOrigem;
    qint64 FTamanhoBackup;
};
