#!/usr/bin/env bash
# Checks an installed Corvalith tree: every file where a desktop expects it, nothing else, the
# desktop entry and the AppStream metadata valid, the menu entry's command and icon present.
# Usage: check_install_tree.sh ROOT PREFIX LIBDIR SOURCE_DIR
#   ROOT the tree's top (a staging folder, an unpacked package, or / for the installed package, whose
#   files dpkg lists), PREFIX e.g. /usr,
#   LIBDIR the library directory below PREFIX, SOURCE_DIR the source tree to compare against.
set -euo pipefail
root=${1:?usage: check_install_tree.sh ROOT PREFIX LIBDIR SOURCE_DIR}
prefix=${2:?}
libdir=${3:?}
source_dir=${4:?}
top=${root%/}$prefix
id=org.tarvelkin.Corvalith
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The exact file list: the program folder, the launcher, the menu entry, metadata, icons, copyright.
expected=$(mktemp)
actual=$(mktemp)
trap 'rm -f "$expected" "$actual"' EXIT
{
    echo "bin/corvalith"
    echo "$libdir/corvalith/corvalith"
    (cd "$source_dir/assets/programfolder" && find . -type f | sed "s|^\./|$libdir/corvalith/|")
    echo "share/applications/$id.desktop"
    echo "share/metainfo/$id.metainfo.xml"
    for size in 32 48 128 256; do echo "share/icons/hicolor/${size}x${size}/apps/$id.png"; done
    for size in 32 48 128 256; do echo "share/icons/hicolor/${size}x${size}/mimetypes/application-x-corvalith-list.png"; done
    echo "share/mime/packages/$id.xml"
    echo "share/doc/corvalith/copyright"
    echo "share/man/man1/corvalith.1.gz"
    echo "share/bash-completion/completions/corvalith"
} | sort >"$expected"
if [[ "$root" == / ]]; then
    dpkg-query -L corvalith | while read -r path; do
        if [[ -f "$path" || -L "$path" ]]; then echo "${path#"$prefix"/}"; fi
    done | sort >"$actual"
else
    (cd "$top" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort) >"$actual"
fi
if ! diff -u "$expected" "$actual" >&2; then fail "the installed files differ from the expected layout (- expected, + installed)"; fi
if grep -qi nconvert "$actual"; then fail "the converter is installed as a file of its own"; fi

# The launcher on the PATH is a relative link to the program, so it holds wherever the tree lies.
launcher=$top/bin/corvalith
if [[ ! -L "$launcher" ]]; then
    fail "bin/corvalith is not a symbolic link"
