#!/usr/bin/env python3
"""Reads what an xboard match left behind and counts the faults of one engine.

    xboard_report.py --pgn games.pgn --debug debug.log --out xboard.out --engine NAME

NAME is a part of the engine's name as xboard writes it in the PGN White and
Black tags (xboard uses the engine's myname, else the program file name).
Prints KEY=VALUE lines (for tools/interface-check.sh) followed by the
evidence: every game with its result and xboard's reason, and the lines that
show each fault.  Standard library only.
"""

import argparse
import re
import sys

NOISE = re.compile(r"^(ALSA lib|aplay:|\(xboard:\d+\): Gtk-WARNING)")


def read(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as fh:
            return fh.read()
    except OSError:
        return ""


def pgn_games(text):
    games = []
    for block in re.split(r"\n(?=\[Event )", text.strip()):
        if not block.strip():
            continue
        tags = dict(re.findall(r'^\[(\w+) "(.*)"\]$', block, re.M))
        body = block.split("\n\n", 1)[1] if "\n\n" in block else ""
        comments = re.findall(r"\{([^}]*)\}", body)
        last = comments[-1] if comments else ""
        plies = len(re.findall(r"(?:^|\s)(?:[KQRBN]?[a-h]?[1-8]?x?[a-h][1-8](?:=[QRBN])?|O-O(?:-O)?)[+#]?(?=\s|$)",
                               re.sub(r"\{[^}]*\}", " ", body)))
        games.append({"tags": tags, "reason": last, "plies": plies})
    return games


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--pgn", required=True)
    ap.add_argument("--debug", required=True)
    ap.add_argument("--out", required=True, help="xboard's own stdout/stderr")
    ap.add_argument("--engine", required=True)
    o = ap.parse_args()
    pgn, debug = read(o.pgn), read(o.debug)
    out_lines = [l for l in read(o.out).splitlines() if l.strip() and not NOISE.match(l)]
    me = o.engine.lower()

    games = pgn_games(pgn)
    # xboard saves an unfinished game as '*' with reason 'xboard exit' when it
    # is stopped (here: by the time limit of the check)
    finished = [g for g in games if g["tags"].get("Result", "*") != "*"]
    unfinished = [g for g in games if g["tags"].get("Result", "*") == "*"]

    w = d = l = 0
    time_losses, forfeits, illegal, claims = [], [], [], []
    for g in finished:
        t = g["tags"]
        white = me in t.get("White", "").lower()
        black = me in t.get("Black", "").lower()
        res, why = t["Result"], g["reason"]
        if white or black:
            if res == "1/2-1/2":
                d += 1
            elif (res == "1-0") == white:
                w += 1
            else:
                l += 1
        lower = why.lower()
        my_colour = "white" if white else "black" if black else None
        loser = None
        m = re.search(r"(white|black) wins on time", lower)
        if m:
            loser = "black" if m.group(1) == "white" else "white"
        m = re.search(r"(white|black)'s flag fell", lower)
        if m:
            loser = m.group(1)
        if loser is None and ("loses on time" in lower or "forfeits on time" in lower):
            loser = my_colour if me in lower else "other"
        if loser is not None and loser == my_colour:
            time_losses.append(why)
        if "forfeit" in lower and "on time" not in lower:
            forfeits.append(why)
        if "illegal" in lower:
            illegal.append(why)
        if "claim" in lower:
            claims.append(why)

    failed = [x for x in out_lines if "Failed to start" in x]
    failed += [x for x in debug.splitlines() if "Failed to start" in x and x not in failed]
    # xboard's reasons for every game end, and its notes on engine moves
    ends = re.findall(r"^GameEnds\(\d+, (.*), \d+\)$", debug, re.M)
    illegal_dbg, rejected = [], []
    for x in debug.splitlines():
        if not re.search(r"[Ii]llegal move", x) or re.match(r"^\d+ >", x):
            continue
        # "NNN <first : Illegal move: e2e4" is an engine refusing a move it got
        (rejected if re.match(r"^\d+ <(first|second)", x) else illegal_dbg).append(x)
    popups = [x for x in out_lines if x.startswith("xboard:") and "final score" not in x]

    print("games=%d" % len(finished))
    print("unfinished=%d" % len(unfinished))
    print("wins=%d draws=%d losses=%d" % (w, d, l))
    print("failed_starts=%d" % len(failed))
    print("time_losses=%d" % len(time_losses))
    print("forfeits=%d" % len(forfeits))
    print("illegal_moves=%d" % max(len(illegal), len(illegal_dbg)))
    print("rejected_moves=%d" % len(rejected))
    print("false_claims=%d" % len([c for c in claims if "false" in c.lower()]))
    print("--- evidence")
    for i, g in enumerate(games, 1):
        t = g["tags"]
        print("game %d: %s - %s %s {%s} %d plies" % (i, t.get("White", "?"), t.get("Black", "?"),
                                                   t.get("Result", "*"), g["reason"], g["plies"]))
    for title, lines in (("failed start", failed), ("time loss", time_losses),
                         ("forfeit", forfeits), ("illegal (PGN)", illegal),
                         ("illegal (debug log)", illegal_dbg[:10]),
                         ("engine rejected a move", rejected[:10]), ("claim", claims),
                         ("xboard message", popups[:10])):
        for x in lines:
            print("%s: %s" % (title, x))
    if ends:
        seen = {}
        for e in ends:
            seen[e] = seen.get(e, 0) + 1
        print("xboard GameEnds reasons: " + "; ".join("%s (x%d)" % kv for kv in seen.items()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
