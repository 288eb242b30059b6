/*
 * Brings an opened database up to the structure this program expects, one numbered step at a time.
 * DatabaseUpdate reads the stored version, calls CheckUpgradeRights when steps are pending, then
 * runs the later entries of Steps in order and records each version as soon as its step returns. A
 * run with no upper version goes on to CNESDatabaseUpdate, which upgrades the separate register
 * file in a similar way. Many steps are commands whose errors are ignored, so a column or table
 * that is already there does not stop the upgrade.
 */
#include "Tdmdb2.h"

#include "EMVException.h"
#include "MVData.h"
#include "TMVApplication.h"
#include "TMVDBUpdate.h"
#include "TMVFWDBConnection.h"
#include "TQBFWAppDBConnector.h"
#include "TQBFWAppFolder.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace {
QString ProductKey()
{
    const QString key = TMVApplication::GetInstance().ProductKey();
    return key.isEmpty() ? QStringLiteral("lumo") : key;
}

// For a command whose failure must not end the upgrade, such as adding a column the file already
// has. The text is decoded as UTF-8 because one step inserts a name with accents, "Balneário
// Rincão".
void Ignored(TMVDBUpdate &update, const char *sql)
{
    update.ExecuteCommand(QString::fromUtf8(sql), true);
}

// True when the register file's CNES table has the column (a name of this
// program, compared as the catalogue stores it).
bool CNESTemColuna(TMVDBUpdate &update, const QString &coluna)
{
    QSqlQuery query(update.Connection());
    query.prepare(QStringLiteral("select count(*) from RDB$RELATION_FIELDS "
                                 "where RDB$RELATION_NAME = 'CNES' and trim(RDB$FIELD_NAME) = ?"));
    query.addBindValue(coluna);
    // count(*) yields one row even when nothing matches, so a missing row means the query failed.
    // That is raised, because answering false would make the caller add a column that may exist.
    if (!query.exec() || !query.next())
        throw EMVDatabaseError(QStringLiteral("Não foi possível ler a estrutura do banco de dados da CNES.")
                               + QStringLiteral("\r\n") + query.lastError().text());
    return query.value(0).toInt() > 0;
}

const char *BackupConfigFk =
    "ALTER TABLE BACKUPCONFIG ADD CONSTRAINT fk_backupconfig_6 FOREIGN KEY (OperadoraID) REFERENCES "
    "Operadora(Operadora_ID) ON UPDATE CASCADE ON DELETE CASCADE";
} // namespace

QString Tdmdb2::NormalizeVersion(const QString &version)
{
    return version.count(QLatin1Char('.')) < 3 ? version + QStringLiteral(".0") : version;
}

