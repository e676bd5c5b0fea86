#!/usr/bin/env python3
"""Plays the engine with its tablebases against another engine (stockfish
by default, without tables) from random 3-4-piece endings: won ones, which
the engine must convert within the 50-move rule, and drawn ones, which it
must never lose. The engine always has White; the positions are drawn at
random (seeded) and classified by `zorvik tbprobe`.

    tools/tb-endings.py [--engine build/release/zorvik] [--path /work/shared/syzygy]
        [--won KQvKR,KRvKN,KBNvK,KPPvK,KPvK] [--drawn KRvKR,KBvKR,KPvKP]
        [--per 10] [--tc 0/1+0.1] [--jobs 3] [--seed 1] [--opponent stockfish] [--init LINES]

An ending of --drawn is written with White's pieces first (KBvKR: the
engine has the bishop). Prints each game and a summary per ending; exits 1
when a won position was not won or a drawn one was lost.
"""

import argparse
import concurrent.futures
import os
import random
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import chessrules  # noqa: E402


def board_fen(board):
    return "/".join(
        re.sub(r"\.+", lambda m: str(len(m.group())), "".join(board[f + 8 * r] for f in range(8)))
        for r in range(7, -1, -1))


def random_fen(white, black, rng):
    """A legal position with these pieces (White's, Black's), either side to move."""
    while True:
        board = ["."] * 64
        for ch in white.upper() + black.lower():
            free = [s for s in range(64) if board[s] == "." and not (ch in "Pp" and s // 8 in (0, 7))]
            board[rng.choice(free)] = ch
        fen = "%s %s - - 0 1" % (board_fen(board), rng.choice("wb"))
        pos = chessrules.Position(fen)
        if pos.attacked(pos.king_square(not pos.white), pos.white) or not pos.legal_moves():
            continue
        return fen


def white_result(engine, path, fen):
    """The tables' result from White's view: 'win', 'draw' or 'loss' (cursed
    wins and blessed losses count as draws)."""
    out = subprocess.run([engine, "tbprobe", path] + fen.split(), capture_output=True, text=True).stdout
    m = re.search(r"^WDL (\w+)", out, re.M)
    if not m:
        return None
    r = {"Win": "win", "Loss": "loss"}.get(m.group(1), "draw")
    if " b " in fen:
        r = {"win": "loss", "loss": "win"}.get(r, r)
    return r


def positions(engine, path, ending, wanted, count, rng):
    white, black = ending.split("v")
    found = []
    while len(found) < count:
        fen = random_fen(white, black, rng)
        if white_result(engine, path, fen) == wanted:
            found.append(fen)
    return found


def play(args, ending, wanted, fen):
    with tempfile.TemporaryDirectory() as tmp:
        pgn = os.path.join(tmp, "game.pgn")
        cmd = [sys.executable, os.path.join(HERE, "match.py"), "--engine", args.engine,
               "init=" + ";".join(["egtpath syzygy %s" % args.path] + ([args.init] if args.init else [])),
               "--engine", args.opponent, "proto=uci",
               "--games", "1", "--tc", args.tc, "--fen", fen, "--pgn", pgn]
        run = subprocess.run(cmd, capture_output=True, text=True)
        text = open(pgn).read() if os.path.exists(pgn) else ""
    result = re.search(r'\[Result "([^"]*)"\]', text)
    plies = re.search(r'\[PlyCount "(\d+)"\]', text)
    why = re.search(r'\[Termination "([^"]*)"\]', text)
    faults = "no faults" not in run.stdout
    return (ending, wanted, fen, result.group(1) if result else "?", int(plies.group(1)) if plies else 0,
            why.group(1) if why else "", faults)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--engine", default=os.path.join(HERE, "..", "build", "release", "zorvik"))
    ap.add_argument("--path", default=os.path.join(HERE, "..", "..", "shared", "syzygy"))
    ap.add_argument("--won", default="KQvKR,KRvKN,KBNvK,KPPvK,KPvK")
    ap.add_argument("--drawn", default="KRvKR,KBvKR,KPvKP")
    ap.add_argument("--per", type=int, default=10, help="positions per won ending (drawn: enough for as many in all)")
    ap.add_argument("--tc", default="0/1+0.1")
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--opponent", default="stockfish")
    ap.add_argument("--init", default="", help="more WinBoard lines for the engine, ';' between them "
                    "(e.g. 'option Search=modern')")
    args = ap.parse_args()
    args.engine = os.path.abspath(args.engine)
    args.path = os.path.abspath(args.path)
    rng = random.Random(args.seed)
    won = [e for e in args.won.split(",") if e]
    drawn = [e for e in args.drawn.split(",") if e]
    games = []
    for e in won:
        games += [(e, "win", f) for f in positions(args.engine, args.path, e, "win", args.per, rng)]
    total_won = args.per * len(won)
    for i, e in enumerate(drawn):
        n = total_won // len(drawn) + (1 if i < total_won % len(drawn) else 0)
        games += [(e, "draw", f) for f in positions(args.engine, args.path, e, "draw", n, rng)]
    bad = 0
    table = {}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for ending, wanted, fen, result, plies, why, faults in pool.map(lambda g: play(args, *g), games):
            ok = result == "1-0" if wanted == "win" else result in ("1-0", "1/2-1/2")
            bad += 0 if ok and not faults else 1
            row = table.setdefault((ending, wanted), [0, 0, 0, 0, []])
            row[{"1-0": 0, "1/2-1/2": 1, "0-1": 2}.get(result, 3)] += 1
            row[4].append(plies)
            print("%-6s %-4s %-7s %3d plies %-28s %s%s" % (ending, wanted, result, plies, why, fen,
                                                         "  FAULT" if faults else ""), flush=True)
    print("\nending  table  games  won  drawn  lost  other  plies (mean, most)")
    for (ending, wanted), (w, d, l, o, plies) in table.items():
        print("%-7s %-5s  %5d  %3d  %5d  %4d  %5d  %d, %d" % (ending, wanted, w + d + l + o, w, d, l, o,
                                                              sum(plies) / len(plies), max(plies)))
    print("tb-endings: %d games, %d not as the tables say" % (len(games), bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
