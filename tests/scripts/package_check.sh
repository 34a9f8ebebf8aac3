#!/usr/bin/env bash
# Builds the Debian package twice, from two copies of the sources in
# different folders at different times, checks that both are the same bytes,
# and runs on it the checks a distribution's reviewers run:
#   lintian                               no error, no warning
#   desktop-file-validate (the launcher)  no message
#   appstreamcli validate --no-net --pedantic (the metainfo)  no message
#   hardening-check (the program)         PIE, stack protector, fortify,
#                                         read-only relocations, immediate binding
#                                         (control-flow protection is not asked)
#   the Season Charts library             beside the program, which exports
#                                         every symbol it takes from it
# A missing tool skips the test (exit 77) with its name, except when
# TOLVANE_CI is set: CI must run every check, so there it is a failure.
#
# Usage: package_check.sh <program> <tests build folder>   (the arguments
# every script test gets; the package is built from the sources instead)
# Exit codes: 0 passed, 1 failed, 77 skipped (the reason is printed).
set -uo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"

fail() { echo "FAILED: $*"; exit 1; }
skip() {
  [ -n "${TOLVANE_CI:-}" ] && fail "$* (TOLVANE_CI is set: CI runs every check)"
  echo "SKIPPED: $*"
  exit 77
}

for tool in lintian desktop-file-validate appstreamcli hardening-check dpkg-deb \
            dpkg-shlibdeps dpkg-buildflags dpkg-parsechangelog cmake; do
  command -v "$tool" >/dev/null || skip "'$tool' is not installed (scripts/install-deps --package)"
done

work="$(mktemp -d /tmp/tolvane-package.XXXXXX)" || fail "cannot make a temporary folder"
trap 'rm -rf "$work"' EXIT

# The sources as they are in this checkout (tracked files, changed or not).
copy_sources() {
  mkdir -p "$1"
  if git -C "$top" rev-parse --git-dir >/dev/null 2>&1; then
    (cd "$top" && git ls-files -z --cached | while IFS= read -r -d '' f; do
       [ -e "$f" ] && printf '%s\0' "$f"; done | tar --null -T - -cf -) | tar -xf - -C "$1"
  else
    (cd "$top" && tar --exclude='./build*' -cf - .) | tar -xf - -C "$1"
  fi
}

first="$work/first/football-tolvane"
second="$work/elsewhere/a/longer/path/sources"
copy_sources "$first" || fail "cannot copy the sources"
copy_sources "$second" || fail "cannot copy the sources"

build_in() {
  "$@" > "$work/package.log" 2>&1 || {
    tail -n 40 "$work/package.log"
    fail "scripts/package failed: $*"
  }
  tail -n 1 "$work/package.log"
}
# scripts/package compiles every object itself (no compiler cache), so the
# comparison shows what the compiler makes; one build after the other, each
# with every core.
deb_first="$(build_in "$first/scripts/package")" || exit 1
deb_second="$(build_in "$second/scripts/package")" || exit 1
echo "built $(basename "$deb_first") twice"

problems=0
problem() { echo "PROBLEM: $*"; problems=$((problems + 1)); }

if ! cmp -s "$deb_first" "$deb_second"; then
  problem "the two builds differ: $(cmp "$deb_first" "$deb_second" | head -n 1)"
  diff <(dpkg-deb -c "$deb_first") <(dpkg-deb -c "$deb_second") | head -n 20
  mkdir -p "$work/x1" "$work/x2"
  dpkg-deb -x "$deb_first" "$work/x1" && dpkg-deb -x "$deb_second" "$work/x2"
  diff -rq "$work/x1" "$work/x2" | head -n 20
fi

out="$(lintian --fail-on error,warning "$deb_first" 2>&1)" || problem "lintian failed"
out="$(grep -v '^running with root privileges is not recommended!$' <<<"$out")"
[ -z "$out" ] || problem "lintian says:"$'\n'"$out"

root="$work/installed"
dpkg-deb -x "$deb_first" "$root" || fail "cannot unpack the package"
desktop="$(ls "$root"/usr/share/applications/*.desktop)"
out="$(desktop-file-validate "$desktop" 2>&1)" || problem "desktop-file-validate failed"
[ -z "$out" ] || problem "desktop-file-validate says:"$'\n'"$out"

metainfo="$(ls "$root"/usr/share/metainfo/*.metainfo.xml)"
out="$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1)" \
  || problem "appstreamcli validate failed"
out="$(printf '%s\n' "$out" | grep -v -e '^✔ Validation was successful\.$' -e '^$')"
[ -z "$out" ] || problem "appstreamcli says:"$'\n'"$out"
# Every screenshot the metainfo names is kept in the repository.
while IFS= read -r image; do
  [ -f "$top/packaging/screenshots/$(basename "$image")" ] \
    || problem "the screenshot $(basename "$image") is not in packaging/screenshots/"
done < <(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$metainfo")

program="$root/usr/libexec/football-tolvane/tolvane"
# Control-flow protection (CET) is left out: Debian 12's build flags do not
# ask for it, and the system's start-up objects are not built with it, so no
# program linked here has it.
out="$(hardening-check --nocfprotection "$program" 2>&1)" \
  || problem "hardening-check failed:"$'\n'"$out"
for feature in "Position Independent Executable: yes" "Stack protected: yes" \
               "Read-only relocations: yes" "Immediate binding: yes"; do
  grep -qF "$feature" <<<"$out" || problem "hardening-check: no '$feature'"$'\n'"$out"
done
grep -qE "Fortify Source functions: (yes|unknown, no protectable)" <<<"$out" \
  || problem "hardening-check: fortify source"$'\n'"$out"

# The windows' and Season Charts' libraries are beside the program, which
# exports every symbol they take from it: those the system's loader finds in
# none of the libraries they link, less, for Season Charts, those the
# windows' library (loaded before it, its symbols global) defines.
windows="$root/usr/libexec/football-tolvane/libtolvane_windows.so"
charts="$root/usr/libexec/football-tolvane/libtolvane_season_charts.so"
exported="$(nm --dynamic --defined-only "$program" | awk '{ print $3 }' | sort -u)"
if [ -f "$windows" ]; then
  exported="$(sort -u <(echo "$exported") \
    <(nm --dynamic --defined-only "$windows" | awk '{ print $3 }'))"
fi
for library in "$windows" "$charts"; do
  if [ ! -f "$library" ]; then
    problem "no $(basename "$library") beside the program"
    continue
  fi
  while IFS= read -r symbol; do
    grep -qxF "$symbol" <<<"$exported" \
      || problem "the program does not export $symbol, which $(basename "$library") needs"
  done < <(ldd -r "$library" 2>&1 | sed -n 's/^undefined symbol: \([^[:space:]]*\).*/\1/p')
done

# No build folder's path is left in the program.
for folder in "$first" "$second" "$top"; do
  ! grep -qaF "$folder" "$program" || problem "the program contains the path $folder"
done

[ "$problems" -eq 0 ] || fail "$problems problem(s) with the package"
echo "package_check: the package builds to the same bytes twice and passes lintian," \
     "desktop-file-validate, appstreamcli and hardening-check"
