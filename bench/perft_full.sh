#!/usr/bin/env bash
# Runs every position of the perft table to its deepest listed depth through
# the real binary and checks the totals. Usage: bench/perft_full.sh [binary]
set -u
bin=${1:-build/release/zorvik}
table=$(dirname "$0")/../tests/board/perft_table.txt
status=0
while IFS=';' read -r fen counts; do
    [[ -z "$fen" || "$fen" == \#* ]] && continue
    last=${counts##* }
    depth=${last%%:*}
    want=${last##*:}
    got=$("$bin" perft "$depth" $fen 2>/dev/null | tail -1 | awk '{print $3}')
    if [ "$got" = "$want" ]; then echo "ok   perft $depth = $got  $fen"
    else echo "FAIL perft $depth = $got, want $want  $fen"; status=1; fi
done < "$table"
exit $status
