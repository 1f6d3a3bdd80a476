#!/usr/bin/env bash
# Checks that includes between the program's folders point down the layers only:
#   app -> imagelist, options, join -> core -> platform -> bmp
# bmp/ (the bitmap format) is plain C++ at the bottom: it includes no Qt and nothing of the other
# folders. converter/ stands apart: it includes no Qt and of the program's folders only bmp/. tests/,
# bench/ and assets/tools/ may include anything.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=(
    [app]="app imagelist options join core platform bmp"
    [imagelist]="imagelist core platform bmp"
    [options]="options core platform bmp"
    [join]="join core platform bmp"
    [core]="core platform bmp"
    [platform]="platform bmp"
    [bmp]="bmp"
)
folders="app imagelist options join core platform bmp converter"
status=0
while IFS= read -r file; do
    folder=${file%%/*}
    while IFS= read -r line; do
        number=${line%%:*}
        include=$(sed -E 's/^[^"<]*["<]([^">]+)[">].*$/\1/' <<<"${line#*:}")
        if [[ $folder == converter ]]; then
            target=${include%%/*}
            if [[ $include == Q* || ( $include == */* && $target != bmp && " $folders " == *" $target "* ) ]]; then
                echo "$file:$number: converter/ is separate and Qt-free, but includes $include" >&2
                status=1
            fi
            continue
        fi
        [[ $include == ../* ]] && { echo "$file:$number: include \"$include\" climbs with ../; name it from the repository root" >&2; status=1; continue; }
        if [[ $folder == bmp && $include == Q* ]]; then
            echo "$file:$number: bmp/ is Qt-free, but includes $include" >&2
            status=1
            continue
        fi
        [[ $include == */* ]] || continue
        target=${include%%/*}
        [[ " $folders " == *" $target "* ]] || continue
        if [[ " ${allowed[$folder]} " != *" $target "* ]]; then
            echo "$file:$number: $folder/ may not include $include (allowed: ${allowed[$folder]})" >&2
            status=1
        fi
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(git ls-files -- 'app/*' 'imagelist/*' 'options/*' 'join/*' 'core/*' 'platform/*' 'bmp/*' 'converter/*.cpp' 'converter/*.h' \
    | grep -E '\.(cpp|h)$')
[[ $status -eq 0 ]] && echo "layers: every include points down"
exit $status