QList<Tdmdb2::TStep> Tdmdb2::Steps()
{
    return {
        {"1.0.0.0", [](TMVDBUpdate &u) { Ignored(u, "ALTER TABLE OPERADORAOPCAO ADD MUNICIPIO_ID INTEGER"); }},
        {"1.0.1.0", [](TMVDBUpdate &u) { Ignored(u, "ALTER TABLE OPCAO ADD GERAR_XML_SEM_VALIDAR VARCHAR(1)"); }},
        {"1.0.5.0",
         [](TMVDBUpdate &u) {
             Ignored(u, "ALTER TABLE OPERADORACOMPETENCIA ADD ISENCAOONUSINCLUSAO VARCHAR(1)");
             Ignored(u, "ALTER TABLE OPERADORACOMPETENCIA ADD ISENCAOONUSALTERACAO VARCHAR(1)");
             Ignored(u, "ALTER TABLE OPERADORACOMPETENCIA ADD ISENCAOONUSVINCULACAO VARCHAR(1)");
             Ignored(u, "update OPERADORACOMPETENCIA set ISENCAOONUSINCLUSAO = 'N', ISENCAOONUSALTERACAO = 'N', "
                        "ISENCAOONUSVINCULACAO = 'N' ");
         }},
        {"1.0.6.0", [](TMVDBUpdate &u) { Ignored(u, "ALTER TABLE Movimento ADD PROTOCOLO VARCHAR(25)"); }},
        {"1.0.7.0", [](TMVDBUpdate &u) { Ignored(u, "INSERT INTO MUNICIPIO (MUNICIPIO_ID) VALUES (0) "); }},
        {"1.0.8.0", [](TMVDBUpdate &u) { Ignored(u, "DROP INDEX PRESTADOR_IDX1 "); }},
        {"1.0.9.0",
         [](TMVDBUpdate &u) {
             // PRESTADORTMP comes first because the foreign key added at the end of this step
             // refers to it.
             Ignored(u, "create table PRESTADORTMP (OPERADORAID VARCHAR(6) NOT NULL, PRESTADORID INTEGER NOT NULL, "
                        "CNES VARCHAR(7), MUNICIPIOID INTEGER, CNPJCPF VARCHAR(14), RAZAOSOCIAL VARCHAR(60), "
                        "CLASSIFICACAOID VARCHAR(1), RELACAOOPERADORAID VARCHAR(1), TIPOCONTRATUALIZACAOID VARCHAR(1), "
                        "REGISTROANSINTERMEDIARIA VARCHAR(6), DTCONTRATUALIZACAO DATE, DTINICIOPRESTSERVICO DATE, "
                        "DISPSERVICOID VARCHAR(1), URGENCIAEMERGENCIA VARCHAR(1), DTULTIMAALTERACAO DATE, "
                        "primary key (PRESTADORID))");
             Ignored(u, "create table PRESTADORVINCULOTMP (OPERADORAID VARCHAR(6) NOT NULL, PRESTADORID INTEGER, "
                        "TIPOPLANOID VARCHAR(4), CODIGOPLANO VARCHAR(20), PLANOID INTEGER)");
             Ignored(u, "ALTER TABLE PRESTADORVINCULOTMP ADD CONSTRAINT FK_PRESTADORVINCULOTMP_1 FOREIGN KEY "
                        "(PRESTADORID) REFERENCES PRESTADORTMP(PRESTADORID) ON DELETE CASCADE ON UPDATE CASCADE");
         }},
        {"1.1.0.0",
         [](TMVDBUpdate &u) {
             Ignored(u, "CREATE TABLE BACKUPCONFIG (OPERADORAID VARCHAR(6) NOT NULL, BACKUPAUTOMATICO VARCHAR(1), "
                        "DIASBACKUP INTEGER, DATASTART TIMESTAMP, DATAPREVISTA TIMESTAMP, PASTA VARCHAR(255), "
                        "DATAULTIMOBACKUP TIMESTAMP, HORAULTIMOBACKUP VARCHAR(6))");
             Ignored(u, "ALTER TABLE BACKUPCONFIG ADD PRIMARY KEY (OPERADORAID)");
             Ignored(u, BackupConfigFk);
         }},
        {"1.1.1.0",
         [](TMVDBUpdate &u) {
             // BACKUPCONFIG is made again with DATE in the three columns that were TIMESTAMP; rows
             // of the earlier table are not carried over. The primary and foreign keys go with the
             // dropped table and are added again.
             Ignored(u, "DROP table BACKUPCONFIG");
             Ignored(u, "CREATE TABLE BACKUPCONFIG (OPERADORAID VARCHAR(6) NOT NULL, BACKUPAUTOMATICO VARCHAR(1), "
                        "DIASBACKUP INTEGER, DATASTART DATE, DATAPREVISTA DATE, PASTA VARCHAR(255), "
                        "DATAULTIMOBACKUP DATE, HORAULTIMOBACKUP VARCHAR(6))");
             Ignored(u, "ALTER TABLE BACKUPCONFIG ADD PRIMARY KEY (OPERADORAID)");
             Ignored(u, BackupConfigFk);
         }},
        {"1.1.2.0", [](TMVDBUpdate &u) { InsertMissingMunicipalities(u); }},
        {"1.1.3.0",
         [](TMVDBUpdate &u) {
             Ignored(u, "ALTER TABLE Opcao ADD UtilizarProxy VARCHAR(1)");
             Ignored(u, "update Opcao set UtilizarProxy = 'N' where Opcao_ID = 1");
             // A rename keeps the stored proxy host, which dropping and adding a column would
             // lose.
             Ignored(u, "alter table opcao alter PROXYHOST to ProxyServidor ");
         }},
        {"1.1.4.0",
         [](TMVDBUpdate &u) {
             // One statement adds all eight columns, so it takes effect as a whole: if one of them
             // already exists, none is added.
             Ignored(u, "ALTER TABLE OPCAO ADD HABILITARSMTP VARCHAR(3), ADD SMTPSERVIDOR VARCHAR(255), ADD SMTPPORTA "
                        "INTEGER, ADD SMTPTIPOCONEXAO VARCHAR(3), ADD SMTPSENHA VARCHAR(50), ADD SMTPUSUARIO "
                        "VARCHAR(50), ADD SMTPNOME VARCHAR(60), ADD SMTPEMAIL VARCHAR(255)");
         }},
        {"1.1.6.0", [](TMVDBUpdate &u) { RebuildMovimentoForeignKeys(u); }},
        {"1.1.6.0", [](TMVDBUpdate &) { ExcluirArquivosTemporariosAtualizacao(); }},
        {"1.1.7.0",
         [](TMVDBUpdate &) {
             // Each municipality takes the state its IBGE code begins with.
             TMVQuery query(QStringLiteral("update Municipio set UF_ID = cast(SUBSTRING(Municipio_id from 1 for 2) "
                                           "as integer) where Municipio_ID >= 1000000 and "
                                           "SUBSTRING(Municipio_id from 1 for 2) <> UF_ID"),
                            TMVFWDBConnection::GetInstance().GetConnection());
             query.Execute();
         }},
        {"1.1.8.0",
         [](TMVDBUpdate &u) {
             Ignored(u, "DROP TABLE PRESTADORVINCULOTMP");
             Ignored(u, "ALTER TABLE PRESTADORTMP DROP PRESTADORID");
             Ignored(u, "DELETE FROM  PRESTADORTMP");
             Ignored(u, "ALTER TABLE PRESTADORTMP ADD PRESTADORTMPID INTEGER NOT NULL");
         }},
        {"1.1.9.0", [](TMVDBUpdate &u) { Ignored(u, " ALTER TABLE PRESTADORTMP ADD PRIMARY KEY (PRESTADORTMPID)"); }},
        {"1.2.0.0",
         [](TMVDBUpdate &u) {
             u.ExecuteScript(QStringLiteral("create table PRESTADORTMPVINCULO (PRESTADORTMPVINCULOID INTEGER NOT NULL, "
                                            "OPERADORAID VARCHAR(6) NOT NULL, PRESTADORTMPID INTEGER, TIPOPLANOID "
                                            "VARCHAR(4), CODIGOPLANO VARCHAR(20), PLANOID INTEGER)"));
         }},
        {"1.3.0.0",
         [](TMVDBUpdate &u) { Ignored(u, " ALTER TABLE PRESTADORTMPVINCULO ADD PRIMARY KEY (PRESTADORTMPVINCULOID)"); }},
        {"1.4.0.0",
         [](TMVDBUpdate &u) {
             Ignored(u, "ALTER TABLE PRESTADORTMPVINCULO ADD CONSTRAINT FK_PRESTADORTMPVINCULO FOREIGN KEY "
                        "(PRESTADORTMPID) REFERENCES PRESTADORTMP(PRESTADORTMPID) ON DELETE CASCADE ON UPDATE CASCADE");
         }},
        {"1.5.0.0", [](TMVDBUpdate &u) { Ignored(u, " Create Generator PRESTADORTMPVINCULO_PTMPV_GEN"); }},
        {"1.6.0.0",
         [](TMVDBUpdate &u) {
             // Numbers only rows inserted with a null key; a key given by the insert is kept and
             // does not advance the generator.
             Ignored(u, "CREATE TRIGGER BI_PTMPV_PRESTADORTMPVINCULOID FOR PRESTADORTMPVINCULO ACTIVE BEFORE INSERT "
                        "POSITION 0 AS BEGIN IF (NEW.PRESTADORTMPVINCULOID IS NULL) THEN "
                        "NEW.PRESTADORTMPVINCULOID = GEN_ID(PRESTADORTMPVINCULO_PTMPV_GEN, 1); END");
         }},
        {"1.6.1.0",
         [](TMVDBUpdate &u) {
             Ignored(u, "ALTER TABLE OPCAO ADD VALIDAXMLGERACAO VARCHAR(1)");
             Ignored(u, "UPDATE OPCAO SET VALIDAXMLGERACAO = 'N'");
         }},
        {"1.6.2.0", [](TMVDBUpdate &u) { u.UpdateAPPKey(ProductKey()); }},
        {"1.6.3.0",
         [](TMVDBUpdate &u) {
             Ignored(u, "ALTER TABLE OPERADORAOPCAO ADD PLinhaCabecalhoPrestador VARCHAR(1)");
             Ignored(u, "ALTER TABLE OPERADORAOPCAO ADD PLinhaCabecalhoMovimento VARCHAR(1)");
         }},
        {"1.6.4.0", [](TMVDBUpdate &) { ExcluirArquivosTemporariosAtualizacao(); }},
        {"1.6.6.0",
         [](TMVDBUpdate &u) {
             // Firebird 3 keeps the catalogue read-only: the same result by DDL.
             for (const char *column : {"MUNICIPIOID", "RAZAOSOCIAL", "CLASSIFICACAOID", "RELACAOOPERADORAID",
                                        "TIPOCONTRATUALIZACAOID", "DTCONTRATUALIZACAO", "DTINICIOPRESTSERVICO",
                                        "DISPSERVICOID", "URGENCIAEMERGENCIA", "DTULTIMAALTERACAO", "OPERADORAID"})
                 u.ExecuteCommand(QStringLiteral("ALTER TABLE PRESTADORTMP ALTER %1 DROP NOT NULL")
                                      .arg(QLatin1String(column)),
                                  true);
         }},
        {"1.6.7.0", [](TMVDBUpdate &) {}},
        {"1.6.9.0",
         [](TMVDBUpdate &u) {
             Ignored(u, "Insert into Municipio (MUNICIPIO_ID, NOME, UF_ID, PAIS_ID) values (4220000, 'Balneário "
                        "Rincão',42,1058) ");
         }},
        {"1.6.9.1",
         [](TMVDBUpdate &u) {
             // The mail password is stored encrypted, which needs more room
             // than the clear text it used to hold.
             u.ExecuteCommand(QStringLiteral("ALTER TABLE OPCAO ALTER SMTPSENHA TYPE VARCHAR(100)"), true);
         }},
        // Movement keys come from a generator (TMVChavesReservadas), so that
        // two imports at once never take the same ones.
        {"1.6.9.2",
         [](TMVDBUpdate &u) {
             // The grant lets server users other than the owner draw keys, as Firebird 3 checks a
             // USAGE right on generators. It names the generator and so must follow its creation.
             Ignored(u, "CREATE GENERATOR MOVIMENTO_ID_GEN");
             Ignored(u, "GRANT USAGE ON GENERATOR MOVIMENTO_ID_GEN TO PUBLIC");
         }},
        // The filing history, as the template's scripts make it.
        {"1.7.0.0", [](TMVDBUpdate &u) { ExecutarScriptDoModelo(u, QStringLiteral("06_remessa.sql")); }},
        {"1.7.0.1", [](TMVDBUpdate &u) { ExecutarScriptDoModelo(u, QStringLiteral("07_remessa_copia.sql")); }},
    };
}

