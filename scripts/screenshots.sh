#!/usr/bin/env bash
# Starts the desktop application under a virtual X display (Xvfb) and saves
# pictures of its windows: the main window as main.png and any window in
# front of it (a message, a dialog) as main-janelaN.png, and the windows
# named in LUMO_SCREENSHOT_WINDOWS (default: the competence selection, the new
# operator and competence dialog and the database maintenance screen; the
# backup windows are "backup-lembrete", "backup-fazer", "backup-fazer-concluir"
# "backup-concluido", "backup-restaurar" and "backup-config"; the filing
# windows are "importar-movimento", "importar-movimento-opcoes",
# "importar-movimento-concluir", "importar-prestador", "importar-plano",
# "erros-importacao", "importar-movimento-erro", "visualizar-arquivo",
# "validar-movimento", "gerar-xml", "validar-xml" and "cnes-conflito", or
# all of them at once as "filing") as main-<window>.png.
#
#   scripts/screenshots.sh [output folder] [application arguments...]
#
# The application runs in a fresh application folder (LUMO_HOME) inside the
# output folder, so a real working set is never touched.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$here/build/screenshots}"
shift || true
bin="${LUMO_BIN:-$here/build/bin/lumo}"

if [ ! -x "$bin" ]; then
  echo "Aplicativo não encontrado: $bin (construa com scripts/setup)." >&2
  exit 2
fi
command -v xvfb-run >/dev/null || { echo "xvfb-run não está instalado (pacote xvfb)." >&2; exit 2; }

mkdir -p "$out"
out="$(cd "$out" && pwd)"
home="$out/lumo-home"
mkdir -p "$home"
rm -f "$out"/main*.png

export LUMO_HOME="$home"
export LUMO_SCREENSHOT="$out/main.png"
filing="importar-movimento,importar-movimento-opcoes,importar-movimento-concluir,importar-prestador,importar-plano"
filing="$filing,erros-importacao,importar-movimento-erro,visualizar-arquivo,validar-movimento,gerar-xml,validar-xml"
filing="$filing,cnes-conflito"
windows="${LUMO_SCREENSHOT_WINDOWS-selecao,nova-competencia,manutencao}"
export LUMO_SCREENSHOT_WINDOWS="${windows//filing/$filing}"
export LUMO_SCREENSHOT_DELAY_MS="${LUMO_SCREENSHOT_DELAY_MS:-2500}"
export QT_QPA_PLATFORM=xcb

# The application ends by itself once the picture is saved; the timeout only
# guards against a window that never comes up.
timeout 120 xvfb-run -a -s "-screen 0 1366x768x24" "$bin" "$@"

ls -1 "$out"/main*.png
