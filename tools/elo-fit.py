#!/usr/bin/env python3
"""Fits Elo ratings from the games in PGN files: the anchors keep the Elo
given, every other player is fitted by maximum likelihood on the logistic
model, all together (a peer met by two levels and by the anchors is rated
from all of its games). The 95 % interval of a player comes from the
curvature of the likelihood in its own rating, the others held, with the
spread of its games' scores (draws make it narrower).

    tools/elo-fit.py --anchor 'sf(\\d+)' runs/*.pgn
    tools/elo-fit.py --anchor sf1500=1500 --anchor sf1800=1800 --merge 'z-L5.*=L5' --detail L5 a.pgn

--anchor NAME=ELO fixes a player (a regular expression; the form
'PREFIX(\\d+)' without =ELO takes the Elo from the number in the name, as
for stockfish copies named sf1350, sf1600 ...). --merge REGEX=NAME counts
the players whose names match as one (NAME may refer to the groups, \\1). --detail NAME lists that player's
results against each opponent. Standard library only.
"""

import argparse
import math
import re
import sys

RESULT_POINTS = {"1-0": (1.0, 0.0), "0-1": (0.0, 1.0), "1/2-1/2": (0.5, 0.5)}
K = math.log(10) / 400.0


def read_games(paths):
    """(white, black, result) of every finished game in the files."""
    games = []
    for path in paths:
        tags = {}
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = re.match(r'\[(\w+) "(.*)"\]', line.strip())
                if not m:
                    continue
                tags[m.group(1)] = m.group(2)
                if m.group(1) == "Result" and tags.get("White") and tags.get("Black"):
                    if tags["Result"] in RESULT_POINTS:
                        games.append((tags["White"], tags["Black"], tags["Result"]))
                    tags = {}
    return games


def expected(r, ro):
    return 1.0 / (1.0 + 10.0 ** ((ro - r) / 400.0))


def fit(games, anchors):
    """games: (a, b, score of a). Returns {player: elo} with the anchors fixed."""
    players = sorted({p for g in games for p in g[:2]})
    elo = {p: anchors.get(p, 1500.0) for p in players}
    free = [p for p in players if p not in anchors]
    for _ in range(500):
        moved = 0.0
        for p in free:
            # one Newton step on p's rating, the others held
            g = h = 0.0
            for a, b, s in games:
                if p == a:
                    e = expected(elo[a], elo[b]); g += s - e; h += e * (1 - e)
                elif p == b:
                    e = expected(elo[b], elo[a]); g += (1 - s) - e; h += e * (1 - e)
            if h <= 0:
                continue
            step = max(-200.0, min(200.0, g / (K * h)))
            new = max(-1000.0, min(5000.0, elo[p] + step))
            moved = max(moved, abs(new - elo[p]))
            elo[p] = new
        if moved < 0.01:
            break
    return elo


def interval(p, games, elo):
    scores, info, var_model = [], 0.0, 0.0
    for a, b, s in games:
        if p in (a, b):
            me, opp, sc = (a, b, s) if p == a else (b, a, 1 - s)
            e = expected(elo[me], elo[opp])
            scores.append(sc); info += K * K * e * (1 - e); var_model += e * (1 - e)
    n = len(scores)
    if n == 0 or info <= 0:
        return float("inf")
    mean = sum(scores) / n
    var_games = sum((s - mean) ** 2 for s in scores) / n
    scale = var_games / (var_model / n) if var_model > 0 and var_games > 0 else 1.0
    return 1.96 * math.sqrt(scale / info)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--anchor", action="append", default=[], metavar="NAME[=ELO]")
    ap.add_argument("--merge", action="append", default=[], metavar="REGEX=NAME")
    ap.add_argument("--detail", action="append", default=[], metavar="NAME")
    ap.add_argument("pgn", nargs="+")
    a = ap.parse_args()
    merges = [(re.compile("^(%s)$" % m.rpartition("=")[0]), m.rpartition("=")[2]) for m in a.merge]

    def name_of(n):
        return next((rx.sub(to, n) for rx, to in merges if rx.match(n)), n)

    games = []
    for w, b, r in read_games(a.pgn):
        w, b = name_of(w), name_of(b)
        if w != b:
            games.append((w, b, RESULT_POINTS[r][0]))
    players = sorted({p for g in games for p in g[:2]})
    anchors = {}
    for spec in a.anchor:
        rx, eq, value = spec.partition("=")
        pattern = re.compile("^(%s)$" % rx)
        for p in players:
            m = pattern.match(p)
            if m:
                anchors[p] = float(value) if eq else float(m.groups()[-1])
    if not anchors:
        print("elo-fit: no anchor among the players", file=sys.stderr)
        return 2
    elo = fit(games, anchors)
    print("%-16s %6s %7s %6s  %s" % ("player", "games", "points", "score", "Elo (95 %)"))
    for p in sorted(players, key=lambda p: elo[p]):
        mine = [(s if p == x else 1 - s) for x, y, s in games if p in (x, y)]
        fixed = " (anchor)" if p in anchors else " +- %.0f" % interval(p, games, elo)
        print("%-16s %6d %7.1f %5.1f%%  %.0f%s" % (p, len(mine), sum(mine), 100.0 * sum(mine) / len(mine),
                                                  elo[p], fixed))
    for p in a.detail:
        print("\n%s by opponent:" % p)
        per = {}
        for x, y, s in games:
            if p in (x, y):
                per.setdefault(y if p == x else x, []).append(s if p == x else 1 - s)
        for opp, sc in sorted(per.items(), key=lambda kv: elo[kv[0]]):
            print("  vs %-14s %5.0f: %3d games, %5.1f points (%.0f %%)" % (opp, elo[opp], len(sc), sum(sc),
                                                                       100.0 * sum(sc) / len(sc)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
