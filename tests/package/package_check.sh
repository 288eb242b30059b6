#!/usr/bin/env bash
# Checks of the Debian package, run by CTest on the built tree. Never installs
# anything on the machine: the package is unpacked with dpkg -x into a
# scratch root and looked at there.
#
#   package_check.sh build   BUILD_DIR SCRATCH   make the .deb (CPack) and unpack it
#   package_check.sh files   SCRATCH             file list, links, control fields, libraries
#   package_check.sh desktop SCRATCH             desktop entry, metainfo, icons
#   package_check.sh mime    SCRATCH             MIME definitions through update-mime-database
#   package_check.sh run     SCRATCH             the unpacked lumo-cli finds its data and writes
#                                                only in the user's folder
set -euo pipefail

fail() { echo "FALHA: $*" >&2; exit 1; }
mode="${1:?modo}"

app_id=br.com.meridov.lumo
icon_names=("$app_id:apps" "application-x-lumo-rpsd:mimetypes" "application-x-lumo-rpsk:mimetypes")
icon_sizes=(16 22 24 32 48 64 128 256)

# Each argument "FILE=WxH": the PNG's header must say that size. Prints
# every file that is no PNG or has another size; fails when there is one.
png_sizes() {
  python3 - "$@" <<'PY'
import struct, sys
bad = []
for argument in sys.argv[1:]:
    path, expected = argument.rsplit('=', 1)
    with open(path, 'rb') as f:
        data = f.read(24)
    if data[:8] != b'\x89PNG\r\n\x1a\n' or data[12:16] != b'IHDR':
        bad.append(f"{path}: não é um PNG")
        continue
    width, height = struct.unpack('>II', data[16:24])
    if f"{width}x{height}" != expected:
        bad.append(f"{path}: {width}x{height} em vez de {expected}")
print("\n".join(bad))
sys.exit(1 if bad else 0)
PY
}

deb_of() { ls "$1"/lumo_*.deb 2>/dev/null | head -n 1; }

case "$mode" in
build)
  build="${2:?pasta de build}"; scratch="${3:?pasta de trabalho}"
  rm -rf "$scratch"; mkdir -p "$scratch"
  cpack --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 \
    || { cat "$scratch/cpack.log" >&2; fail "cpack"; }
  deb="$(deb_of "$scratch")"
  [ -n "$deb" ] || fail "nenhum .deb em $scratch"
  dpkg-deb -x "$deb" "$scratch/root"
  dpkg-deb -c "$deb" >"$scratch/contents.txt"
  dpkg-deb -f "$deb" >"$scratch/control.txt"
  echo "pacote: $(basename "$deb")"
  ;;

