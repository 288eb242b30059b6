/* The compact copy of a filing's movements, stored by the generation and
   turned into REMESSAMOVIMENTO rows when the history first needs them. */

ALTER TABLE REMESSA ADD COPIA BLOB SUB_TYPE 0;
