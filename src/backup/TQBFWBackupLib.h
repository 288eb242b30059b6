#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>

// The per-operator backup schedule (table BACKUPCONFIG) and the naming of
// backup files. Every operation works on the current operator's row: the
// operator is the application variable "Operadora_ID". Statements run on the
// given connection (the registry's default one when left invalid), each
// committing on its own, with bound parameters.
class TQBFWBackupLib
{
public:
    using TClock = std::function<QDateTime()>;

    explicit TQBFWBackupLib(const QSqlDatabase &db = QSqlDatabase(), TClock clock = {});

    QString GetOperadoraID() const;

    // True when the row exists, its reminder is on and today is not before
    // DATAPREVISTA (a reminder without a date is due). Database errors come
    // back as EMVDatabaseError "Ocorreu um erro ao tentar acessar a tabela
    // BackupConfig." with the engine's message.
    bool VerificarDTBackupAutomatico() const;
    // Records the folder, date and time of a backup made with the wizard,
    // inserting the row when missing.
    bool SalvarDadosBackup(const QString &Pasta) const;
    // DATASTART + qtdDias days (DATASTART when qtdDias <= 0); an invalid date
    // when there is no row.
    QDate GetDataPrevista(int qtdDias) const;
    // DATASTART of the row (the start of the current interval).
    QDate GetDataUltimoBackup() const;
    int GetQtdDiasBackup() const;
    void SetQtdDiasBackup(int qtdDias) const;
    void SetBackupAutomatico(bool BackupAutomatico) const;
    // Moves the interval on: DATASTART := DATAPREVISTA and DATAPREVISTA +=
    // DIASBACKUP days.
    void AtualizarDataBase() const;
    QString GetPasta() const;

    // "<Registro ANS>_<ddMMyyyy>_<HHmm>.rpsk".
    QString GetNomeArquivoBackup() const;
    QString GetFilterBKDialog() const;
    QString GetFilterBKDefault() const;

    // The default row for a database whose BACKUPCONFIG is empty: reminder on,
    // every 7 days from today, the application folder as the default folder.
    // Nothing happens when any row exists, even of another operator. True when
    // the row was inserted.
    bool UpdateBackupConfigDadosDefault() const;

    // Inserts the current operator's row (only the key) when it is missing.
    void GarantirRegistro() const;

    // The connection given, or the registry's default one.
    QSqlDatabase Connection() const;
    QDate Today() const { return Now().date(); }
    QDateTime Now() const;

private:
    QSqlDatabase FDb;
    TClock FClock;
};
