#!/usr/bin/env bash
# The sources' layers: every folder of src/ includes only its own headers and
# those of the folders below it, and the three window folders none of each
# other's. Reads the #include lines; prints every include that breaks the
# order and fails if there is one; also any read of the league files or the
# journal above the session, any SQL outside the league folder, and a public
# handle to the journal.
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

# Every read of the league goes through the session: above it, no file calls
# the readers of the league's files or reaches the journal's database.
readers='readTeamRecord|readWeeklyGames|readLeagueSchedule|readLeague\(|readSeasonSituation|forecastGames\(|anyTeamFileExists|readFileIfPresent|Journal&|Journal::|\.journal\(\)'
while IFS= read -r line; do
    echo "src/$line: reads the league without the session"
    bad=1
done < <(grep -rnE "$readers" kit entry predict views app | grep -vE '^[^:]+:[0-9]+:\s*//')

# Every SQL statement is the league folder's: no file above it reaches the
# database wrapper.
while IFS= read -r line; do
    echo "src/$line: runs SQL outside src/league"
    bad=1
done < <(grep -rnE 'sql::|\.database\(\)|sqlite3_' core session cli kit entry predict views app | grep -vE '^[^:]+:[0-9]+:\s*//')

# The session hands out no handle to the journal: its public part names no
# Journal.
if awk '/^public:/ { open = 1 } /^(private|protected):/ { open = 0 } open && /Journal&/' \
    session/league_session.h | grep -q .; then
    echo "src/session/league_session.h: hands out the journal"
    bad=1
fi

[ "$bad" -eq 0 ] && echo "every include follows the layers, and every read goes through the session"
exit "$bad"
