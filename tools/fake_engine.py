#!/usr/bin/env python3
"""A tiny WinBoard/UCI engine for testing the match tools.

It plays the first legal move of a shuffled list (seeded), so games are
quick and repeatable, and it can be told to show one fault:

    fake_engine.py [--uci] [--fault NAME] [--at PLY] [--seed N] [--pick sorted]
                   [--ponder first|last|illegal] [--delay SECONDS]

Faults: none, banner (prints a 'file not found' start-up line), nodone (never
sends feature done=1), die-at-start, illegal, crash, silent, slow, suffix
(sends 'move e2e4# '), refuse (answers level/ping with '#error: WORD' on
stderr), falseclaim (claims '1-0 {White mates}' instead of moving), resign,
keepforce ('new' keeps force mode), nopong (announces ping=1, never answers),
twodone (sends feature done=1 twice); with UCI pondering also nostop (never
answers 'stop' while pondering) and ponderbest (answers 'go ponder' at once).
--pick sorted plays the first move in coordinate order instead (a mate
first in either case).  --ponder (UCI) names a ponder move in each bestmove:
first is the reply a --pick sorted opponent plays, last the last reply in
coordinate order, illegal one that is no move.  'go ponder' is answered
at 'ponderhit' or 'stop'.  --delay waits that long before every move.
--at is the engine's own move number (1 = its first move) where the fault
shows; the default is 3.
"""

import argparse
import os
import random
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chessrules import Position, START_FEN  # noqa: E402