// Replaces whatever foreign keys MOVIMENTO has with four of known name, all cascading. The old
// names are read from the catalogue, so it does not matter what a file calls them; left in place,
// they would clash with the new names or stand beside them.
void Tdmdb2::RebuildMovimentoForeignKeys(TMVDBUpdate &update)
{
    // Firebird 3 keeps the catalogue read-only: the foreign keys are dropped
    // by DDL instead of deleting their catalogue rows.
    QStringList foreignKeys;
    {
        // The inner block ends the query before the constraints are dropped, so no select on the
        // catalogue is still open while the table is altered.
        QSqlQuery query(update.Connection());
        query.exec(QStringLiteral("select trim(RDB$CONSTRAINT_NAME) from RDB$RELATION_CONSTRAINTS where "
                                  "RDB$RELATION_NAME = 'MOVIMENTO' and RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"));
        while (query.next())
            foreignKeys << query.value(0).toString();
    }
    // DDL takes no parameters for names, so each one goes into the statement as text; a name that
    // IsIdentifier rejects is not dropped.
    for (const QString &name : foreignKeys)
        if (MVData::IsIdentifier(name))
            update.ExecuteCommand(QStringLiteral("ALTER TABLE MOVIMENTO DROP CONSTRAINT %1").arg(name), true);
    Ignored(update, "ALTER TABLE MOVIMENTO ADD CONSTRAINT FK_MOVIMENTO_1 FOREIGN KEY (MUNICIPIO_ID) REFERENCES "
                    "MUNICIPIO ON DELETE CASCADE ON UPDATE CASCADE");
    Ignored(update, "ALTER TABLE MOVIMENTO ADD CONSTRAINT FK_MOVIMENTO_2 FOREIGN KEY (TIPOMOVIMENTO_ID) REFERENCES "
                    "TIPOMOVIMENTO ON DELETE CASCADE ON UPDATE CASCADE");
    Ignored(update, "ALTER TABLE MOVIMENTO ADD CONSTRAINT FK_MOVIMENTO_3 FOREIGN KEY (PRESTADOR_ID) REFERENCES "
                    "PRESTADOR ON DELETE CASCADE ON UPDATE CASCADE");
    Ignored(update, "ALTER TABLE MOVIMENTO ADD CONSTRAINT FK_MOVIMENTO_4 FOREIGN KEY (OperadoraCompetencia_ID) "
                    "REFERENCES OperadoraCompetencia ON DELETE CASCADE ON UPDATE CASCADE");
}

