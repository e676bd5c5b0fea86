#!/bin/sh
# pgn-compare.sh GAMES.pgn [ZORVIK]: the moves zorvik's PGN reader reads from
# every game (zorvik book moves) against those Debian's pgn-extract reads
# (-Wlalg), game by game. Prints the first game that differs, or "same: N
# games". pgn-extract leaves out the games it cannot read, so zorvik's bad
# games are left out too: a game only one of them refuses shows as a
# difference, one both refuse is counted apart. pgn-extract does not take ";"
# comments inside the movetext, so compare files that have none.
set -eu
games=$1
zorvik=${2:-build/release/zorvik}
extract=$(command -v pgn-extract || echo /usr/games/pgn-extract)
[ -x "$extract" ] || { echo "pgn-compare: needs pgn-extract (Debian: apt-get install pgn-extract)" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$zorvik" book moves "$games" 2>/dev/null >"$tmp/read"
grep -v '^# bad game at line ' "$tmp/read" >"$tmp/zorvik" || true
bad=$(grep -c '^# bad game at line ' "$tmp/read" || true)
# one line per game, no numbers, comments, NAGs or variations; the result
# stays in until the blank lines between games are gone, so that a game
# without moves keeps its (empty) line; check marks dropped and promotion
# letters in lower case, as zorvik writes them
"$extract" -s -Wlalg --notags -C -N -V --nomovenumbers -w 1000000 "$games" 2>/dev/null |
    grep . | sed -E 's/[+#]//g; s/ *(1-0|0-1|1\/2-1\/2|\*)$//; s/ *$//' | tr QRBN qrbn >"$tmp/extract"
if cmp -s "$tmp/zorvik" "$tmp/extract"; then
    echo "same: $(wc -l <"$tmp/zorvik") games ($bad bad games left out by both)"
    exit 0
fi
diff "$tmp/zorvik" "$tmp/extract" | head -4
echo "pgn-compare: the readers differ ($(wc -l <"$tmp/zorvik") games read by zorvik and $bad bad, $(wc -l <"$tmp/extract") read by pgn-extract)"
exit 1
