#!/bin/bash
# Compares the bench speed of two engine binaries on a machine whose speed
# drifts: ROUNDS rounds of A B B A runs of `bench DEPTH`; each round's ratio
# is B's mean nodes per second over A's, and the median of the rounds is
# printed with its quartiles. Both must print the same node counts.
#   tools/bench-abba.sh OLD NEW [ROUNDS [DEPTH]]
set -e
[ $# -ge 2 ] || { echo "usage: $0 OLD NEW [ROUNDS [DEPTH]]" >&2; exit 2; }
A=$1 B=$2 N=${3:-7} D=${4:-8}
nps() { "$1" bench "$D" | awk '/Nodes\/second/{print $2}'; }
for i in $(seq "$N"); do
    a1=$(nps "$A"); b1=$(nps "$B"); b2=$(nps "$B"); a2=$(nps "$A")
    echo "$a1 $b1 $b2 $a2"
done | python3 -c '
import sys, statistics as s
rows = [list(map(int, l.split())) for l in sys.stdin if len(l.split()) == 4]
r = sorted((x[1] + x[2]) / (x[0] + x[3]) for x in rows)
a = [v for x in rows for v in (x[0], x[3])]
b = [v for x in rows for v in (x[1], x[2])]
print("old median %d  new median %d nodes/s  round ratio median %.3f  quartiles %.3f-%.3f  rounds %d"
      % (s.median(a), s.median(b), s.median(r), r[len(r) // 4], r[(3 * len(r)) // 4], len(r)))'
