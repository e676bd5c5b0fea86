#!/usr/bin/env python3
"""Sets the engine's tablebase probes beside Debian's fathom prober.

Random legal positions of every ending whose tables the folder holds (both
colours, either side to move, some with an en-passant capture to make,
some with a 50-move clock running) are probed by `zorvik tbprobe PATH FEN`
and by `fathom --path=PATH FEN`; the result (WDL), the distance to zero
(DTZ) and the winning, drawing and losing moves must agree. The engine
promotes only to queen and knight, so fathom's promotions to rook and
bishop are left out of its move lists. Prints every difference and a
summary; exits 1 when there is any.

Needs the `fathom` command (Debian: apt-get install fathom).

    tools/tb-vs-fathom.py [--engine build/release/zorvik] [--path /work/shared/syzygy]
                          [--count 600] [--ep 100] [--seed 1] [--jobs 4]
"""

import argparse
import concurrent.futures
import os
import random
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chessrules  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
FIELDS = ("WDL", "DTZ", "WinningMoves", "DrawingMoves", "LosingMoves")


def endings(folder):
    """The endings whose WDL and DTZ files are both in folder, as 'KQvKR'."""
    names = set(os.listdir(folder))
    return sorted(n[:-5] for n in names if n.endswith(".rtbw") and n[:-5] + ".rtbz" in names)


def place(pieces, rng):
    """A board (chessrules layout, a1 = 0) with the given piece letters on
    random squares, pawns off the back ranks; None when it fails."""
    board = ["."] * 64
    for ch in pieces:
        free = [s for s in range(64) if board[s] == "." and not (ch in "Pp" and s // 8 in (0, 7))]
        board[rng.choice(free)] = ch
    return board


def en_passant_board(white, black, white_to_move, rng):
    """A board of the ending on which the side to move may take en passant:
    its pawn on its fifth rank, beside it the enemy pawn that has just made
    its double step over the (empty) en-passant square; the board and that
    square."""
    rank = 4 if white_to_move else 3           # where both pawns stand
    step = 8 if white_to_move else -8          # from the landing square back over the ep square
    f = rng.randrange(8)
    g = f + rng.choice([d for d in (-1, 1) if 0 <= f + d < 8])
    board = ["."] * 64
    board[f + 8 * rank] = "P" if white_to_move else "p"
    board[g + 8 * rank] = "p" if white_to_move else "P"
    ep = g + 8 * rank + step
    rest = white.upper().replace("P", "", 1) + black.lower().replace("p", "", 1)
    for ch in rest:
        free = [s for s in range(64) if board[s] == "." and s not in (ep, ep + step)
                and not (ch in "Pp" and s // 8 in (0, 7))]
        board[rng.choice(free)] = ch
    return board, ep


def random_position(ending, rng, ep_wanted=False):
    """A legal position of the ending (either colour may own either side)
    with at least one legal move; its FEN."""
    strong, weak = ending.split("v")
    while True:
        if rng.random() < 0.5:
            white, black = strong, weak
        else:
            white, black = weak, strong
        white_to_move = rng.random() < 0.5
        ep = None
        if "P" in white and "P" in black and (ep_wanted or rng.random() < 0.5):
            board, ep = en_passant_board(white, black, white_to_move, rng)
        else:
            board = place(white.upper() + black.lower(), rng)
        clock = 0 if ep is not None or rng.random() < 0.6 else rng.randint(1, 99)
        text = "/".join(
            re.sub(r"\.+", lambda m: str(len(m.group())), "".join(board[f + 8 * r] for f in range(8)))
            for r in range(7, -1, -1))
        fen = "%s %s - %s %d 1" % (text, "w" if white_to_move else "b",
                                   chessrules.sqname(ep) if ep is not None else "-", clock)
        try:
            pos = chessrules.Position(fen)
        except chessrules.FenError:
            continue
        # the side that has just moved may not stand in check
        if pos.attacked(pos.king_square(not pos.white), pos.white):
            continue
        if not pos.legal_moves():
            continue
        return fen


def normalise(field, value):
    if field in ("WDL", "DTZ"):
        return value.strip()
    # check marks and "=" of promotions are spelt differently by the two
    moves = [re.sub(r"[+#=]", "", m.strip()) for m in value.split(",") if m.strip()]
    moves = [m for m in moves if not re.search(r"[1-8][RB]$", m)]
    # fathom names the square a piece leaves more often than it needs to
    # (Rd4e4 for Rde4): a piece's move is compared by piece and target
    moves = [re.sub(r"^([KQRBN])[a-h]?[1-8]?x?([a-h][1-8])$", r"\1\2", m) for m in moves]
    return " ".join(sorted(moves))


def read_fields(text, tagged):
    """The five fields from a prober's output: fathom prints them as PGN
    tags [WDL "Win"], the engine as lines "WDL Win"."""
    out = {}
    for line in text.splitlines():
        if tagged:
            m = re.match(r'\[(\w+) "(.*)"\]$', line)
        else:
            m = re.match(r"(\w+) ?(.*)$", line)
        if m and m.group(1) in FIELDS:
            out[m.group(1)] = normalise(m.group(1), m.group(2))
    return out


def probe(engine, fathom, path, fen):
    mine = subprocess.run([engine, "tbprobe", path] + fen.split(), capture_output=True, text=True)
    theirs = subprocess.run([fathom, "--path=" + path, fen], capture_output=True, text=True)
    a, b = read_fields(mine.stdout, False), read_fields(theirs.stdout, True)
    diffs = []
    for f in FIELDS:
        if a.get(f) != b.get(f):
            diffs.append("%s: engine %r, fathom %r" % (f, a.get(f), b.get(f)))
    wdl0 = re.search(r"^WDL0 (\w+)", mine.stdout, re.M)
    if fen.split()[4] == "0" and (not wdl0 or wdl0.group(1) != a.get("WDL")):
        diffs.append("WDL probe %r and root probe %r differ" % (wdl0 and wdl0.group(1), a.get("WDL")))
    return fen, diffs


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--engine", default=os.path.join(HERE, "..", "build", "release", "zorvik"))
    ap.add_argument("--path", default=os.path.join(HERE, "..", "..", "shared", "syzygy"))
    ap.add_argument("--fathom", default=shutil.which("fathom") or "/usr/games/fathom")
    ap.add_argument("--count", type=int, default=600, help="positions in all, spread over the endings")
    ap.add_argument("--ep", type=int, default=100, help="further KPvKP positions with an en-passant capture to make")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=4)
    args = ap.parse_args()
    if not os.path.exists(args.fathom):
        sys.exit("tb-vs-fathom: no fathom command (Debian: apt-get install fathom)")
    path = os.path.abspath(args.path)
    names = endings(path)
    if not names:
        sys.exit("tb-vs-fathom: no tables in %s" % path)
    rng = random.Random(args.seed)
    fens = [random_position(names[i % len(names)], rng) for i in range(args.count)]
    if "KPvKP" in names:
        fens += [random_position("KPvKP", rng, True) for _ in range(args.ep)]
    with_ep = sum(1 for f in fens if f.split()[3] != "-")
    with_clock = sum(1 for f in fens if f.split()[4] != "0")
    bad = 0
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for fen, diffs in pool.map(lambda f: probe(args.engine, args.fathom, path, f), fens):
            if diffs:
                bad += 1
                print("DIFF %s\n  %s" % (fen, "\n  ".join(diffs)))
    print("tb-vs-fathom: %d positions over %d endings (%d with en passant, %d with a 50-move clock): "
          "%d differ" % (len(fens), len(names), with_ep, with_clock, bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
