/* Every user name may read and write the register (see the working
   database's grants for why). */

GRANT ALL ON CNES   TO PUBLIC;
GRANT ALL ON DBINFO TO PUBLIC;
GRANT ALL ON VERSAO TO PUBLIC;
