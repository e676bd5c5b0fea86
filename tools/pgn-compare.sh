#!/bin/sh
# pgn-compare.sh GAMES.pgn [ZORVIK]: the moves zorvik's PGN reader reads from
# every game (zorvik book moves) against those Debian's pgn-extract reads
# (-Wlalg), game by game. Prints the first game that differs, or "same: N
# games". pgn-extract leaves out games it cannot read, and it does not take
# ";" comments inside the movetext, so compare files both readers take whole.
set -eu
games=$1
zorvik=${2:-build/release/zorvik}
extract=$(command -v pgn-extract || echo /usr/games/pgn-extract)
[ -x "$extract" ] || { echo "pgn-compare: needs pgn-extract (Debian: apt-get install pgn-extract)" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$zorvik" book moves "$games" 2>/dev/null >"$tmp/zorvik"
# one line per game, no numbers, results, comments, NAGs or variations;
# check marks dropped and promotion letters in lower case, as zorvik writes them
"$extract" -s -Wlalg --notags -C -N -V --nomovenumbers --noresults -w 1000000 "$games" 2>/dev/null |
    grep . | sed 's/[+#]//g; s/ *$//' | tr QRBN qrbn >"$tmp/extract"
if cmp -s "$tmp/zorvik" "$tmp/extract"; then
    echo "same: $(wc -l <"$tmp/zorvik") games"
    exit 0
fi
diff "$tmp/zorvik" "$tmp/extract" | head -4
echo "pgn-compare: the readers differ ($(wc -l <"$tmp/zorvik") games read by zorvik, $(wc -l <"$tmp/extract") by pgn-extract)"
exit 1
