#!/usr/bin/env bash
# The build keeps the layers: each folder of the program is a library of its own that sees only the
# folders it links (corvalith_add_layer in CMakeLists.txt), so a .cpp file that includes upwards does
# not compile. This check covers what the build cannot see:
#   - an include that climbs with ../ is found next to the including file, whatever the layers;
#   - a header is compiled only where it is included, and one that only tests or benchmarks include
#     is compiled with every folder in view;
#   - converter/, bmp/ and exif/ stand apart: they include no Qt and no folder of the program that needs
#     Qt, also in headers that the program's tests include;
#   - within one folder, no two files (X.h and X.cpp count as one) include each other in a circle,
#     directly or through others (scripts/include-circles.awk): the lower one owns an interface the
#     upper one implements, or the piece both need moves down.
# The layers and what each may include come from the corvalith_add_layer lines of CMakeLists.txt.
# Usage: scripts/check-layers.sh [TREE] checks the git tree TREE (default: this repository).
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
cd "${1:-$scripts/..}"

layers=$(sed -n -E 's/^[[:space:]]*corvalith_add_layer\(([^)]*)\).*/\1/p' CMakeLists.txt)
[[ -n $layers ]] || { echo "check-layers: no corvalith_add_layer lines in CMakeLists.txt" >&2; exit 1; }
set --
while read -r folder _; do set -- "$@" "$folder/*.h" "$folder/*.cpp"; done <<<"$layers"
for folder in bmp exif converter tests bench; do set -- "$@" "$folder/*.h" "$folder/*.cpp"; done
# git grep's own regular expressions are slow: it picks the lines, the checks keep the includes.
includes=$(git grep -n -F include -- "$@" || true)

status=0
{ git ls-files -- "$@"; echo --; echo "$includes"; } | awk -f "$scripts/include-circles.awk" || status=1
echo "$includes" |
    awk -v layers="$layers" '
    BEGIN {
        count = split(layers, lines, "\n")
        for (i = 1; i <= count; i++) {
            n = split(lines[i], word, /[ \t]+/)
            name = word[1]; layer[name] = 1; links[name] = ""
            inlinks = 0
            for (j = 2; j <= n; j++) {
                if (word[j] == "LINKS") { inlinks = 1; continue }
                if (word[j] ~ /^[A-Z]+$/) { inlinks = 0; continue }
                if (inlinks) links[name] = links[name] " " word[j]
            }
        }
        # What each layer sees: itself and everything it links, directly or through another layer.
        for (name in layer) {
            see[name, name] = 1; queue = links[name]
            while (queue != "") {
                sub(/^ +/, "", queue); item = queue; sub(/ .*/, "", item); sub(/^[^ ]+/, "", queue)
                if (item == "") break
                if (item ~ /^Qt6::/) { qt[name] = 1; continue }
                lower = item; sub(/^corvalith_/, "", lower)
                if (!(lower in layer) || see[name, lower]) continue
                see[name, lower] = 1; queue = queue " " links[lower]
            }
        }
        status = 0
    }
    function fail(text) { print text > "/dev/stderr"; status = 1 }
    !/^[^:]+:[0-9]+:[[:space:]]*#[[:space:]]*include/ { next }
    {
        file = $0; sub(/:.*/, "", file)
        rest = substr($0, length(file) + 2); number = rest; sub(/:.*/, "", number)
        include = rest; sub(/^[^"<]*["<]/, "", include); sub(/[">].*$/, "", include)
        folder = file; sub(/\/.*/, "", folder)
        if (!(folder in layer) && folder != "converter" && folder != "bmp" && folder != "exif") next
        target = include; sub(/\/.*/, "", target)
        where = file ":" number ": "
        if (include ~ /^\.\.\//) {
            fail(where "include \"" include "\" climbs with ../; name it from the folder of its layer")
        } else if (folder == "converter" || folder == "bmp" || folder == "exif") {
            if (include ~ /^Q/ || (include ~ /\// && (target in layer) && (target in qt)))
                fail(where folder "/ is separate and Qt-free, but includes " include)
        } else if (file ~ /\.h$/ && include ~ /\// && (target in layer) && !see[folder, target]) {
            fail(where folder "/ may not include " include ": corvalith_" folder " does not link corvalith_" target)
        }
    }
    END {
        if (status == 0) print "layers: every include the build cannot check points down"
        exit status
    }' || status=1
[[ $status -ne 0 ]] || echo "layers: no two files of one folder include each other in a circle"
exit "$status"
