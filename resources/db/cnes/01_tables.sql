/* The local copy of the national register of health establishments (CNES),
   a database file of its own. The template's tables are empty: the version
   row is written by the upgrade run when the file is first connected. */

CREATE TABLE CNES (
    CNES                     VARCHAR(7) NOT NULL,
    RAZAOSOCIAL              VARCHAR(60),
    NOMEFANTASIA             VARCHAR(60),
    CNPJ                     VARCHAR(15),
    MUNICIPIO_ID             INTEGER,
    UF                       VARCHAR(2),
    DTINCLUSAO               DATE,
    URGENCIA24H              VARCHAR(1),
    INCLUSAO_MANUAL          VARCHAR(1),
    CNPJ_MANTENEDORA         VARCHAR(14),
    CONSTRAINT PK_CNES PRIMARY KEY (CNES)
);

CREATE TABLE DBINFO (
    DBINFOID                 INTEGER NOT NULL,
    APPKEY                   VARCHAR(10),
    VERSION                  VARCHAR(10),
    DTLASTBACKUP             DATE,
    CONSTRAINT PK_DBINFO PRIMARY KEY (DBINFOID)
);

CREATE TABLE VERSAO (
    DTULTIMAATUALIZACAO      DATE
);
