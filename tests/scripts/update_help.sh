#!/usr/bin/env bash
# The help document is put beside the league's files, updated when the user
# has not changed it, and never overwritten once the user has.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
update="$top/packaging/update-help"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

printf 'first edition\n' > "$work/shipped.doc"
mkdir "$work/league"
"$update" "$work/shipped.doc" "$work/league"
[ "$(cat "$work/league/Help.doc")" = "first edition" ] || fail "a missing copy is not put in place"

printf 'second edition\n' > "$work/shipped.doc"
"$update" "$work/shipped.doc" "$work/league"
[ "$(cat "$work/league/Help.doc")" = "second edition" ] || fail "an unchanged copy is not updated"

printf 'my own notes\n' >> "$work/league/Help.doc"
printf 'third edition\n' > "$work/shipped.doc"
"$update" "$work/shipped.doc" "$work/league"
grep -q "my own notes" "$work/league/Help.doc" || fail "a copy the user changed was overwritten"

"$update" "$work/missing.doc" "$work/league" || fail "a missing shipped document is an error"
echo "update_help: all checks passed"