def out(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


def err(line):
    sys.stderr.write(line + "\n")
    sys.stderr.flush()


class Engine:
    def __init__(self, opts):
        self.o = opts
        self.rng = random.Random(opts.seed)
        self.pos = Position(START_FEN)
        self.force = False
        self.my_moves = 0
        self.white_engine = False

    def pick(self, pos=None, sorted_=None):
        pos = pos or self.pos
        moves = pos.legal_moves()
        if not moves:
            return None
        # prefer a mating move so that mates happen in the tests
        for m in moves:
            after = pos.make(m)
            if after.in_check() and not after.legal_moves():
                return m
        if sorted_ if sorted_ is not None else self.o.pick == "sorted":
            return min(moves, key=Position.coord)
        self.rng.shuffle(moves)
        return moves[0]

    def bestmove(self, m):
        """The bestmove line for m, with a ponder move as --ponder says."""
        if m is None:
            return "bestmove (none)"
        text = "bestmove " + Position.coord(m)
        after = self.pos.make(m)
        replies = sorted(after.legal_moves(), key=Position.coord)
        if self.o.ponder == "illegal":
            return text + " ponder a1a1"
        if self.o.ponder in ("first", "last") and replies:
            guess = self.pick(after, True) if self.o.ponder == "first" else replies[-1]
            return text + " ponder " + Position.coord(guess)
        return text

    def fault_now(self, name):
        return self.o.fault == name and self.my_moves + 1 == self.o.at

    def reply(self):
        """Think and move (CECP)."""
        if self.o.fault == "silent" and self.my_moves + 1 >= self.o.at:
            return
        if self.fault_now("crash"):
            sys.exit(3)
        if self.fault_now("slow"):
            time.sleep(self.o.slow)
        time.sleep(self.o.delay)
        if self.fault_now("resign"):
            out("resign")
            self.force = True
            return
        if self.fault_now("falseclaim"):
            out("1-0 {White mates}")
            self.force = True
            return
        m = self.pick()
        if m is None:
            return
        text = Position.coord(m)
        if self.fault_now("illegal"):
            bad = self.illegal_text()
            self.my_moves += 1
            out("move " + bad)
            return
        self.pos = self.pos.make(m)
        self.my_moves += 1
        mate = self.pos.in_check() and not self.pos.legal_moves()
        if self.o.fault == "suffix" and mate:
            out("move %s# " % text)
            out("computer mated")
            return
        out("move " + text)
        if mate:
            out("%s {%s mates}" % (("1-0", "White") if not self.pos.white else ("0-1", "Black")))

    def illegal_text(self):
        legal = {Position.coord(m) for m in self.pos.legal_moves()}
        for cand in ("e2e5", "a1a8", "h1h8", "e7e4", "a2a5", "d1d8"):
            if cand not in legal:
                return cand
        return "a1a1"

    def cecp(self):
        if self.o.fault == "die-at-start":
            sys.exit(1)
        if self.o.fault == "banner":
            out("# load learn file--> ./fake.lrn -  file not found")
        for raw in sys.stdin:
            line = raw.strip()
            if not line:
                continue
            word, _, rest = line.partition(" ")
            if word == "protover":
                if self.o.fault == "nodone":
                    out("feature myname=\"fake\"")
                    continue
                out('feature ping=1 setboard=1 usermove=1 sigint=0 sigterm=0 myname="fake %s" done=1'
                    % self.o.fault)
                if self.o.fault == "twodone":
                    out("feature done=1")
            elif word == "new":
                self.pos = Position(START_FEN)
                if self.o.fault != "keepforce":
                    self.force = False
                self.my_moves = 0
            elif word == "force":
                self.force = True
            elif word == "go":
                self.force = False
                self.reply()
            elif word == "setboard":
                self.pos = Position(rest)
            elif word == "ping":
                if self.o.fault == "refuse":
                    err("#error: ping")
                elif self.o.fault != "nopong":
                    out("pong " + rest)
            elif word == "level" and self.o.fault == "refuse":
                err("#error: level")
            elif word == "quit":
                return
            elif word == "usermove":
                m, _ = self.pos.parse_move(rest)
                if m is None:
                    out("Illegal move: " + rest)
                    continue
                self.pos = self.pos.make(m)
                if not self.force:
                    self.reply()
            elif word in ("xboard", "accepted", "rejected", "level", "st", "time", "otim", "post",
                          "nopost", "result", "random", "hard", "easy", "computer"):
                pass
            else:
                m, _ = self.pos.parse_move(word)
                if m is None:
                    out("Error (unknown command): " + word)
                    continue
                self.pos = self.pos.make(m)
                if not self.force:
                    self.reply()

    def uci(self):
        pending = None       # the move of a 'go ponder', told at ponderhit or stop
        for raw in sys.stdin:
            parts = raw.split()
            if not parts:
                continue
            if parts[0] == "uci":
                out("id name fake-uci %s" % self.o.fault)
                out("option name Ponder type check default false")
                out("uciok")
            elif parts[0] == "go" and "ponder" in parts[1:]:
                m = self.pick()
                if self.o.fault == "ponderbest":
                    out(self.bestmove(m))
                else:
                    pending = m
            elif parts[0] in ("ponderhit", "stop"):
                if pending is None or (parts[0] == "stop" and self.o.fault == "nostop"):
                    continue
                if parts[0] == "ponderhit":
                    self.my_moves += 1
                out(self.bestmove(pending))
                pending = None
            elif parts[0] == "isready":
                out("readyok")
            elif parts[0] == "position":
                fen = START_FEN
                if parts[1] == "fen":
                    i = parts.index("moves") if "moves" in parts else len(parts)
                    fen = " ".join(parts[2:i])
                self.pos = Position(fen)
                if "moves" in parts:
                    for mv in parts[parts.index("moves") + 1:]:
                        self.pos = self.pos.make(self.pos.parse_move(mv)[0])
            elif parts[0] == "go":
                if self.fault_now("crash"):
                    sys.exit(3)
                time.sleep(self.o.delay)
                m = self.pick()
                if self.fault_now("illegal"):
                    self.my_moves += 1
                    out("bestmove " + self.illegal_text())
                    continue
                self.my_moves += 1
                out(self.bestmove(m))
            elif parts[0] == "quit":
                return


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--uci", action="store_true")
    ap.add_argument("--fault", default="none")
    ap.add_argument("--at", type=int, default=3)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--slow", type=float, default=3.0, help="seconds the slow move takes")
    ap.add_argument("--pick", choices=("shuffled", "sorted"), default="shuffled")
    ap.add_argument("--ponder", choices=("none", "first", "last", "illegal"), default="none")
    ap.add_argument("--delay", type=float, default=0.0, help="seconds before every move")
    o = ap.parse_args()
    e = Engine(o)
    e.uci() if o.uci else e.cecp()


if __name__ == "__main__":
    main()
