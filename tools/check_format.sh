#!/usr/bin/env bash
# Fails when a C++ file of the tree is not formatted by the committed .clang-format. The layout is
# that of clang-format 14 (Debian's); with another version, or none, the check is skipped (exit 77).
set -uo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 1
fmt=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$fmt" ]; then
    echo "SKIPPED: clang-format is not installed (apt-get install clang-format-14)"
    exit 77
fi
version=$("$fmt" --version | sed -n 's/.*version \([0-9]*\).*/\1/p')
if [ "$version" != "14" ]; then
    echo "SKIPPED: $fmt is version $version; the tree is formatted with clang-format 14"
    exit 77
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.hpp')
else
    mapfile -t files < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.hpp' \) -print)
fi
if ! "$fmt" --dry-run -Werror "${files[@]}"; then
    echo "Not formatted: run clang-format -i on the files above"
    exit 1
fi
echo "${#files[@]} files formatted"
