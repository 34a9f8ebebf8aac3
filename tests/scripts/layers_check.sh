#!/usr/bin/env bash
# The sources' layers: every folder of src/ includes only its own headers and
# those of the folders below it, and the three window folders none of each
# other's. Reads the #include lines; prints every include that breaks the
# order and fails if there is one.
set -uo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$top/src"

rank() {
    case "$1" in
        league) echo 0 ;;
        core) echo 1 ;;
        session | cli) echo 2 ;; # cli: the command-line tool, on league and core only
        kit) echo 3 ;;
        entry | predict | views) echo 4 ;;
        app) echo 5 ;;
        *) echo -1 ;;
    esac
}

bad=0
while IFS= read -r line; do
    file="${line%%:*}"
    included="$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"${line#*:}")"
    from="${file%%/*}"
    to="${included%%/*}"
    [ "$included" = "$to" ] && continue # a header beside it, or a generated one
    from_rank="$(rank "$from")"
    to_rank="$(rank "$to")"
    if [ "$from_rank" -lt 0 ]; then
        echo "src/$file: not in a layer folder"
        bad=1
    elif [ "$to_rank" -lt 0 ]; then
        echo "src/$file: includes $included, which is in no layer folder"
        bad=1
    elif [ "$to_rank" -gt "$from_rank" ] || { [ "$to_rank" -eq "$from_rank" ] && [ "$from" != "$to" ]; }; then
        echo "src/$file: $from includes $included, a folder above it or beside it"
        bad=1
    fi
done < <(grep -rn --include='*.h' --include='*.cpp' -E '^#include "' . | sed -E 's#^\./##; s#:[0-9]+:#:#')

[ "$bad" -eq 0 ] && echo "every include follows the layers"
exit "$bad"
