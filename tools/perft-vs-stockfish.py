#!/usr/bin/env python3
# Side-by-side perft timing against Debian's stockfish (apt-get install
# stockfish): zorvik's whole process (and its own figure) and stockfish's
# `go perft`, timed from `go` to its total line, alternating RUNS times on
# the start position (depth 6) and the busy middlegame (depth 5).
#   tools/perft-vs-stockfish.py ZORVIK [RUNS]
import os, subprocess, sys, time, statistics, re
if len(sys.argv) < 2 or not os.path.exists("/usr/games/stockfish"):
    sys.exit("usage: tools/perft-vs-stockfish.py ZORVIK [RUNS]; needs /usr/games/stockfish (apt-get install stockfish)")
ZORVIK = sys.argv[1]; RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 7
CASES = [("startpos", None, 6), ("kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 5)]
def run_zorvik(fen, depth):
    args = [ZORVIK, "perft", str(depth)] + (fen.split()[:4] if fen else [])
    t = time.monotonic(); out = subprocess.run(args, capture_output=True, text=True); dt = time.monotonic() - t
    n = int(re.search(r"Nodes searched: (\d+)", out.stdout).group(1))
    own = float(re.search(r"Nodes/second: (\d+)", out.stderr).group(1))
    return n, n / dt, own
def run_sf(fen, depth):
    p = subprocess.Popen(["/usr/games/stockfish"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
    p.stdin.write("uci\nisready\n"); p.stdin.flush()
    for line in p.stdout:
        if line.strip() == "readyok": break
    p.stdin.write(("position startpos\n" if not fen else "position fen %s\n" % fen)); 
    t = time.monotonic(); p.stdin.write("go perft %d\n" % depth); p.stdin.flush()
    n = None
    for line in p.stdout:
        m = re.match(r"Nodes searched: (\d+)", line)
        if m: n = int(m.group(1)); dt = time.monotonic() - t; break
    p.stdin.write("quit\n"); p.stdin.flush(); p.wait()
    return n, n / dt
for name, fen, depth in CASES:
    z, zo, s = [], [], []
    for i in range(RUNS):
        n1, r, own = run_zorvik(fen, depth); z.append(r); zo.append(own)
        n2, r2 = run_sf(fen, depth); s.append(r2)
        assert n1 == n2, (n1, n2)
    print("%-9s depth %d nodes %d: zorvik %.1f M/s wall (own figure %.1f M/s), stockfish %.1f M/s, ratio %.2f  [zorvik %s] [sf %s]" % (
        name, depth, n1, statistics.median(z)/1e6, statistics.median(zo)/1e6, statistics.median(s)/1e6,
        statistics.median(z)/statistics.median(s), " ".join("%.0f" % (x/1e6) for x in z), " ".join("%.0f" % (x/1e6) for x in s)))
