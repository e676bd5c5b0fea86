#!/usr/bin/env bash
# Checks the layering the includes show: board <- eval, book, tablebase <-
# search <- engine <- protocol; cli (the owner's command-line tools) stands
# beside protocol, above the engine, and neither includes the other.
# A folder includes only itself and the folders below it, and no module (a
# header and its source file) includes, through its files, a module that
# includes it back.
# Usage: tools/check-layers.sh [SOURCE_ROOT]
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root/src"

declare -A allowed=(
    [board]="board"
    [eval]="board eval"
    [book]="board book"
    [tablebase]="board tablebase"
    [search]="board eval book tablebase search"
    [engine]="board eval book tablebase search engine"
    [protocol]="board eval book tablebase search engine protocol"
    [cli]="board eval book tablebase search engine cli"
)
status=0
for folder in board eval book tablebase search engine protocol cli; do
    for file in "$folder"/*.h "$folder"/*.cpp; do
        [ -e "$file" ] || continue
        while read -r inc; do
            target="${inc%%/*}"
            if ! [[ " ${allowed[$folder]} " == *" $target "* ]]; then
                echo "layering: $file includes $inc ($folder may include: ${allowed[$folder]})"
                status=1
            fi
        done < <(sed -n 's/^#include "\([a-z]*\/[^"]*\)".*/\1/p' "$file")
    done
done

# the module graph: a module is a header and its source file
edges=$(for file in */*.h */*.cpp; do
    from="${file%.*}"
    sed -n 's/^#include "\([a-z]*\/[^"]*\)\.h".*/\1/p' "$file" | while read -r to; do
        [ "$to" != "$from" ] && echo "$from $to"
    done
done | sort -u)
if ! loops=$(echo "$edges" | tsort 2>&1 >/dev/null) || [ -n "$loops" ]; then
    echo "include loops between modules:"
    echo "$loops" | sed -n 's/^tsort: /  /p'
    status=1
fi
[ $status -eq 0 ] && echo "layering: ok"
exit $status