void Tdmdb2::ExcluirArquivosTemporariosAtualizacao()
{
    QDir folder(TQBFWAppFolder::Path());
    QStringList names{QStringLiteral("wusetup.exe"), ProductKey() + QStringLiteral("-startpage.html"),
                      QStringLiteral("comando.bat"), QStringLiteral("log.txt"), QStringLiteral("Dazeda.ini")};
    // QFile::remove takes no wildcards, so the patterns are first expanded into the names present
    // in this folder, without its subfolders. The result of each removal is not looked at, so a
    // missing file is simply passed over.
    names << folder.entryList({QStringLiteral("*.chm"), QStringLiteral("*.exe_NEW")}, QDir::Files);
    for (const QString &name : names)
        QFile::remove(folder.filePath(name));
}

void Tdmdb2::DatabaseUpdate(const QString &upToVersion)
{
    FExecutedSteps.clear();
    // Prepared statements of the default connection would hold the tables
    // they name while the executor changes them.
    TMVFWDBConnection::GetInstance().StatementCache().Clear();
    TMVDBUpdate update;
    update.OnScriptError = OnScriptError;
    const QString version = NormalizeVersion(update.GetDBVersion());
    const QList<TStep> steps = Steps();
    // Rights are checked only when the file is behind the newest step, so users without them can
    // still open a file that is up to date.
    if (!steps.isEmpty() && version < QString::fromLatin1(steps.last().Version))
        CheckUpgradeRights();
    for (const TStep &step : steps) {
        const QString stepVersion = QString::fromLatin1(step.Version);
        if (!upToVersion.isEmpty() && stepVersion > upToVersion)
            break;
        if (!(version < stepVersion))
            continue;
        step.Run(update);
        update.UpdateDBVersion(stepVersion);
        FExecutedSteps << stepVersion;
    }
    if (upToVersion.isEmpty())
        CNESDatabaseUpdate();
}

