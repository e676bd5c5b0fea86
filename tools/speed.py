#!/usr/bin/env python3
"""Speed figures of one build: bench nodes/s, perft nodes/s, evaluations/s
and the start-up time to `feature done=1`.

Usage: tools/speed.py [BINARY]   (default build/release/zorvik; `make speed`)

Every figure is the median of RUNS runs (environment variable, default 3).
The start-up is timed on a copy of the binary and its book in a scratch
folder, so no learn file or log of a real installation is touched.
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

KIWIPETE = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -"


def figure(cmd, pattern):
    """Runs cmd and reads one number from its two output streams."""
    out = subprocess.run(cmd, capture_output=True, text=True, check=True)
    m = re.search(pattern, out.stdout + out.stderr)
    if not m:
        sys.exit("speed: no figure in the output of " + " ".join(cmd))
    return float(m.group(1))


def startup_seconds(binary):
    """Time from the start of the process to its `feature done=1` line, the
    interface's first lines sent at once."""
    with tempfile.TemporaryDirectory(prefix="zorvik-speed-") as folder:
        copy = os.path.join(folder, "zorvik")
        shutil.copy2(binary, copy)
        book = os.path.join(os.path.dirname(binary), "zorvik.boo")
        if os.path.exists(book):
            shutil.copy2(book, folder)
        env = dict(os.environ, ZORVIK_INSTANCE_NAME="zorvik-speed-%d" % os.getpid())
        start = time.monotonic()
        p = subprocess.Popen([copy], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True, env=env, cwd=folder)
        # the engine greets once the interface has spoken, as xboard does at once
        p.stdin.write("xboard\nprotover 2\n")
        p.stdin.flush()
        seconds = None
        for line in p.stdout:
            if line.strip() == "feature done=1":
                seconds = time.monotonic() - start
                break
        p.stdin.write("quit\n")
        p.stdin.close()
        p.wait()
        if seconds is None:
            sys.exit("speed: no 'feature done=1' from " + binary)
        return seconds


def median(runs, f):
    return statistics.median(f() for _ in range(runs))


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "build/release/zorvik"
    runs = int(os.environ.get("RUNS", "3"))
    rows = [
        ("bench nodes/s", lambda: figure([binary, "bench"], r"Nodes/second: (\d+)"), "%.0f"),
        ("perft 6 start nodes/s", lambda: figure([binary, "perft", "6"], r"Nodes/second: (\d+)"), "%.0f"),
        ("perft 5 kiwipete nodes/s",
         lambda: figure([binary, "perft", "5"] + KIWIPETE.split(), r"Nodes/second: (\d+)"), "%.0f"),
        ("evaluations/s", lambda: figure([binary, "evalbench"], r"evaluations per second (\d+)"), "%.0f"),
        ("start-up to feature done=1 (ms)", lambda: 1000 * startup_seconds(binary), "%.1f"),
    ]
    print("%s, median of %d runs" % (binary, runs))
    for name, f, form in rows:
        print(("%-34s " + form) % (name, median(runs, f)))


if __name__ == "__main__":
    main()
