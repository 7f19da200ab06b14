#!/usr/bin/env bash
# Installs a built package into a fresh root with dpkg -x and tries what it
# installed as a user meets it: the programs from their installed place with
# no library path of the build, the desktop entry, the metainfo, the file
# types, the manual pages and the completion of vexlo-cli.
#   tests/package/install_test.sh build-release/vexlo_0.1.0_amd64.deb
set -euo pipefail

deb=$(realpath "$1")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
# Runs a command; a non-zero exit is a failure named by the command.
check() {
  "$@" || fail "$*"
}

dpkg -x "$deb" "$root"
usr=$root/usr
version=$(dpkg-deb -f "$deb" Version)
unset LD_LIBRARY_PATH
export QT_QPA_PLATFORM=offscreen

for program in vexlo vexlo-cli vexlo-sim; do
  [ "$("$usr/bin/$program" --version)" = "$program $version" ] || fail "$program --version is not $program $version"
done
sim_help=$("$usr/bin/vexlo-sim" --help) || fail "vexlo-sim --help"
grep -q '^usage: vexlo-sim' <<<"$sim_help" || fail "vexlo-sim --help gives no usage"

# A bank file: four times 64 bred kids are sound banks A and B.
"$usr/bin/vexlo-cli" breed random "$root/kids.zsl" --seed 7 || fail "vexlo-cli breed random"
cat "$root/kids.zsl" "$root/kids.zsl" "$root/kids.zsl" "$root/kids.zsl" >"$root/banks.zsb"
info=$("$usr/bin/vexlo-cli" info "$root/banks.zsb") || fail "vexlo-cli info on a bank file"
[ "$(head -n1 <<<"$info")" = "Sound banks A and B (65536 bytes)" ] || fail "vexlo-cli info names the bank file: $info"
[ "$(wc -l <<<"$info")" -eq 257 ] || fail "vexlo-cli info lists 256 sounds"

# The installed program starts and draws its main window. Its data go to the
# user's folder, never beside the programs, though this user may write there.
export HOME=$root/home XDG_RUNTIME_DIR=$root/run
unset XDG_DATA_HOME
mkdir -m 700 "$HOME" "$XDG_RUNTIME_DIR"
"$usr/bin/vexlo" --screenshot "$root/main.png" >/dev/null 2>&1 || fail "vexlo starts"
[ -s "$root/main.png" ] || fail "vexlo drew no main window"
[ "$(ls "$usr/bin")" = "$(printf 'vexlo\nvexlo-cli\nvexlo-sim')" ] || fail "the programs' folder holds $(ls "$usr/bin")"
[ "$("$usr/bin/vexlo-cli" info)" = "No Phantom banks are kept in $HOME/.local/share/vexlo/phantom" ] ||
  fail "vexlo-cli looks for the data in $("$usr/bin/vexlo-cli" info)"

check desktop-file-validate "$usr/share/applications/vexlo.desktop"
metainfo=("$usr"/share/metainfo/*.metainfo.xml)
check appstreamcli validate --no-net "${metainfo[@]}"
# Every binary it names is installed; the icon the desktop entry names is there.
for binary in $(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "${metainfo[@]}"); do
  [ -x "$usr/bin/$binary" ] || fail "the metainfo names $binary, which is not installed"
done
icon=$(sed -n 's/^Icon=//p' "$usr/share/applications/vexlo.desktop")
[ -f "$usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon"
for size in 16 22 24 32 48 64 128 256; do
  [ "$(file -b "$usr/share/icons/hicolor/${size}x${size}/apps/$icon.png" | cut -d, -f2)" = " $size x $size" ] ||
    fail "no $size x $size icon"
done

# The file types: by extension, and a .syx only by the instrument's header.
update-mime-database "$usr/share/mime" >/dev/null 2>&1 || fail "update-mime-database"
printf '\xf0\x3e\x0e\x00\x10\x20\x00' >"$root/microwave.syx"
printf '\xf0\x43\x00\x09\x20\x00' >"$root/other.syx"
type_of() { XDG_DATA_DIRS=$usr/share XDG_DATA_HOME=$root/none gio info -a standard::content-type "$1" | sed -n 's/.*content-type: //p'; }
[ "$(type_of "$root/banks.zsb")" = application/x-vexlo-sound-banks ] || fail "a .zsb is $(type_of "$root/banks.zsb")"
[ "$(type_of "$root/microwave.syx")" = application/x-vexlo-sysex ] || fail "the instrument's .syx is $(type_of "$root/microwave.syx")"
[ "$(type_of "$root/other.syx")" != application/x-vexlo-sysex ] || fail "another instrument's .syx is taken for one"

# The manual pages: read by man without a warning, and each its program's
# --help, the first line as the NAME, the rest word for word.
unroff() { sed -e 's/\\-/-/g' -e 's/^\\&//' -e 's/\\e/\\/g'; }
for program in vexlo vexlo-cli vexlo-sim; do
  page=$usr/share/man/man1/$program.1.gz
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
    fail "man cannot read $page"
  [ -z "$warnings" ] || fail "man warns on $page: $warnings"
  help=$("$usr/bin/$program" --help)
  [ "$(zcat "$page" | sed -n '/^\.SH NAME$/{n;p}' | unroff)" = "$(head -n1 <<<"$help")" ] ||
    fail "the NAME of $page is not the first line of $program --help"
  [ "$(zcat "$page" | sed -n '/^\.nf$/,/^\.fi$/p' | sed '1d;$d' | unroff)" = "$(tail -n +2 <<<"$help" | sed '/./,$!d')" ] ||
    fail "$page is not $program --help"
done

# The completion of vexlo-cli, in a bash with bash-completion's helpers.
completion=$usr/share/bash-completion/completions/vexlo-cli
complete_line() {
  bash -c '
    source /usr/share/bash-completion/bash_completion
    source "$1"
    shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
    _vexlo_cli vexlo-cli "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"
    printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" "$@"
}
[ "$(complete_line vexlo-cli p)" = "$(printf 'params\nports')" ] || fail "vexlo-cli p<Tab>: $(complete_line vexlo-cli p)"
[ "$(complete_line vexlo-cli breed m)" = "$(printf 'mix\nmorph\nmutate')" ] || fail "vexlo-cli breed m<Tab>"
(cd "$root" && [ "$(complete_line vexlo-cli info b)" = banks.zsb ]) || fail "vexlo-cli info b<Tab> offers no bank file"
# The port names are what vexlo-cli ports lists; a stand-in vexlo-cli lists two.
mkdir "$root/stand-in"
printf '#!/bin/sh\n[ "$*" = "ports in" ] && printf "Vexlo Sim Out\\nUSB MIDI 1\\n"\n' >"$root/stand-in/vexlo-cli"
chmod +x "$root/stand-in/vexlo-cli"
ports=$(PATH=$root/stand-in:$PATH complete_line vexlo-cli --midi-in "Vex")
[ "$ports" = 'Vexlo\ Sim\ Out' ] || fail "vexlo-cli --midi-in Vex<Tab>: $ports"

if [ "$failures" -ne 0 ]; then
  echo "$failures checks of the installed package failed" >&2
  exit 1
fi
echo "The package installs and runs: $(basename "$deb")"
