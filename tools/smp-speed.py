#!/usr/bin/env python3
"""Thread scaling of one build: nodes per second of fixed-time searches of
the bench's opening and middlegame positions (20 of them) at several
Threads settings, and the time to reach a depth.

Usage: tools/smp-speed.py [--engine BIN] [--threads 1,2,4,8] [--movetime MS]
                          [--depth D] [--fens FILE] [--jobs N] [--each]
With --depth the searches run to that depth instead, and the time each took
is reported (the median ratio of 1 thread to each other count). --fens
searches the positions of FILE instead (one FEN a line, # comments), e.g.
tools/middlegames.fen. --jobs N searches N positions at once, each in an
engine of its own (keep N x threads within the machine's cores): a deep
--depth pass over 20 positions can take hours one after another. --each
also prints every position's nodes and milliseconds.
Runs the engine over UCI in a scratch folder (no learn file is touched).
"""
import argparse
import concurrent.futures
import os
import re
import statistics
import subprocess
import tempfile

POSITIONS = [
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
    "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq -",
    "rnbqkb1r/pp2pppp/3p1n2/8/3NP3/2N5/PPP2PPP/R1BQKB1R b KQkq -",
    "rnbqkb1r/ppp2ppp/4pn2/3p2B1/2PP4/2N5/PP2PPPP/R2QKBNR b KQkq -",
    "rnbqk2r/ppp1ppbp/3p1np1/8/2PPP3/2N5/PP3PPP/R1BQKBNR w KQkq -",
    "r1bqk1nr/pppp1ppp/2n5/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - -",
    "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ -",
    "2rq1rk1/pp1bppbp/3p1np1/4n3/3NP2P/1BN1BP2/PPPQ2P1/2KR3R b - -",
    "r1b2rk1/2q1bppp/p2p1n2/np2p3/3PP3/2P2N1P/PPBN1PP1/R1BQR1K1 w - -",
    "3r1rk1/ppq2ppp/2p1bn2/4p3/2P1P3/2N1BQ1P/PP3PP1/3R1RK1 w - -",
    "r2q1rk1/ppp2ppp/2n1bn2/2bpp3/4P3/2PP1N2/PPBN1PPP/R1BQ1RK1 w - -",
    "4rrk1/pp1n3p/3q2pQ/2p1pb2/2PP4/2P3N1/P2B2PP/4RRK1 b - -",
    "2r3k1/1q1nbppp/r3p3/3pP3/pPpP4/P1Q2N2/2RN1PPP/2R3K1 b - -",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -",
    "r4rk1/1b3ppp/pq2p3/1p1nP3/3N4/1B1Q4/PP3PPP/R4RK1 w - -",
    "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -",
    "2r2b1r/p1qk1ppp/2p1pn2/1B6/Pp6/4PP2/1PQB1P1P/2R2RK1 w - -",
    "r5k1/7p/1Rp2rp1/2Pp4/P2Qp3/4PqP1/3R1P1P/6K1 w - -",
]


def read_fens(path):
    with open(path) as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def search(engine, threads, go, positions, done=None):
    """(nodes, ms) of the last info line of each position's search; done(i, r)
    is called as the i-th one ends."""
    with tempfile.TemporaryDirectory() as folder:
        proc = subprocess.Popen([os.path.abspath(engine)], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                text=True, cwd=folder, bufsize=1)

        def send(line):
            proc.stdin.write(line + "\n")
            proc.stdin.flush()

        def wait_for(prefix):
            last = None
            for line in proc.stdout:
                m = re.match(r"info depth \d+ .*time (\d+) nodes (\d+)", line)
                if m:
                    last = (int(m.group(2)), int(m.group(1)))
                if line.startswith(prefix):
                    return last
            raise SystemExit("smp-speed: the engine ended")

        for line in ["uci", "setoption name OwnBook value false", "setoption name Learning value false",
                     f"setoption name Threads value {threads}", "isready"]:
            send(line)
        wait_for("readyok")
        results = []
        for fen in positions:
            send("ucinewgame")
            send(f"position fen {fen}")
            send(go)
            results.append(wait_for("bestmove"))
            if done:
                done(len(results) - 1, results[-1])
        send("quit")
        proc.wait()
    return results


def search_all(engine, threads, go, positions, jobs, done=None):
    """search() over positions, in one engine or in `jobs` engines at once;
    done(i, r) as each position ends, in the order they end."""
    if jobs <= 1:
        return search(engine, threads, go, positions, done)
    def one(i):
        return search(engine, threads, go, [positions[i]], done and (lambda _, r: done(i, r)))[0]
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        return list(pool.map(one, range(len(positions))))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--engine", default="build/release/zorvik")
    ap.add_argument("--threads", default="1,2,4,8")
    ap.add_argument("--movetime", type=int, default=2000)
    ap.add_argument("--depth", type=int, default=0)
    ap.add_argument("--fens", help="a file of positions to search instead of the built-in 20")
    ap.add_argument("--jobs", type=int, default=1, help="positions searched at once, each in its own engine")
    ap.add_argument("--each", action="store_true", help="print every position's nodes and time")
    a = ap.parse_args()
    positions = read_fens(a.fens) if a.fens else POSITIONS
    counts = [int(t) for t in a.threads.split(",")]
    go = f"go depth {a.depth}" if a.depth else f"go movetime {a.movetime}"
    base = None
    for t in counts:
        each = None
        if a.each:
            # printed as each search ends: a deep pass can run for hours
            each = lambda i, x, t=t: print(f"  threads {t} position {i + 1}: {x[0]} nodes {x[1]} ms", flush=True)
        r = search_all(a.engine, t, go, positions, a.jobs, each)
        nodes = sum(n for n, _ in r)
        ms = sum(m for _, m in r)
        nps = nodes * 1000 // max(ms, 1)
        if base is None:
            base = r
        if a.depth:
            ratios = [b[1] / max(x[1], 1) for b, x in zip(base, r)]
            print(f"threads {t}: total {ms} ms to depth {a.depth}, median speed-up over 1 thread "
                  f"{statistics.median(ratios):.2f}")
        else:
            base_nps = sum(n for n, _ in base) * 1000 // max(sum(m for _, m in base), 1)
            print(f"threads {t}: {nps} nodes/s, {nps / base_nps:.2f}x")


main()
