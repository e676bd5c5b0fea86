#!/usr/bin/env python3
"""Wall-clock check of the engine's time control through its pipes.

Usage: tools/clock-check.py [BINARY] [--moves N] [--st SECONDS]
       (default build/release/zorvik, 40 moves per clock, st 1)

1. "st SECONDS" on six varied positions (WinBoard protocol): the time from
   writing "go" to reading the "move" line, and the largest of them.
2. UCI "go wtime W btime W" for W = 1..20 ms, N moves each, the engine
   playing both sides from the start position without its book: the moves
   whose "bestmove" came later than W ms after the "go" was written.
3. WinBoard "time T otim T" for T = 1, 2 (10 and 20 ms), N moves each, the
   engine playing both sides from a middlegame (out of its book): the moves
   later than the clock.

Each engine runs on a copy of the binary (and its book) in a scratch folder,
so no learn file, log or game record of a real installation is touched.
Not part of make test: the figures depend on the machine and its load.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

MIDDLEGAME = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ -"
POSITIONS = [
    # a quiet middlegame, an open one with pieces hanging, Kiwipete, a queen
    # race, a rook ending, and a board so full of captures that the first
    # second reaches depth 2 or 3 only (a young search, far from settled)
    MIDDLEGAME,
    "r4rk1/4Rp2/6p1/1p1p1bNp/p1qP3P/2P1Q3/P4PP1/4R1K1 b - - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
    "r5k1/7p/1Rp2rp1/2Pp4/P2Qp3/4PqP1/3R1P1P/6K1 w - - 0 38",
    "8/5pk1/6p1/R7/5P2/6PK/r7/8 w - - 0 1",
    "q2k2q1/2nqn2b/1n1P1n1b/2rnr2Q/1NQ1QN1Q/3Q3B/2RQR2B/Q2K2Q1 w - - 0 1",
]


class Engine:
    """One engine process on a copy of the binary in a scratch folder."""

    def __init__(self, binary):
        self.folder = tempfile.mkdtemp(prefix="zorvik-clock-")
        copy = os.path.join(self.folder, "zorvik")
        shutil.copy2(binary, copy)
        book = os.path.join(os.path.dirname(os.path.abspath(binary)), "zorvik.boo")
        if os.path.exists(book):
            shutil.copy2(book, self.folder)
        env = dict(os.environ, ZORVIK_INSTANCE_NAME="zorvik-clock-%d-%d" % (os.getpid(), id(self)),
                   HOME=self.folder, XDG_DATA_HOME=os.path.join(self.folder, "data"))
        self.p = subprocess.Popen([copy], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, env=env, cwd=self.folder, bufsize=0)

    def send(self, text):
        self.p.stdin.write(text.encode())
        self.p.stdin.flush()

    def until(self, prefix):
        """Lines up to the first that starts with prefix; that line last."""
        lines = []
        while True:
            line = self.p.stdout.readline()
            if not line:
                sys.exit("clock-check: the engine ended while waiting for " + prefix)
            line = line.decode().rstrip("\n")
            lines.append(line)
            if line.startswith(prefix):
                return lines

    def timed(self, text, prefix):
        """Sends text and waits for the line; (milliseconds, lines)."""
        start = time.perf_counter()
        self.send(text)
        lines = self.until(prefix)
        return 1000 * (time.perf_counter() - start), lines

    def close(self):
        try:
            self.send("quit\n")
            self.p.stdin.close()
        except BrokenPipeError:
            pass
        self.p.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def fixed_time(binary, seconds):
    e = Engine(binary)
    # the engine greets once the interface has spoken
    e.send("xboard\nprotover 2\n")
    e.until("feature done=1")
    e.send("post\n")
    worst = 0.0
    print("st %s (WinBoard), time from go to move:" % seconds)
    for n, fen in enumerate(POSITIONS):
        # st before the set-up, as interfaces send it
        e.send("new\nst %s\nforce\nsetboard %s\nping %d\n" % (seconds, fen, n))
        e.until("pong %d" % n)
        ms, lines = e.timed("go\n", "move ")
        thinking = [l for l in lines if l[:1] == " " or l[:1].isdigit()]
        own = thinking[-1].split()[2] if thinking else "-"
        print("  %8.1f ms  (last thinking line at %s hundredths)  %s" % (ms, own, fen))
        worst = max(worst, ms)
    e.close()
    print("  largest: %.1f ms" % worst)


def uci_clocks(binary, moves):
    print("UCI go wtime W btime W, %d moves each: moves later than W ms after the go" % moves)
    total_late = total = 0
    for w in range(1, 21):
        e = Engine(binary)
        e.send("uci\nsetoption name OwnBook value false\n")
        e.until("uciok")
        played, late, worst = [], 0, 0.0
        for k in range(moves):
            e.send("position startpos%s\nisready\n" % (" moves " + " ".join(played) if played else ""))
            e.until("readyok")
            ms, lines = e.timed("go wtime %d btime %d\n" % (w, w), "bestmove ")
            worst = max(worst, ms)
            if ms > w:
                late += 1
            move = lines[-1].split()[1]
            if move == "0000" or len(played) >= 200:
                played = []   # the game is over: a new one
                e.send("ucinewgame\n")
            else:
                played.append(move)
        e.close()
        print("  W=%2d ms: %3d of %d late, slowest %.2f ms" % (w, late, moves, worst))
        total_late += late
        total += moves
    print("  all: %d of %d moves late" % (total_late, total))


def winboard_clocks(binary, moves):
    print("WinBoard time T otim T, %d moves each: moves later than the clock" % moves)
    for t in (1, 2):
        e = Engine(binary)
        e.send("xboard\nprotover 2\n")
        e.until("feature done=1")
        e.send("new\nforce\nsetboard %s\n" % MIDDLEGAME)
        late, worst = 0, 0.0
        for k in range(moves):
            e.send("time %d\notim %d\nping %d\n" % (t, t, k))
            e.until("pong %d" % k)
            ms, lines = e.timed("go\n", "move ")
            worst = max(worst, ms)
            if ms > 10 * t:
                late += 1
            e.send("force\n")
        e.close()
        print("  time %d (%d ms): %3d of %d late, slowest %.2f ms" % (t, 10 * t, late, moves, worst))


def main():
    ap = argparse.ArgumentParser(description="wall-clock check of the time control")
    ap.add_argument("binary", nargs="?", default="build/release/zorvik")
    ap.add_argument("--moves", type=int, default=40)
    ap.add_argument("--st", default="1")
    ap.add_argument("--only", choices=["st", "uci", "winboard"], help="run one of the three checks")
    args = ap.parse_args()
    print("%s" % args.binary)
    if args.only in (None, "st"):
        fixed_time(args.binary, args.st)
    if args.only in (None, "uci"):
        uci_clocks(args.binary, args.moves)
    if args.only in (None, "winboard"):
        winboard_clocks(args.binary, args.moves)


if __name__ == "__main__":
    main()