void Tdmdb2::CheckUpgradeRights()
{
    // The embedded engine attaches as the administrator. On a server, a user
    // who may not change the structure would see every step fail one by one
    // (the steps ignore their own errors): refused before the first instead.
    const TMVFWDBConnection &registry = TMVFWDBConnection::GetInstance();
    if (registry.GetDescription().Host.isEmpty())
        return;
    QSqlQuery query(registry.GetConnection());
    // Passes for SYSDBA, the RDB$ADMIN role and the owner of the database. A query that fails or
    // returns no row counts as no permission.
    const bool asked = query.exec(QStringLiteral(
        "select iif(current_user = 'SYSDBA' or current_role = 'RDB$ADMIN' or current_user = trim(mon$owner), 1, 0) "
        "from mon$database"));
    if (asked && query.next() && query.value(0).toInt() == 1)
        return;
    throw EMVDatabaseError(
        QStringLiteral("O banco de dados precisa ser atualizado para esta versão do %1, mas o usuário \"%2\" do "
                       "servidor não tem permissão para alterar a estrutura do banco. Abra o banco uma vez com o "
                       "usuário dono do banco (ou SYSDBA) para atualizá-lo; depois os demais usuários podem usá-lo.")
            .arg(TMVApplication::GetInstance().ProductName().isEmpty() ? QStringLiteral("MERIDOV LUMO")
                                                                       : TMVApplication::GetInstance().ProductName(),
                 registry.GetDescription().Username));
}

