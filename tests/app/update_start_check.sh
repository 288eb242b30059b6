#!/usr/bin/env bash
# The desktop program at start-up, in a portable folder made here (the
# program hard-linked, its engine folder copied): what an update left is
# cleaned up, and an update that died halfway is undone, before any window.
#   update_start_check.sh <built lumo> <scratch folder>
set -euo pipefail
lumo="$1"
scratch="$2"
fail() { echo "FALHOU: $*" >&2; exit 1; }

bin="$(dirname "$lumo")"
prepare() {
  rm -rf "$scratch"
  mkdir -p "$scratch/app" "$scratch/home"
  ln "$lumo" "$scratch/app/lumo" 2>/dev/null || cp "$lumo" "$scratch/app/lumo"
  cp -a "$bin/firebird" "$scratch/app/"
  [ ! -e "$bin/MERIDOV-CNES.FDB" ] || cp "$bin/MERIDOV-CNES.FDB" "$scratch/app/"
  mkdir -p "$scratch/app/.atualizacao/arquivos" "$scratch/app/doc"
  printf 'leia-me novo\n' > "$scratch/app/leiame.txt"
  printf 'leia-me antigo\n' > "$scratch/app/leiame.txt.old"
  printf '<p>ajuda</p>\n' > "$scratch/app/doc/ajuda.html"
  printf 'S leiame.txt\nN doc/ajuda.html\n' > "$scratch/app/.atualizacao/substituicao.lst"
}
run() {
  # LUMO_SCREENSHOT: the program pictures its window and ends.
  (cd "$scratch" && LUMO_HOME="$scratch/home" QT_QPA_PLATFORM=offscreen LUMO_SCREENSHOT="$scratch/janela.png" \
     timeout 120 "$scratch/app/lumo" >"$scratch/saida.txt" 2>&1) || fail "lumo: $(cat "$scratch/saida.txt")"
  [ -s "$scratch/janela.png" ] || fail "lumo não mostrou sua janela"
}
listing() { (cd "$scratch/app" && find . -path ./firebird -prune -o -print | sort | tr '\n' ' '); }

# A run that died between its renames: the old file is back, the new one gone.
prepare
run
[ "$(cat "$scratch/app/leiame.txt")" = "leia-me antigo" ] || fail "interrompida: leiame.txt não voltou ao antigo"
got="$(listing)"
[ "$got" = ". ./MERIDOV-CNES.FDB ./doc ./leiame.txt ./lumo " ] || [ "$got" = ". ./doc ./leiame.txt ./lumo " ] \
  || fail "interrompida: sobrou $got"

# A complete run: only the new files stay.
prepare
: > "$scratch/app/.atualizacao/substituicao.ok"
run
[ "$(cat "$scratch/app/leiame.txt")" = "leia-me novo" ] || fail "concluída: leiame.txt mudou"
[ "$(cat "$scratch/app/doc/ajuda.html")" = "<p>ajuda</p>" ] || fail "concluída: doc/ajuda.html mudou"
got="$(listing)"
[ "$got" = ". ./MERIDOV-CNES.FDB ./doc ./doc/ajuda.html ./leiame.txt ./lumo " ] \
  || [ "$got" = ". ./doc ./doc/ajuda.html ./leiame.txt ./lumo " ] || fail "concluída: sobrou $got"
echo "ok"