elif [[ "$(readlink "$launcher")" == /* ]]; then
    fail "bin/corvalith points at an absolute path: $(readlink "$launcher")"
elif [[ "$(readlink -f "$launcher")" != "$(readlink -f "$top/$libdir/corvalith/corvalith")" ]]; then
    fail "bin/corvalith leads to $(readlink -f "$launcher"), not the program folder"
fi
program=$top/$libdir/corvalith/corvalith
[[ -x "$program" ]] || fail "the program is not executable"
file -L "$program" | grep -q 'ELF .*executable' || fail "the program is not an ELF executable: $(file -L "$program")"

# The program folder's data are the shipped files, byte for byte.
for data in x/o.cjs HAND-M.CUR drag.ico Splash Samples; do
    if ! diff -r "$source_dir/assets/programfolder/$data" "$top/$libdir/corvalith/$data" >/dev/null 2>&1; then
        fail "program folder: $data differs from assets/programfolder/$data"
    fi
done

# Icons at every size we draw, each the size its folder says.
for size in 32 48 128 256; do
    icon=$top/share/icons/hicolor/${size}x${size}/apps/$id.png
    if ! file "$icon" | grep -q "PNG image data, $size x $size,"; then
        fail "icon ${size}x${size}: $(file "$icon")"
    fi
done

# The menu entry: valid, and its command and icon are what this tree installs.
desktop=$top/share/applications/$id.desktop
if ! out=$(desktop-file-validate "$desktop" 2>&1) || [[ -n "$out" ]]; then fail "desktop-file-validate: $out"; fi
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[[ "${exec_line%% *}" == corvalith ]] || fail "the menu entry runs '$exec_line', not the launcher on the PATH"
[[ "$(sed -n 's/^Icon=//p' "$desktop")" == "$id" ]] || fail "the menu entry's icon is not $id"
grep -qx 'Type=Application' "$desktop" || fail "the menu entry is not an application"
grep -qx 'Terminal=false' "$desktop" || fail "the menu entry would open a terminal"
grep -q '^StartupWMClass=.' "$desktop" || fail "the menu entry names no window class for docks to match"

# "Open with": the menu entry takes files and names the picture types the program reads.
[[ "$exec_line" == "corvalith %F" ]] || fail "the menu entry runs '$exec_line', not 'corvalith %F'"
# TryExec names a program alone: with arguments no desktop finds it, and hides the entry.
[[ "$(sed -n 's/^TryExec=//p' "$desktop")" == corvalith ]] ||
    fail "the menu entry's TryExec is '$(sed -n 's/^TryExec=//p' "$desktop")', not the program"
grep -qx 'MimeType=image/png;image/bmp;image/jpeg;application/x-corvalith-list;' "$desktop" ||
    fail "the menu entry's MimeType is '$(sed -n 's/^MimeType=//p' "$desktop")'"
# A saved list is a type of its own, known by its extension, which the menu entry opens.
mime=$top/share/mime/packages/$id.xml
mimedb=$(mktemp -d)
mkdir -p "$mimedb/packages"
cp "$mime" "$mimedb/packages/"
out=$(update-mime-database "$mimedb" 2>&1) || true
if ! grep -q ':application/x-corvalith-list:\*\.corvalith$' "$mimedb/globs2" 2>/dev/null; then
    fail "update-mime-database does not take *.corvalith as application/x-corvalith-list: $out"
fi
rm -rf "$mimedb"

# The command line's installed help: every option the program knows is in the manual page and in
# the completion, and both work.
help=$("$program" --help 2>&1) || fail "corvalith --help failed: $help"
options=$(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
[[ $(wc -l <<<"$options") -ge 8 ]] || fail "corvalith --help names too few options: $options"
manual=$top/share/man/man1/corvalith.1.gz
if ! gzip -t "$manual" 2>/dev/null; then
    fail "the manual page is not gzip-compressed"
else
    warnings=$(MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null)
    [[ -z "$warnings" ]] || fail "the manual page has formatting warnings: $warnings"
    page=$(MANWIDTH=80 man -l "$manual" 2>/dev/null | col -b)
    for heading in NAME SYNOPSIS OPTIONS 'EXIT STATUS'; do
        grep -qx "$heading" <<<"$page" || fail "the manual page has no $heading section"
    done
    for option in $options; do
        grep -q -- "$option" <<<"$page" || fail "the manual page does not describe $option"
    done
fi
completion=$top/share/bash-completion/completions/corvalith
complete_words() { # the words the completion offers for a command line whose last word is being typed
    bash --norc --noprofile -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _corvalith
        printf "%s
" "${COMPREPLY[@]}"' _ "$completion" "$@" 2>&1
}
offered=$(complete_words corvalith -- | sort -u)
for option in $options; do
    grep -qx -- "$option" <<<"$offered" || fail "the completion does not offer $option"
done
[[ "$(complete_words corvalith --join --sort '' | tr '\n' ' ')" == "none name natural mtime " ]] ||
    fail "the completion of --sort offers: $(complete_words corvalith --join --sort '')"

# A fresh install joins a folder from the command line, without any display.
joined=$(mktemp -d)
if ! out=$(cd "$joined" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM TEMP="$joined" \
    "$top/bin/corvalith" --join -q -o out/ "$top/$libdir/corvalith/Samples" 2>&1); then
    fail "corvalith --join of the samples failed: $out"
elif [[ "$out" != "out/joined.png" || ! -s "$joined/out/joined.png" ]]; then
    fail "corvalith --join of the samples printed '$out'"
fi
rm -rf "$joined"

metainfo=$top/share/metainfo/$id.metainfo.xml
if ! out=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1); then fail "appstreamcli validate: $out"; fi
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metadata does not launch $id.desktop"
grep -q "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
license=$(sed -n 's|.*<project_license>\(.*\)</project_license>.*|\1|p' "$metainfo")
head -n 1 "$source_dir/LICENSE" | grep -q "^${license} License" ||
    fail "the metadata's licence '$license' is not the one in LICENSE"

if [[ $failures -gt 0 ]]; then
    echo "$failures check(s) of the installed tree failed" >&2
    exit 1
fi
echo "installed tree at $top is complete and valid"
