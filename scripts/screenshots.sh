#!/usr/bin/env bash
# Starts the desktop application under a virtual X display (Xvfb) and saves
# pictures of its windows: the main window as main.png and any window in
# front of it (a message, a dialog) as main-janelaN.png, and the windows
# named in LUMO_SCREENSHOT_WINDOWS (default: the competence selection, the new
# operator and competence dialog and the database maintenance screen; the
# backup windows are "backup-lembrete", "backup-fazer", "backup-fazer-concluir"
# "backup-concluido", "backup-restaurar" and "backup-config") as
# main-<window>.png.
#
#   scripts/screenshots.sh [output folder] [application arguments...]
#
# The application runs in a fresh application folder (LUMO_HOME) inside the
# output folder, so a real working set is never touched. The screen is
# 1024x768 (LUMO_SCREENSHOT_SCREEN, e.g. 1366x768x24), the smallest the
# windows must fit; main-tela.png is the whole screen, to see which window is
# in front. With openbox installed the windows run under it (a real window
# manager stacks "stay on top" windows); LUMO_SCREENSHOT_WM=none runs without.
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
export LUMO_SCREENSHOT_WINDOWS="${LUMO_SCREENSHOT_WINDOWS-selecao,nova-competencia,manutencao}"
export LUMO_SCREENSHOT_DELAY_MS="${LUMO_SCREENSHOT_DELAY_MS:-2500}"
export QT_QPA_PLATFORM=xcb

# The application ends by itself once the picture is saved; the timeout only
# guards against a window that never comes up.
screen="${LUMO_SCREENSHOT_SCREEN:-1024x768x24}"
wm="${LUMO_SCREENSHOT_WM:-openbox}"
if [ "$wm" != "none" ] && command -v "$wm" >/dev/null; then
  timeout 120 xvfb-run -a -s "-screen 0 $screen" sh -c '"$1" >/dev/null 2>&1 & wm=$!; sleep 1; shift; "$@"; code=$?; kill $wm 2>/dev/null; exit $code' sh "$wm" "$bin" "$@"
else
  timeout 120 xvfb-run -a -s "-screen 0 $screen" "$bin" "$@"
fi

ls -1 "$out"/main*.png
