#!/usr/bin/env bash
# Installs the build into a staging folder, checks the installed tree, starts the installed program
# through the launcher on the PATH under Xvfb, and checks that it wrote nothing into its folder.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR LIBDIR
set -euo pipefail
build=${1:?usage: install_test.sh BUILD_DIR SOURCE_DIR LIBDIR}
source_dir=${2:?}
libdir=${3:?}
here=$(cd "$(dirname "$0")" && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

cmake --install "$build" --prefix "$stage/usr" >"$stage/install.log"
"$here/check_install_tree.sh" "$stage" /usr "$libdir" "$source_dir"

folder=$stage/usr/$libdir/corvalith
before=$(find "$folder" -printf '%p %s %T@ %m\n' | sort)
wm_class=$(sed -n 's/^StartupWMClass=//p' "$stage/usr/share/applications/org.tarvelkin.Corvalith.desktop")
PATH="$stage/usr/bin:$PATH" "$here/program_window_test.sh" --skinned --wm-class "$wm_class" corvalith
after=$(find "$folder" -printf '%p %s %T@ %m\n' | sort)
if [[ "$before" != "$after" ]]; then
    echo "the program changed its program folder while it ran:" >&2
    diff <(echo "$before") <(echo "$after") >&2 || true
    exit 1
fi
echo "the program folder is unchanged after the run"
