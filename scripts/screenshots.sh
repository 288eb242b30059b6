#!/usr/bin/env bash
# Starts the desktop application under a virtual X display (Xvfb) and saves
# pictures of its windows: the main window as main.png and any window in
# front of it (a message, a dialog) as main-janelaN.png, and the windows
# named in LUMO_SCREENSHOT_WINDOWS (default: the competence selection, the new
# operator and competence dialog and the database maintenance screen; the
# backup windows are "backup-lembrete", "backup-fazer", "backup-fazer-concluir"
# "backup-concluido", "backup-restaurar" and "backup-config"; "abrir-servidor"
# (a working file on a Firebird server); the network
# windows "opcoes-smtp", "opcoes-proxy", "enviar-email", "suporte-remoto" and
# "atualizacao" (the update wizard's first page); the movement
# windows "movimento-inclusao", "movimento-alteracao", "movimento-exclusao",
# "movimento-vinculacao" (each with "-planos" for its plan page),
# "excluir-movimento" and the lists "lista-inclusao" and "lista-exclusao"; the
# filing windows "importar-movimento", "importar-movimento-opcoes",
# "importar-movimento-concluir", "importar-prestador", "importar-plano",
# "erros-importacao", "importar-movimento-erro", "visualizar-arquivo",
# "validar-movimento", "gerar-xml", "validar-xml", "cnes-conflito", "cnes-cadastro",
# "historico-remessas" and "propor-movimentos", or
# all of them at once as "filing"; the report windows "relatorio-planos",
# "relatorio-prestadores", "relatorio-movimento" and the previews
# "visualizar-planos", "visualizar-prestadores", "visualizar-movimento", or
# all of them as "relatorios") as main-<window>.png.
#
# With LUMO_SCREENSHOT_DADOS=1 the working file is made first by lumo-cli with
# an operator, a current competence and three plans, so the windows show data.
# With LUMO_SCREENSHOT_CNES=<file> the CNES register is first updated from that
# file by lumo-cli (an eight-field file or a national extract); the window
# "cnes-cadastro" shows the register with its rows loaded.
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

if [ -n "${LUMO_SCREENSHOT_DADOS:-}" ]; then
  cli="${LUMO_CLI_BIN:-$here/build/bin/lumo-cli}"
  [ -x "$cli" ] || { echo "lumo-cli não encontrado: $cli" >&2; exit 2; }
  rm -f "$home/lumo.rpsd" "$home/lumo.ini"
  "$cli" criar-banco "$home/lumo.rpsd" >/dev/null
  id="$("$cli" --db "$home/lumo.rpsd" competencia criar --registro-ans 123455 --competencia 2024/01 --lote 1 \
        --cnpj 11222333000181 --nome "OPERADORA EXEMPLO SAUDE")"
  "$cli" --db "$home/lumo.rpsd" competencia selecionar "$id" >/dev/null
  "$cli" --db "$home/lumo.rpsd" plano salvar --tipo RPS --codigo 412345678 --nome "PLANO ESSENCIAL" --segmentacao H,A >/dev/null
  "$cli" --db "$home/lumo.rpsd" plano salvar --tipo RPS --codigo 412345679 --nome "PLANO ENFERMARIA" --segmentacao H >/dev/null
  "$cli" --db "$home/lumo.rpsd" plano salvar --tipo SCPA --codigo 0001 --nome "PLANO ANTIGO EMPRESARIAL" --segmentacao A >/dev/null
  movimentos="$out/movimentos-exemplo.csv"
  cat > "$movimentos" <<'CSV'
I;1234;N;11444777000161;7654321;3550308;1;HOSPITAL SANTA CLARA LTDA;P;;;;01/02/2010;T;S
I;;N;52998224725;1111111;3304557;3;JOSE DA SILVA;C;D;;15/01/2010;01/02/2010;P;N
I;77;N;11222333000181;2222222;3550308;2;CLINICA BOA VISTA LTDA;P;;;;10/03/2012;T;N
E;11444777000161;3333333;3550308
CSV
  "$cli" --db "$home/lumo.rpsd" importar movimento "$movimentos" >/dev/null \
    || echo "Os movimentos de exemplo não foram importados." >&2
  # Two filings of the competence, the first one sent, for the history.
  mkdir -p "$out/rps"
  "$cli" --db "$home/lumo.rpsd" gerar --pasta "$out/rps" --sem-validar >/dev/null
  "$cli" --db "$home/lumo.rpsd" remessas marcar 1 enviada --protocolo 2024000123 >/dev/null
  "$cli" --db "$home/lumo.rpsd" gerar --pasta "$out/rps" --sem-validar >/dev/null
fi
if [ -n "${LUMO_SCREENSHOT_CNES:-}" ]; then
  cli="${LUMO_CLI_BIN:-$here/build/bin/lumo-cli}"
  [ -x "$cli" ] || { echo "lumo-cli não encontrado: $cli" >&2; exit 2; }
  rm -f "$home/MERIDOV-CNES.FDB"
  "$cli" cnes atualizar "$LUMO_SCREENSHOT_CNES" --forcar >/dev/null \
    || echo "O cadastro CNES de exemplo não foi atualizado." >&2
fi
export LUMO_SCREENSHOT="$out/main.png"
filing="importar-movimento,importar-movimento-opcoes,importar-movimento-concluir,importar-prestador,importar-plano"
filing="$filing,erros-importacao,importar-movimento-erro,visualizar-arquivo,validar-movimento,gerar-xml,validar-xml"
filing="$filing,cnes-conflito,cnes-cadastro,historico-remessas,propor-movimentos"
windows="${LUMO_SCREENSHOT_WINDOWS-selecao,nova-competencia,manutencao}"
relatorios="relatorio-planos,relatorio-prestadores,relatorio-movimento,visualizar-planos,visualizar-prestadores"
relatorios="$relatorios,visualizar-movimento"
windows="${windows//filing/$filing}"
export LUMO_SCREENSHOT_WINDOWS="${windows//relatorios/$relatorios}"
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
