#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh built: its control fields, that its Depends
# names the package of every library the program and the converter it carries load, its file list,
# that apt can install it, and that the packaged program starts and finds its program folder.
# With CORVALITH_APT_INSTALL=1 (as root, corvalith not installed yet) it installs the package with
# apt for real, checks the installed files and the menu entry, starts /usr/bin/corvalith and removes
# the package again.
# Usage: package_test.sh PACKAGE_BUILD_DIR SOURCE_DIR
set -euo pipefail
build=${1:?usage: package_test.sh PACKAGE_BUILD_DIR SOURCE_DIR}
source_dir=${2:?}
here=$(cd "$(dirname "$0")" && pwd)
debs=("$build"/corvalith_*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || { echo "expected one package in $build, found: ${debs[*]}" >&2; exit 1; }
deb=$(realpath "${debs[0]}")
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

echo "== $(basename "$deb")"
dpkg-deb -I "$deb"
field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == corvalith ]] || fail "Package is '$(field Package)'"
[[ "$(field Version)" == "$version" ]] || fail "Version is '$(field Version)', the project's is $version"
[[ "$(field Architecture)" == "$(dpkg --print-architecture)" ]] || fail "Architecture is '$(field Architecture)'"
[[ -n "$(field Maintainer)" && -n "$(field Description)" ]] || fail "no Maintainer or Description"

# Every library the program and the embedded converter link directly must come from a package in
# Depends (those packages bring what their libraries need in turn).
depends=$(field Depends)
declare -A depended=()
IFS=',' read -ra entries <<<"$depends"
for entry in "${entries[@]}"; do
    name=$(awk '{print $1}' <<<"$entry")
    depended[$name]=1
done
dpkg-deb -x "$deb" "$work/root"
programs=("$work/root/usr/$libdir/corvalith/corvalith")
if [[ -d "$source_dir/converter" ]]; then
    # The program carries the converter inside; its libraries must be installed all the same.
    [[ -x "$build/converter/nconvert" ]] || fail "the converter was not built in $build"
    programs+=("$build/converter/nconvert")
    # A fully static converter links nothing; its twin, which opens the shared libraries some
    # pictures need, links the system's.
    if ! readelf -d "$build/converter/nconvert" | grep -q NEEDED; then
        [[ -x "$build/converter/nconvert-shared" ]] || fail "the static converter's twin was not built in $build"
        programs=("${programs[@]:0:1}" "$build/converter/nconvert-shared")
    fi
fi
for program in "${programs[@]}"; do
    needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    [[ -n "$needed" ]] || fail "$(basename "$program") names no libraries"
    for library in $needed; do
        # ldd shows the dynamic loader by its path alone, every other library as "name => path".
        path=$(ldd "$program" | awk -v lib="$library" '($1 == lib && $2 == "=>") {print $3}
            (substr($1, 1, 1) == "/" && substr($1, length($1) - length(lib)) == "/" lib) {print $1}')
        owner=
        [[ -n "$path" && -e "$path" ]] && owner=$(dpkg-query -S "$(realpath "$path")" 2>/dev/null ||
            dpkg-query -S "$path" 2>/dev/null | head -n 1)
        owner=${owner%%:*}
        if [[ -z "$owner" ]]; then
            fail "$(basename "$program") needs $library, which no installed package provides"
        elif [[ -z "${depended[$owner]:-}" ]]; then
            fail "$(basename "$program") needs $library from $owner, which Depends does not name"
        else
            echo "$(basename "$program"): $library comes from $owner"
        fi
    done
done
[[ -n "${depended[fonts-liberation]:-}" ]] || fail "Depends does not name fonts-liberation (the window's Arial)"
[[ -n "${depended[qt6-wayland]:-}" ]] || fail "Depends does not name qt6-wayland (the window on Wayland)"
[[ -n "${depended[qt6-translations-l10n]:-}" ]] || fail "Depends does not name qt6-translations-l10n (Qt's own texts)"

echo "== file list"
dpkg-deb -c "$deb" | awk '{print $6, $7, $8}'
"$here/check_install_tree.sh" "$work/root" /usr "$libdir" "$source_dir" || fail "the package's file tree"

echo "== the packaged program, unpacked"
folder=$work/root/usr/$libdir/corvalith
before=$(find "$folder" -printf '%p %s %T@ %m\n' | sort)
PATH="$work/root/usr/bin:$PATH" "$here/program_window_test.sh" --skinned corvalith || fail "the packaged program's window"
[[ "$before" == "$(find "$folder" -printf '%p %s %T@ %m\n' | sort)" ]] || fail "the program changed its folder"

echo "== apt"
if ! apt-get install -s "$deb" >"$work/apt.log" 2>&1 || ! grep -q '^Inst corvalith ' "$work/apt.log"; then
    cat "$work/apt.log" >&2
    fail "apt cannot install the package"
else
    grep -E '^Inst ' "$work/apt.log"
fi
if [[ "${CORVALITH_APT_INSTALL:-0}" == 1 && $(id -u) -eq 0 ]] && ! dpkg-query -W corvalith >/dev/null 2>&1; then
    trap 'apt-get remove -y -qq corvalith >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/apt-install.log" 2>&1 ||
        { cat "$work/apt-install.log" >&2; fail "apt install"; }
    "$here/check_install_tree.sh" / /usr "$libdir" "$source_dir" || fail "the installed package's files"
    [[ "$(command -v corvalith)" == /usr/bin/corvalith ]] || fail "corvalith is not on the PATH as /usr/bin/corvalith"
    "$here/program_window_test.sh" --skinned --wm-class Corvalith corvalith || fail "the installed program's window"
    apt-get remove -y -qq corvalith >/dev/null 2>&1 || fail "apt remove"
    ! dpkg-query -W -f='${db:Status-Status}' corvalith 2>/dev/null | grep -qx installed || fail "still installed after removal"
    [[ ! -e /usr/bin/corvalith && ! -e "/usr/$libdir/corvalith" ]] || fail "files left behind after removal"
    echo "installed with apt, started from the menu's command, removed again"
fi

if [[ $failures -gt 0 ]]; then
    echo "$failures check(s) of the package failed" >&2
    exit 1
fi
echo "the package is complete and installable"
