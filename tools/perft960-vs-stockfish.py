#!/usr/bin/env python3
# Fischer random perft against Debian's stockfish (apt-get install stockfish),
# UCI_Chess960 on and `go perft`, move by move: every one of the 960 start
# positions (X-FEN, read with `zorvik perft --960`), then random positions
# reached by random legal moves from random start positions (Shredder-FEN,
# rights on inner files among them, read without the flag: the file letters
# alone make them Fischer random). Prints each difference and the totals;
# exit status 1 when there is any.
#   tools/perft960-vs-stockfish.py ZORVIK [START_DEPTH] [RANDOM_COUNT] [RANDOM_DEPTH] [SEED]
import os, random, re, subprocess, sys

SF = "/usr/games/stockfish"
if len(sys.argv) < 2 or not os.path.exists(SF):
    sys.exit("usage: tools/perft960-vs-stockfish.py ZORVIK [START_DEPTH] [RANDOM_COUNT] [RANDOM_DEPTH] [SEED];"
             " needs /usr/games/stockfish (apt-get install stockfish)")
ZORVIK = sys.argv[1]
START_DEPTH = int(sys.argv[2]) if len(sys.argv) > 2 else 4
RANDOM_COUNT = int(sys.argv[3]) if len(sys.argv) > 3 else 100
RANDOM_DEPTH = int(sys.argv[4]) if len(sys.argv) > 4 else 5
SEED = int(sys.argv[5]) if len(sys.argv) > 5 else 960

KNIGHTS = ["NN---", "N-N--", "N--N-", "N---N", "-NN--", "-N-N-", "-N--N", "--NN-", "--N-N", "---NN"]

def start_row(n):
    """The back row of start position n (0..959) by the usual numbering; 518 is RNBQKBNR."""
    row = [None] * 8
    n, b = divmod(n, 4); row[2 * b + 1] = "B"
    n, b = divmod(n, 4); row[2 * b] = "B"
    n, q = divmod(n, 6)
    free = [i for i in range(8) if row[i] is None]; row[free[q]] = "Q"
    free = [i for i in range(8) if row[i] is None]
    for i, c in zip(free, KNIGHTS[n]):
        if c == "N": row[i] = "N"
    free = [i for i in range(8) if row[i] is None]
    for i, c in zip(free, "RKR"): row[i] = c
    return "".join(row)

def start_fen(n):
    r = start_row(n)
    return "%s/pppppppp/8/8/8/8/PPPPPPPP/%s w KQkq - 0 1" % (r.lower(), r)

class Stockfish:
    def __init__(self):
        self.p = subprocess.Popen([SF], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        self.send("uci"); self.wait("uciok")
        self.send("setoption name UCI_Chess960 value true"); self.send("isready"); self.wait("readyok")
    def send(self, line): self.p.stdin.write(line + "\n"); self.p.stdin.flush()
    def wait(self, word):
        lines = []
        for line in self.p.stdout:
            lines.append(line.rstrip("\n"))
            if line.startswith(word): return lines
        raise RuntimeError("stockfish ended")
    def divide(self, fen, depth):
        self.send("position fen " + fen); self.send("go perft %d" % depth)
        moves = {}
        for line in self.wait("Nodes searched"):
            m = re.match(r"^(\w{4,5}): (\d+)$", line)
            if m: moves[m.group(1)] = int(m.group(2))
        return moves
    def fen_after(self, fen, moves):
        self.send("position fen %s moves %s" % (fen, " ".join(moves))); self.send("d")
        for line in self.wait("Checkers"):
            if line.startswith("Fen: "): return line[5:]
    def quit(self): self.send("quit"); self.p.wait()

def zorvik_divide(fen, depth, flag):
    args = [ZORVIK, "perft"] + (["--960"] if flag else []) + [str(depth)] + fen.split()[:4]
    out = subprocess.run(args, capture_output=True, text=True)
    if out.returncode != 0: return None
    return {m.group(1): int(m.group(2)) for m in re.finditer(r"^(\w{4,5}): (\d+)$", out.stdout, re.M)}

def compare(sf, label, fen, depth, flag):
    a, b = zorvik_divide(fen, depth, flag), sf.divide(fen, depth)
    if a == b: return 0, sum(b.values())
    print("DIFFERENCE %s: %s depth %d" % (label, fen, depth))
    if a is None: print("  zorvik refused the position"); return 1, 0
    for m in sorted(set(a) | set(b)):
        if a.get(m) != b.get(m): print("  %s zorvik %s stockfish %s" % (m, a.get(m), b.get(m)))
    return 1, sum(b.values())

def main():
    sf = Stockfish()
    rng = random.Random(SEED)
    diffs = nodes = 0
    for n in range(960):
        d, k = compare(sf, "start position %d" % n, start_fen(n), START_DEPTH, True)
        diffs += d; nodes += k
    print("start positions: 960 at depth %d, %d nodes, %d differences" % (START_DEPTH, nodes, diffs))
    done = inner = 0; rnodes = rdiffs = 0
    while done < RANDOM_COUNT:
        fen = start_fen(rng.randrange(960)); line = []
        for _ in range(rng.randrange(4, 40)):
            legal = list(sf.divide(sf.fen_after(fen, line), 1))
            if not legal: break
            line.append(rng.choice(legal))
        here = sf.fen_after(fen, line)
        if not sf.divide(here, 1): continue
        rights = here.split()[2]
        # the inner rooks' rights are the file letters that are not a or h
        inner += any(c not in "AHah-" for c in rights)
        d, k = compare(sf, "random position %d" % done, here, RANDOM_DEPTH, False)
        rdiffs += d; rnodes += k; done += 1
    print("random positions: %d at depth %d (%d with inner-file rights), %d nodes, %d differences"
          % (done, RANDOM_DEPTH, inner, rnodes, rdiffs))
    sf.quit()
    return 1 if diffs + rdiffs else 0

sys.exit(main())
