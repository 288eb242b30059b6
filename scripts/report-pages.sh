#!/usr/bin/env bash
# Makes a working file with sample data through lumo-cli, writes the three
# listings as PDF with "lumo-cli relatorio" and renders their first pages to
# PNG with pdftoppm, to look at the pages as they print:
#
#   scripts/report-pages.sh [output folder]     (default build/report-pages)
#
# Output: planos.pdf, prestadores.pdf, movimento.pdf and <name>-1.png (page 1
# of each) and prestadores-<last>.png (the last page). Needs poppler-utils.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$here/build/report-pages}"
cli="${LUMO_CLI_BIN:-$here/build/bin/lumo-cli}"
[ -x "$cli" ] || { echo "lumo-cli não encontrado: $cli" >&2; exit 2; }
command -v pdftoppm >/dev/null || { echo "pdftoppm não está instalado (pacote poppler-utils)." >&2; exit 2; }

mkdir -p "$out"
out="$(cd "$out" && pwd)"
export LUMO_HOME="$out/lumo-home"
mkdir -p "$LUMO_HOME"
db="$LUMO_HOME/relatorios.rpsd"
rm -f "$db"
"$cli" criar-banco "$db" >/dev/null
id="$("$cli" --db "$db" competencia criar --registro-ans 123455 --competencia 2024/01 --lote 1 \
      --cnpj 11222333000181 --nome "OPERADORA EXEMPLO SAUDE")"
"$cli" --db "$db" competencia selecionar "$id" >/dev/null
"$cli" --db "$db" plano salvar --tipo RPS --codigo 412345678 --nome "PLANO ESSENCIAL" --segmentacao H,A >/dev/null
"$cli" --db "$db" plano salvar --tipo RPS --codigo 412345679 --nome "PLANO ENFERMARIA" --segmentacao H >/dev/null
"$cli" --db "$db" plano salvar --tipo SCPA --codigo 0001 --nome "PLANO ANTIGO EMPRESARIAL" --segmentacao A,O \
  --sem-beneficiario --inativo >/dev/null

# 150 providers (three pages), people with valid CPFs in two municipalities.
python3 - "$out/prestadores.csv" <<'PY'
import sys
def cpf(n):
    d = [int(c) for c in f"{n:09d}"]
    for k in (10, 11):
        s = sum(v * w for v, w in zip(d, range(k, 1, -1)))
        d.append((s * 10 % 11) % 10)
    return "".join(map(str, d))
with open(sys.argv[1], "w", encoding="utf-8") as f:
    for i in range(1, 151):
        mun = "3550308" if i % 3 else "3304557"
        f.write(f"P;{cpf(123456000 + i * 7)};;{mun};3;PROFISSIONAL DE SAUDE NUMERO {i:03d};C;D;;10/01/2010;15/01/2010;T;N\r\n")
PY
"$cli" --db "$db" importar prestadores "$out/prestadores.csv" >/dev/null \
  || echo "Os prestadores de exemplo não foram importados." >&2
cat > "$out/movimentos.csv" <<'CSV'
I;1234;N;11444777000161;7654321;3550308;1;HOSPITAL SANTA CLARA LTDA;P;;;;01/02/2010;T;S
I;;N;52998224725;1111111;3304557;3;JOSE DA SILVA;C;D;;15/01/2010;01/02/2010;P;N
I;77;N;11222333000181;2222222;3550308;2;CLINICA BOA VISTA LTDA;P;;;;10/03/2012;T;N
E;11444777000161;3333333;3550308
CSV
"$cli" --db "$db" importar movimento "$out/movimentos.csv" >/dev/null \
  || echo "Os movimentos de exemplo não foram importados." >&2

"$cli" --db "$db" relatorio planos --inativos --saida "$out/planos.pdf" >/dev/null
"$cli" --db "$db" relatorio prestadores --ordem municipio --zebrado --saida "$out/prestadores.pdf" >/dev/null
"$cli" --db "$db" relatorio movimento --saida "$out/movimento.pdf" >/dev/null
for name in planos prestadores movimento; do
  pdftoppm -png -r 90 -f 1 -l 1 -singlefile "$out/$name.pdf" "$out/$name-1"
done
last="$(pdfinfo "$out/prestadores.pdf" | awk '/^Pages:/ {print $2}')"
pdftoppm -png -r 90 -f "$last" -l "$last" -singlefile "$out/prestadores.pdf" "$out/prestadores-$last"
ls -1 "$out"/*.png
