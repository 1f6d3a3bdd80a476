#!/usr/bin/env bash
# Fails on a function of the product code longer than the limit (80 lines by default): a function a
# reader must scroll through to follow is split into named steps instead. tests/, bench/ and the
# build-time tools in assets/tools/ are not product code.
# Usage: scripts/check-function-length.sh [LIMIT]
set -euo pipefail
cd "$(dirname "$0")/.."
limit=${1:-80}
long=$(git ls-files -- app imagelist options join core platform bmp exif converter | grep -E '\.(cpp|h)$' |
    ctags -L - -x --_xformat='%n %e %F %N' --languages=C++ --langmap=C++:+.h --kinds-C++=f --fields=+ne |
    awk -v limit="$limit" '$2 != "" && $2 - $1 + 1 > limit { printf "%s:%d: %s is %d lines long\n", $3, $1, $4, $2 - $1 + 1 }')
if [[ -n "$long" ]]; then
    echo "$long" >&2
    echo "functions longer than $limit lines: split them into named steps" >&2
    exit 1
fi
echo "no function of the program is longer than $limit lines"
