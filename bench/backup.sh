#!/usr/bin/env bash
# Backup and restore against pigz on a working file of about 200 MB.
#
#   bench/backup.sh [build folder] [rounds]
#
# The file is a real working database: a copy of the product's template
# (build/share/lumo/lumo-template.rpsd, with its code tables and registers)
# grown with isql-fb to about 200 MB of providers: one operator and, for
# every IBGE municipality of the register, rows of PRESTADOR with random
# CNPJ/CNES digits, names made of common words and numbers, dates and codes,
# kept with their primary key and foreign-key indexes. That is the mix a
# backup meets: text, digits, index pages and free space in data pages.
# The file is made once and kept in the build folder (bench-data/).
#
# Then backup_bench times the product's backup and restore and pigz -z -9 /
# pigz -d -z on the same file, in the same run, and prints the ratios.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
rounds="${2:-3}"
target_mb="${LUMO_BENCH_MB:-200}"
data="$build/bench-data"
database="$data/bench-backup.rpsd"
template="$build/share/lumo/lumo-template.rpsd"

cmake --build "$build" --target backup_bench lumo_dbtemplate >/dev/null

mkdir -p "$data/work" "$data/firebird-lock"
export FIREBIRD_LOCK="$data/firebird-lock"
unset ISC_USER ISC_PASSWORD

isql() { isql-fb -q -bail -ch UTF8 -user SYSDBA "$@"; }

size_mb() { echo $(( $(stat -c %s "$1") / 1024 / 1024 )); }

if [ ! -f "$database" ] || [ "$(size_mb "$database")" -lt "$target_mb" ]; then
  echo "making $database (about $target_mb MB)..."
  rm -f "$database"
  cp "$template" "$database.tmp"
  chmod u+w "$database.tmp"
  gfix -user SYSDBA -write async "$database.tmp"
  isql "$database.tmp" <<'SQL'
INSERT INTO OPERADORA (OPERADORA_ID, CNPJ, NOME) VALUES ('123456', '11222333000181', 'OPERADORA DE BENCHMARK');
COMMIT;
SQL
  next_id=1
  round=0
  while [ "$(size_mb "$database.tmp")" -lt "$target_mb" ]; do
    round=$((round + 1))
    isql "$database.tmp" <<SQL
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE m INTEGER;
  DECLARE i INTEGER;
  DECLARE id INTEGER = $next_id;
BEGIN
  FOR SELECT MUNICIPIO_ID FROM MUNICIPIO INTO :m DO
  BEGIN
    i = 0;
    WHILE (i < 20) DO
    BEGIN
      INSERT INTO PRESTADOR (PRESTADOR_ID, OPERADORA_ID, CNPJCPF, CLASSIFICACAO_ID, RAZAOSOCIAL, CNES,
                             MUNICIPIO_ID, RELACAOOPERADORA_ID, TIPOCONTRATUALIZACAO_ID, DTCONTRATUALIZACAO,
                             DTINICIOPRESTSERVICO, DISPSERVICO_ID, URGENCIAEMERGENCIA, DTULTIMAALTERACAO)
      VALUES (:id, '123456',
              LPAD(CAST(CAST(RAND() * 99999999999999 AS BIGINT) AS VARCHAR(15)), 14, '0'),
              CAST(MOD(:id, 3) + 1 AS VARCHAR(1)),
              DECODE(MOD(:id, 7), 0, 'HOSPITAL ', 1, 'CLINICA ', 2, 'LABORATORIO ', 3, 'CONSULTORIO ',
                     4, 'CENTRO MEDICO ', 5, 'POLICLINICA ', 'CASA DE SAUDE ')
                || DECODE(MOD(:id * 13, 11), 0, 'SAO ', 1, 'SANTA ', 2, 'NOSSA SENHORA ', 3, 'DOUTOR ',
                          4, 'BOM ', 5, 'VIDA ', 6, 'SAUDE ', 7, 'ESPERANCA ', 8, 'UNIAO ', 9, 'ALIANCA ', '')
                || CAST(CAST(RAND() * 100000 AS INTEGER) AS VARCHAR(10))
                || DECODE(MOD(:id, 4), 0, ' LTDA', 1, ' S/A', 2, ' EIRELI', ' ME'),
              LPAD(CAST(CAST(RAND() * 9999999 AS INTEGER) AS VARCHAR(7)), 7, '0'),
              :m,
              DECODE(MOD(:id, 2), 0, 'P', 'C'),
              DECODE(MOD(:id, 5), 0, 'I', 'D'),
              DATEADD(CAST(RAND() * 6000 AS INTEGER) DAY TO DATE '2005-01-01'),
              DATEADD(CAST(RAND() * 6000 AS INTEGER) DAY TO DATE '2005-01-01'),
              DECODE(MOD(:id, 3), 0, 'P', 'T'),
              DECODE(MOD(:id, 2), 0, 'S', 'N'),
              CURRENT_DATE);
      id = id + 1;
      i = i + 1;
    END
  END
END^
SET TERM ; ^
COMMIT;
SQL
    next_id=$(( next_id + 20 * 6000 ))
    echo "  round $round: $(size_mb "$database.tmp") MB"
  done
  gfix -user SYSDBA -write sync "$database.tmp"
  mv "$database.tmp" "$database"
fi

echo "working file: $database ($(size_mb "$database") MB)"
"$build/bin/backup_bench" "$database" "$data/work" "$rounds"
