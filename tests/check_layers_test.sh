#!/usr/bin/env bash
# scripts/check-layers.sh on small trees of its own: each row is a tree, whether the check passes,
# and what it must say. A circle is found through headers and sources alike, whatever its length,
# and named step by step; includes between folders and between a unit's own two files are no circle.
set -euo pipefail
check=$(cd "$(dirname "$0")/.." && pwd)/scripts/check-layers.sh
# Each tree is a repository of its own, whatever repository the suite runs in.
unset GIT_DIR GIT_WORK_TREE GIT_INDEX_FILE
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# tree NAME EXPECTED_STATUS EXPECTED_TEXT FILE:INCLUDE[,INCLUDE...] ... (an INCLUDE that begins with
# // is written as it is)
tree() {
    local name=$1 expected=$2 text=$3 dir=$work/$1 entry file include status=0
    shift 3
    mkdir -p "$dir"
    printf 'corvalith_add_layer(platform LINKS Qt6::Core)\ncorvalith_add_layer(core LINKS corvalith_platform)\n' \
        >"$dir/CMakeLists.txt"
    for entry in "$@"; do
        file=${entry%%:*}
        mkdir -p "$dir/$(dirname "$file")"
        : >"$dir/$file"
        IFS=, read -r -a includes <<<"${entry#*:}"
        for include in "${includes[@]}"; do
            case $include in
            "") ;;
            //*) echo "$include" >>"$dir/$file" ;; # a line as it is
            *) echo "#include \"$include\"" >>"$dir/$file" ;;
            esac
        done
    done
    git -C "$dir" init -q && git -C "$dir" add -A
    "$check" "$dir" >"$dir.out" 2>&1 || status=$?
    if [[ $status -ne $expected ]] || ! grep -qF -- "$text" "$dir.out"; then
        echo "FAIL $name: status $status (expected $expected), output lacks \"$text\":" >&2
        sed 's/^/    /' "$dir.out" >&2
        failures=$((failures + 1))
    fi
}

tree none 0 "no two files of one folder include each other in a circle" \
    core/A.h:platform/P.h core/A.cpp:A.h,core/B.h core/B.h: platform/P.h: platform/P.cpp:P.h
tree header_to_source 1 "include circle in core/: A -> B -> A" \
    core/A.h: core/A.cpp:A.h,B.h core/B.h: core/B.cpp:B.h,core/A.h
tree three_units 1 "include circle in core/: A -> B -> C -> A" \
    core/A.h:B.h core/B.h: core/B.cpp:B.h,C.h core/C.h:A.h core/D.h:A.h
tree second_circle_named 1 "include circle in platform/: P -> Q -> P" \
    core/A.h:B.h core/B.h:A.h platform/P.h:Q.h platform/Q.h:P.h
tree larger_circle_lists_the_rest 1 "also in this circle: C" \
    core/A.h:B.h,C.h core/B.h:A.h core/C.h:A.h
tree only_real_includes 0 "no two files of one folder include each other in a circle" \
    core/A.h:B.h "core/B.h:// #include \"A.h\" would close a circle"
tree between_folders 0 "no two files of one folder include each other in a circle" \
    core/A.h:platform/P.h platform/P.cpp:core/A.h platform/P.h:
tree converter_include_path 1 "include circle in converter/: fuzz/F -> src/G -> fuzz/F" \
    converter/src/G.h:F.h converter/fuzz/F.cpp:G.h converter/fuzz/F.h:
tree upward_header_still_checked 1 "platform/ may not include core/A.h" \
    core/A.h: platform/P.h:core/A.h

if [[ $failures -ne 0 ]]; then
    exit 1
fi
echo "check-layers: every tree checked as expected"