files)
  scratch="${2:?}"; root="$scratch/root"
  [ -d "$root" ] || fail "o pacote não foi desempacotado ($root)"
  expected=(
    usr/bin/lumo usr/bin/lumo-cli
    usr/lib/lumo/firebird/firebird.conf
    usr/share/lumo/lumo-template.rpsd usr/share/lumo/MERIDOV-CNES.FDB
    usr/share/applications/$app_id.desktop
    usr/share/metainfo/$app_id.metainfo.xml
    usr/share/mime/packages/$app_id.xml
  )
  for entry in "${icon_names[@]}"; do
    name="${entry%%:*}"; context="${entry##*:}"
    expected+=("usr/share/icons/hicolor/scalable/$context/$name.svg")
    for size in "${icon_sizes[@]}"; do
      expected+=("usr/share/icons/hicolor/${size}x${size}/$context/$name.png")
    done
  done
  for f in "${expected[@]}"; do
    [ -f "$root/$f" ] || fail "falta no pacote: /$f"
  done
  for f in usr/bin/lumo usr/bin/lumo-cli; do
    [ -x "$root/$f" ] || fail "/$f não é executável"
  done
  # Nothing outside /usr: no configuration, state or files of other packages.
  outside="$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)"
  [ -z "$outside" ] || fail "arquivos fora de /usr: $outside"
  grep -q "ServerMode *= *SuperClassic" "$root/usr/lib/lumo/firebird/firebird.conf" \
    || fail "firebird.conf sem ServerMode = SuperClassic"
  # The engine folder links to the system's Firebird: absolute links that
  # resolve on this machine (where the package's dependencies are installed).
  for item in plugins intl firebird.msg; do
    link="$root/usr/lib/lumo/firebird/$item"
    [ -L "$link" ] || fail "/usr/lib/lumo/firebird/$item não é um link"
    target="$(readlink "$link")"
    case "$target" in /*) ;; *) fail "link relativo: $item -> $target" ;; esac
    [ -e "$target" ] || fail "o link $item aponta para $target, que não existe"
  done
  [ -e "$(readlink "$root/usr/lib/lumo/firebird/plugins")/libEngine12.so" ] \
    || fail "o motor embutido (libEngine12.so) não está na pasta de plugins"
  # The programs are stripped and load only libraries the system has.
  for f in usr/bin/lumo usr/bin/lumo-cli; do
    readelf -S "$root/$f" | grep -qE "\.(symtab|debug_info)( |$)" && fail "/$f não foi reduzido (strip)"
    missing="$(env -u LD_LIBRARY_PATH ldd "$root/$f" | grep "not found" || true)"
    [ -z "$missing" ] || fail "/$f: bibliotecas ausentes: $missing"
  done
  # Control fields: the package, the version of the project, the Debian
  # packages loaded at run time and those of the linked libraries.
  control="$scratch/control.txt"
  grep -qx "Package: lumo" "$control" || fail "Package"
  grep -qE "^Version: [0-9]+(\.[0-9]+){3}$" "$control" || fail "Version"
  grep -qE "^Architecture: $(dpkg --print-architecture)$" "$control" || fail "Architecture"
  depends="$(sed -n 's/^Depends: //p' "$control")"
  for p in firebird3.0-server-core firebird3.0-utils libfbclient2 libqt6sql6-ibase libqt6svg6 qt6-qpa-plugins \
           libqt6widgets6 libqt6core6 libxml2 libcurl4 zlib1g libssl3; do
    echo "$depends" | grep -qE "(^|, )$p( |,|$)" || fail "Depends sem $p: $depends"
  done
  echo "arquivos: $(wc -l <"$scratch/contents.txt") entradas; Depends: $depends"
  ;;

desktop)
  scratch="${2:?}"; share="$scratch/root/usr/share"
  desktop="$share/applications/$app_id.desktop"
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
  grep -qx "Categories=Office;" "$desktop" || fail "Categories"
  grep -qx "Exec=lumo %f" "$desktop" || fail "Exec"
  grep -qx "Icon=$app_id" "$desktop" || fail "Icon"
  for type in application/x-lumo-rpsd application/x-lumo-rpsk; do
    grep -q "^MimeType=.*$type;" "$desktop" || fail "MimeType sem $type"
  done
  grep -q "^Comment=.*prestadores" "$desktop" || fail "Comment em português"
  appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$share/metainfo/$app_id.metainfo.xml" \
    || fail "metainfo sem o launchable do desktop"
  version="$(sed -n 's/^Version: //p' "$scratch/control.txt")"
  grep -q "<release version=\"$version\"" "$share/metainfo/$app_id.metainfo.xml" \
    || fail "metainfo sem a versão $version do pacote"
  # Each PNG is a real picture of its size.
  pngs=()
  for entry in "${icon_names[@]}"; do
    name="${entry%%:*}"; context="${entry##*:}"
    xmllint --noout "$share/icons/hicolor/scalable/$context/$name.svg" || fail "SVG $name"
    for size in "${icon_sizes[@]}"; do
      pngs+=("$share/icons/hicolor/${size}x${size}/$context/$name.png=${size}x${size}")
    done
  done
  png_sizes "${pngs[@]}" || fail "ícones PNG"
  ;;

mime)
  scratch="${2:?}"; xml="$scratch/root/usr/share/mime/packages/$app_id.xml"
  xmllint --noout "$xml" || fail "xmllint"
  mime="$scratch/mime"
  rm -rf "$mime"; mkdir -p "$mime/packages"
  cp "$xml" "$mime/packages/"
  # update-mime-database reports a definition it cannot read on stderr.
  XDG_DATA_DIRS="$scratch" update-mime-database "$mime" 2>"$scratch/mime.err" || { cat "$scratch/mime.err" >&2; fail "update-mime-database"; }
  [ ! -s "$scratch/mime.err" ] || { cat "$scratch/mime.err" >&2; fail "update-mime-database reclamou"; }
  grep -qx "50:application/x-lumo-rpsd:\*.rpsd" "$mime/globs2" || fail "globs2 sem *.rpsd"
  grep -qx "50:application/x-lumo-rpsk:\*.rpsk" "$mime/globs2" || fail "globs2 sem *.rpsk"
  grep -qx "application/x-lumo-rpsd:application-x-lumo-rpsd" "$mime/icons" || fail "ícone do .rpsd"
  grep -qx "application/x-lumo-rpsk:application-x-lumo-rpsk" "$mime/icons" || fail "ícone do .rpsk"
  grep -q "Arquivo de trabalho do LUMO" "$mime/application/x-lumo-rpsd.xml" || fail "descrição do .rpsd"
  grep -q "Backup do LUMO" "$mime/application/x-lumo-rpsk.xml" || fail "descrição do .rpsk"
  ;;

run)
  scratch="${2:?}"; root="$scratch/root"
  rm -rf "$scratch/home1" "$scratch/home2"; mkdir -p "$scratch/home1" "$scratch/home2"
  # A listing of the unpacked tree before, to see that nothing is written there
  # (this user may write there, as root may write under /usr).
  before="$(cd "$root" && find . | sort)"
  run_cli() {
    local home="$1"; shift
    env -u LD_LIBRARY_PATH -u LUMO_HOME -u LUMO_FIREBIRD -u FIREBIRD -u XDG_DATA_HOME \
      HOME="$home" "$root/usr/bin/lumo-cli" "$@"
  }
  help="$(run_cli "$scratch/home1" --help 2>&1)" || fail "lumo-cli --help: $help"
  echo "$help" | grep -q "^Uso: lumo-cli" || fail "lumo-cli --help não se apresentou: $help"
  # Each user's first run makes their own settings and default working file
  # in their data folder, through the embedded engine of the unpacked tree.
  for user in home1 home2; do
    out="$(run_cli "$scratch/$user" competencia listar 2>&1)" || fail "lumo-cli competencia listar ($user): $out"
    for f in lumo.ini lumo.rpsd; do
      [ -s "$scratch/$user/.local/share/lumo/$f" ] || fail "$user: falta ~/.local/share/lumo/$f"
    done
  done
  # Run as root, a second system user too (nobody): their own folder, their
  # own files. Only where nobody can reach the scratch root (a build inside
  # a private home folder is out of its reach).
  if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1 && command -v runuser >/dev/null \
     && runuser -u nobody -- test -x "$root/usr/bin/lumo-cli"; then
    other="$scratch/home-nobody"
    rm -rf "$other"; mkdir -p "$other"; chown nobody "$other"
    out="$(runuser -u nobody -- env -u LD_LIBRARY_PATH -u LUMO_HOME -u LUMO_FIREBIRD -u FIREBIRD -u XDG_DATA_HOME \
           HOME="$other" "$root/usr/bin/lumo-cli" competencia listar 2>&1)" || fail "lumo-cli como nobody: $out"
    for f in lumo.ini lumo.rpsd; do
      [ "$(stat -c %U "$other/.local/share/lumo/$f" 2>/dev/null)" = nobody ] || fail "nobody: ~/.local/share/lumo/$f"
    done
    echo "segundo usuário (nobody): pasta própria em $other/.local/share/lumo"
  else
    echo "segundo usuário não testado (sem root, sem o usuário nobody ou pasta fora do alcance dele)"
  fi
  # A working file elsewhere, made and read back.
  work="$scratch/trabalho.rpsd"
  rm -f "$work"
  out="$(run_cli "$scratch/home1" criar-banco "$work" 2>&1)" || fail "lumo-cli criar-banco: $out"
  [ -s "$work" ] || fail "o arquivo de trabalho não foi criado"
  out="$(run_cli "$scratch/home1" --db "$work" competencia listar 2>&1)" || fail "lumo-cli --db: $out"
  # The desktop program too, offscreen: it starts, makes the user's default
  # working file, pictures its window and ends (LUMO_SCREENSHOT).
  rm -rf "$scratch/home3" "$scratch"/janela*.png; mkdir -p "$scratch/home3"
  out="$(env -u LD_LIBRARY_PATH -u LUMO_HOME -u LUMO_FIREBIRD -u FIREBIRD -u XDG_DATA_HOME \
         HOME="$scratch/home3" QT_QPA_PLATFORM=offscreen LUMO_SCREENSHOT="$scratch/janela.png" \
         timeout 120 "$root/usr/bin/lumo" 2>&1)" || fail "lumo: $out"
  [ -s "$scratch/janela.png" ] || fail "lumo não mostrou sua janela: $out"
  [ -s "$scratch/home3/.local/share/lumo/lumo.rpsd" ] || fail "lumo: falta ~/.local/share/lumo/lumo.rpsd"
  after="$(cd "$root" && find . | sort)"
  [ "$before" = "$after" ] || fail "o programa escreveu dentro da instalação: $(diff <(echo "$before") <(echo "$after") || true)"
  echo "pasta da aplicação: $(cd "$scratch/home1" && find .local/share/lumo -maxdepth 1 | sort | tr '\n' ' ')"
  ;;

*) fail "modo desconhecido: $mode" ;;
esac