void Tdmdb2::CNESDatabaseUpdate()
{
    TMVFWDBConnection &registry = TMVFWDBConnection::GetInstance();
    const QString name = QString::fromLatin1(CnesConnectionName);
    bool temporary = false;
    if (!registry.HasConnection(name)) {
        const QString file = TQBFWAppFolder::FilePath(QStringLiteral("MERIDOV-CNES.FDB"));
        if (!QFile::exists(file))
            return;
        registry.AddConnection(name, TQBFWAppDBConnector::Description(file));
        temporary = true;
    }
    try {
        // Declared inside the try so that it is gone before DeleteConnection removes the
        // connection it works on.
        TMVDBUpdate update(registry.GetConnection(name), false);
        update.OnScriptError = OnScriptError;
        const QString version = NormalizeVersion(update.GetDBVersion());
        if (version <= QStringLiteral("1.0.1")) {
            update.ExecuteCommand(QStringLiteral("ALTER TABLE CNES ADD INCLUSAO_MANUAL VARCHAR(1)"), true);
            update.UpdateDBVersion(QStringLiteral("1.0.1"));
        }
        if (version <= QStringLiteral("1.1.2.0")) {
            update.UpdateAPPKey(QStringLiteral("CNES"));
            update.UpdateDBVersion(QStringLiteral("1.1.2.0"));
        }
        if (version <= QStringLiteral("1.2.0.0")) {
            // The maintaining organisation's CNPJ of the national extract. New
            // files have it from the template; this step runs again on every
            // open at this version, so it looks before it adds.
            if (!CNESTemColuna(update, QStringLiteral("CNPJ_MANTENEDORA")))
                update.ExecuteCommand(
                    QStringLiteral("ALTER TABLE CNES ADD CNPJ_MANTENEDORA VARCHAR(14)"), false);
            // Reached only when the column was found or the command returned without an exception;
            // otherwise the recorded version stays lower and the next upgrade tries again.
            update.UpdateDBVersion(QStringLiteral("1.2.0.0"));
        }
        if (version < QStringLiteral("1.6.9.1")) {
            // The validation looks establishments up by CNPJ a chunk of
            // movements at a time; without an index every look-up would read
            // the whole register.
            update.ExecuteCommand(QStringLiteral("CREATE INDEX IX_CNES_CNPJ ON CNES (CNPJ)"), true);
            update.UpdateDBVersion(QStringLiteral("1.6.9.1"));
        }
    } catch (const EMVDatabaseError &) {
        // A register file that cannot be attached is simply not upgraded.
    }
    // Also reached after a caught database error, so a failed upgrade does not leave the temporary
    // connection registered. A connection that was there before the call is kept.
    if (temporary)
        registry.DeleteConnection(name);
}
