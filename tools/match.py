#!/usr/bin/env python3
"""Pipe match runner for WinBoard-protocol (and UCI) chess engines.

Plays N games between two engine commands, alternating colours, with real
clocks, and counts per engine the faults an interface would punish:
failed start, illegal move, loss on time, crash, no reply, refused
command, false result claim and protocol slips.  Standard library only:
the legal moves come from tools/chessrules.py.

    tools/match.py --engine build/release/zorvik files=build/release/zorvik.boo \\
                   --engine fairymax --games 2 --tc 0/30+0

Each --engine takes a command followed by optional key=value words:
    name=NAME   name in the table and PGN (default: feature myname / id name,
                else the program's file name)
    proto=xboard|uci    protocol (default xboard); `--uci N` says the same
    dir=DIR     run in DIR as it is (default: a fresh temporary folder)
    files=A,B   files copied into the fresh folder
    copy=0|1    copy a program given with a path into the fresh folder and
                run the copy (default 1), so that an engine that keeps its
                files next to its executable finds and writes them there
    args='...'  extra arguments (or put them in the quoted command)
    env=NAME=VALUE  an environment variable for this engine (may repeat)
    init='A;B'  protocol lines sent once after the start-up handshake, e.g.
                init='cores 4' (xboard) or init='setoption name Threads value 4'
    ponder=1    let the engine think on the opponent's time.  A WinBoard
                engine gets 'hard' at each new game and ponders by itself.
                A UCI engine gets 'setoption name Ponder value true' (before
                the init lines) and the GUI's cycle: after 'bestmove X
                ponder Y' it is set on 'go ponder' in the position after Y;
                when the opponent plays Y it gets 'ponderhit', else 'stop'
                (its answer is dropped; none within --grace seconds is a
                'no reply') and the usual 'position' and 'go'.  Either way
                its clock runs from the opponent's move on.

--chess960 plays Fischer random chess: each pair of games (colours swapped)
starts from one of the 960 start positions, taken in turn from --positions
(numbers and ranges, e.g. 0-959 or 12,518,700-709; default: all, shuffled
by --seed).  WinBoard engines get 'variant fischerandom' (they must list
fischerandom in feature variants) and the position by setboard, castling
as O-O / O-O-O; UCI engines get UCI_Chess960 (they must offer it) and
castling as the king taking its rook.

--openings FILE takes the start positions from an EPD or FEN file, each
played by a pair of games with colours swapped, in file order or shuffled
by --seed.  --concurrency N plays N games at once, each with engine
processes of its own.

--sprt ELO0 ELO1 runs a sequential test of engine 1 against engine 2: the
generalized SPRT (its normal approximation) on the pentanomial counts of
game pairs (LL, LD, DD or WL, WD, WW), with the bounds in logistic Elo
(default) or normalized Elo (--sprt-model normalized), alpha and beta 0.05
(LLR bounds -2.94, 2.94).  After every pair it prints games, W-D-L, the
pair counts, Elo +- (95 %), normalized Elo and the LLR, and it stops when
H0 or H1 is accepted, or after --games (default 20000).  Ctrl-C prints the
summary of the games so far.

    tools/match.py --engine new/zorvik name=new --engine old/zorvik name=old \\
        --openings /work/shared/openings/2moves_v1.epd --seed 1 \\
        --tc 0/8+0.08 --concurrency 8 --sprt 0 10
Exit status: 0 no fault, 1 some fault was seen, 2 usage or setup error.
"""

import argparse
import math
import os
import queue
import random
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chessrules import Game, Position, START_FEN, chess960_fen  # noqa: E402

FAULTS = ["failed_start", "illegal_move", "time_loss", "crash", "no_reply",
          "refused", "bad_claim", "protocol"]
FAULT_TITLES = {
    "failed_start": "failed start", "illegal_move": "illegal move",
    "time_loss": "time loss", "crash": "crash/exit", "no_reply": "no reply",
    "refused": "refused cmd", "bad_claim": "false claim", "protocol": "protocol",
}
# Texts on an engine's output that make xboard abandon the engine as a
# failed start ("Failed to start ... chess program").
XBOARD_FATAL = ["unknown host", "No remote directory", "not found",
                "No such file", "can't alloc", "Permission denied"]
RESIGN_RE = re.compile(r"^(resign|tellics\s+resign|computer\s+resigns)\b", re.I)
CLAIM_RE = re.compile(r"^(1-0|0-1|1/2-1/2)\s*(\{(.*?)\}?)?\s*$")
ERROR_RE = re.compile(r"^\s*#?\s*(?:(error)\b[^:]*:?\s*(\S*)|(illegal move)\b\W*(?:\(.*?\))?\W*(\S*))", re.I)
# Commands whose refusal breaks play or the clocks: an error answer to one
# of these is a "refused" fault.  Error answers to other words (xboard,
# post, result, accepted ...) are allowed by the protocol and only noted.
ESSENTIAL = {"protover", "new", "force", "go", "level", "st", "sd", "time", "otim",
             "ping", "setboard", "usermove", "undo", "remove", "?", "quit",
             "ucinewgame", "isready", "position", "uci"}
COORD_RE = re.compile(r"^[a-h][1-8][a-h][1-8][qrbnQRBN]?$")
THINK_RE = re.compile(r"^\s*\d+[.&]?\s+[-+]?\d+\s+\d+\s+\d+")
KNOWN_PREFIX = ("#", "feature", "pong", "move", "tellics", "telluser", "tellusererror",
                "tellall", "tellothers", "tellopponent", "askuser", "offer draw",
                "hint", "info", "id ", "uciok", "readyok", "bestmove", "option",
                "copyprotection", "registration")


def now():
    return time.monotonic()


# ---------------------------------------------------------------------------
# Time control

class TimeControl:
    """Either moves/seconds+increment (mps 0: whole game) or a fixed time
    per move (st)."""

    def __init__(self, mps=0, base=0.0, inc=0.0, st=None):
        self.mps, self.base, self.inc, self.st = mps, base, inc, st

    @classmethod
    def parse(cls, text):
        m = re.fullmatch(r"(?:(\d+)/)?(\d+(?:\.\d+)?|\d+:\d\d)(?:\+(\d+(?:\.\d+)?))?", text.strip())
        if not m:
            raise ValueError("time control %r: use MOVES/SECONDS+INC, e.g. 0/30+0 or 40/60" % text)
        base = m.group(2)
        if ":" in base:
            mi, se = base.split(":")
            seconds = int(mi) * 60 + int(se)
        else:
            seconds = float(base)
        return cls(int(m.group(1) or 0), seconds, float(m.group(3) or 0))

    def level_command(self):
        base = int(round(self.base))
        if base % 60 == 0:
            btext = str(base // 60)
        else:
            btext = "%d:%02d" % (base // 60, base % 60)
        return "level %d %s %s" % (self.mps, btext, "%g" % self.inc)

    def start_ms(self):
        return self.st * 1000.0 if self.st else self.base * 1000.0

    def describe(self):
        if self.st:
            return "st %g" % self.st
        return "%d/%g+%g" % (self.mps, self.base, self.inc)

    def pgn_tag(self):
        if self.st:
            return "%g/move" % self.st
        tag = "%g" % self.base
        if self.inc:
            tag += "+%g" % self.inc
        return ("%d/" % self.mps + tag) if self.mps else tag


# ---------------------------------------------------------------------------
# Child process with line queue and traffic log

class Child:
    def __init__(self, argv, cwd, log, env=None):
        self.log = log
        self.q = queue.Queue()
        self.proc = subprocess.Popen(argv, cwd=cwd, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     env=env, bufsize=0, start_new_session=True)
        self.eof = False
        self.last_err = ""
        for stream, tag in ((self.proc.stdout, "out"), (self.proc.stderr, "err")):
            threading.Thread(target=self._reader, args=(stream, tag), daemon=True).start()

    def _reader(self, stream, tag):
        buf = b""
        while True:
            try:
                chunk = stream.read1(65536) if hasattr(stream, "read1") else os.read(stream.fileno(), 65536)
            except (OSError, ValueError):
                chunk = b""
            if not chunk:
                break
            buf += chunk
            while b"\n" in buf:
                line, buf = buf.split(b"\n", 1)
                self.q.put((now(), tag, line.decode("utf-8", "replace").rstrip("\r")))
        if buf:
            self.q.put((now(), tag, buf.decode("utf-8", "replace").rstrip("\r")))
        self.q.put((now(), tag, None))

    def send(self, line):
        self.log.write(">", line)
        try:
            self.proc.stdin.write((line + "\n").encode())
            self.proc.stdin.flush()
            return True
        except (BrokenPipeError, OSError, ValueError):
            self.log.write("!", "write failed: engine input closed")
            return False

    def get(self, deadline):
        """Next (time, tag, line) from stdout/stderr, or None at the deadline.
        line None means that stream ended."""
        while True:
            left = deadline - now()
            try:
                item = self.q.get(timeout=max(0.0, left)) if left > 0 else self.q.get_nowait()
            except queue.Empty:
                return None
            t, tag, line = item
            if line is None:
                if tag == "out":
                    self.eof = True
                    self.log.write("!", "end of output (exit status %s)" % self.proc.poll())
                    return item
                continue
            self.log.write("<" if tag == "out" else "2", line)
            if tag == "err":
                self.last_err = line
            return item

    def alive(self):
        return self.proc.poll() is None and not self.eof

    def stop(self, wait=5.0):
        try:
            self.proc.wait(timeout=wait)
        except subprocess.TimeoutExpired:
            self.log.write("!", "did not exit within %gs: killed" % wait)
            self.proc.kill()
            self.proc.wait()
        for s in (self.proc.stdin, self.proc.stdout, self.proc.stderr):
            try:
                s.close()
            except OSError:
                pass


class TrafficLog:
    def __init__(self, path, t0):
        self.t0 = t0
        self.lines = []          # kept in memory for fault reports
        self.fh = open(path, "a") if path else None

    def write(self, tag, text):
        line = "%9.3f %s %s" % (now() - self.t0, tag, text)
        self.lines.append(line)
        if len(self.lines) > 4000:
            del self.lines[:1000]
        if self.fh:
            self.fh.write(line + "\n")
            self.fh.flush()

    def close(self):
        if self.fh:
            self.fh.close()


# ---------------------------------------------------------------------------
# Engine drivers.  A driver owns one engine process and turns protocol
# traffic into events for the game loop:
#   ("move", text, t) ("resign", line, t) ("claim", (result, comment, line), t)
#   ("eof", None, t) ("timeout", None, t)
# Faults that do not end the game (refusals, slips) go to self.fault().

class Driver:
    proto = "?"

    def __init__(self, spec, stats, log, t0, opts):
        self.spec, self.stats, self.log, self.opts, self.t0 = spec, stats, log, opts, t0
        self.child = None
        self.name = spec.get("name") or spec["label"]
        self.fatal_seen = False

    # -- shared helpers --
    def fault(self, kind, text):
        self.stats.fault(kind, text)
        self.log.write("!", "FAULT %s: %s" % (kind, text))

    def note(self, text):
        self.stats.note(text)
        self.log.write("!", "note: %s" % text)

    def spawn(self):
        self.log.write("!", "start: %s (in %s)" % (" ".join(self.spec["argv"]), self.spec["cwd"]))
        try:
            env = dict(os.environ, **self.spec["env"]) if self.spec.get("env") else None
            self.child = Child(self.spec["argv"], self.spec["cwd"], self.log, env=env)
        except OSError as e:
            self.child = None
            self.fault("failed_start", "cannot run %s: %s" % (self.spec["argv"][0], e))
            return False
        return True

    def alive(self):
        return self.child is not None and self.child.alive()

    def start_ponder(self, game, my_ms, opp_ms, tc):
        """After the engine's move: set it thinking on the opponent's
        time, where the protocol leaves that to the runner."""

    def end_ponder(self, last_move):
        """The opponent has moved: None when the engine was not
        pondering, else "hit" (it goes on thinking), "miss" (it is idle,
        ready for 'position'), "timeout" or "eof"."""
        return None

    def next_output(self, deadline):
        """The next standard-output line the common checks leave, as
        (time, line, None); or (time, None, ("timeout"|"eof", None, time))."""
        while True:
            item = self.child.get(deadline)
            if item is None:
                t = now()
                return t, None, ("timeout", None, t)
            t, tag, line = item
            if line is None:
                return t, None, ("eof", None, t)
            if self.check_common(tag, line) or tag != "out":
                continue
            return t, line, None

    def check_common(self, tag, line):
        """Checks that apply to every line.  Returns True when the line was
        an error answer (already counted)."""
        if not self.fatal_seen and tag == "out":
            for word in XBOARD_FATAL:
                if word in line:
                    self.fatal_seen = True
                    self.fault("failed_start", "xboard would abort the start on this line "
                               "(contains %r): %s" % (word, line))
                    break
        m = ERROR_RE.match(line)
        if m:
            where = "stdout" if tag == "out" else "stderr"
            word = (m.group(2) or m.group(4) or "").strip()
            if m.group(3) or word.lower() in ESSENTIAL or COORD_RE.match(word):
                self.fault("refused", "%s: %s" % (where, line.strip()))
            else:
                self.note("%s: error answer to a minor word: %s" % (where, line.strip()))
            return True
        return False

    def drain(self, seconds):
        """Read what the engine says for a short while (after a game end)."""
        out = []
        if not self.child:
            return out
        end = now() + seconds
        while True:
            item = self.child.get(end)
            if item is None or item[2] is None:
                return out
            out.append(item)

    def quit(self):
        if not self.child:
            return
        if self.child.alive():
            self.send_quit()
        self.child.stop(self.opts.quit_wait)
        self.child = None


def _init_lines(spec):
    return [l.strip() for l in spec.get("init", "").split(";") if l.strip()]


class CecpDriver(Driver):
    def send_init(self):
        for line in _init_lines(self.spec):
            self.child.send(line)

    proto = "xboard"

    def start(self):
        self.features = {}
        self.done_count = 0
        self.pingseq = 0
        if not self.spawn():
            return False
        self.child.send("xboard")
        self.child.send("protover 2")
        deadline = now() + self.opts.start_timeout
        done = False
        while True:
            item = self.child.get(deadline)
            if item is None:
                break
            t, tag, line = item
            if line is None:
                self.child.proc.wait()
                self.fault("failed_start", "exited during start-up (status %s)%s" % (
                    self.child.proc.poll(), "; stderr: " + self.child.last_err if self.child.last_err else ""))
                return False
            self.check_common(tag, line)
            if tag == "out" and line.startswith("feature"):
                if self.handle_feature(line):
                    done = True
                    break
                if self.features.get("done") == "0":
                    deadline = now() + max(self.opts.start_timeout, 60)
        if not done:
            self.fault("failed_start", "no 'feature done=1' within %gs" % self.opts.start_timeout)
        if "myname" in self.features and not self.spec.get("name"):
            self.name = self.features["myname"]
        if self.features.get("ping") != "1":
            self.note("%s: no 'feature ping=1'" % self.spec["label"])
        self.send_init()
        return self.alive()

    def handle_feature(self, line):
        """Answer a feature line; True when it held done=1."""
        done = False
        for key, val in re.findall(r'(\w+)=("[^"]*"|\S+)', line[len("feature"):]):
            val = val.strip('"')
            self.features[key] = val
            if key == "done":
                done = val == "1"
                if done:
                    self.done_count = getattr(self, "done_count", 0) + 1
                    if self.done_count == 2:
                        self.fault("protocol", "'feature done=1' sent more than once (pychess "
                                   "answers each with 'new', undoing a setboard): %s" % line)
                continue
            ok = key in ("ping", "setboard", "playother", "san", "usermove", "time", "draw",
                         "sigint", "sigterm", "reuse", "analyze", "myname", "variants",
                         "colors", "ics", "name", "pause", "nps", "debug", "memory",
                         "smp", "egt", "option", "exclude", "setscore", "highlight")
            self.child.send("%s %s" % ("accepted" if ok else "rejected", key))
        return done

    def new_game(self, tc, white, fen, chess960=False):
        c = self.child
        self.moved_yet = False
        self.from_fen = fen != START_FEN or chess960
        c.send("new")
        if chess960:
            if "fischerandom" not in self.features.get("variants", "").split(","):
                self.fault("protocol", "a Chess960 game, but fischerandom is not in 'feature variants'")
            c.send("variant fischerandom")
        if self.from_fen:
            c.send("force")
            if self.features.get("setboard") == "1":
                c.send("setboard " + fen)
            else:
                self.fault("protocol", "game from a FEN but no 'feature setboard=1'")
        c.send("st %g" % tc.st if tc.st else tc.level_command())
        if self.spec.get("ponder") == "1":
            c.send("hard")
        c.send("post")
        self.ping()

    def ping(self):
        """Sends ping N.  With ping=1 waits for pong N (a missing pong is a
        protocol fault); without it the ping is only a probe whose answer
        (or refusal) is read later."""
        self.pingseq += 1
        n = self.pingseq
        self.child.send("ping %d" % n)
        if self.features.get("ping") != "1":
            return
        deadline = now() + self.opts.ping_timeout
        while True:
            item = self.child.get(deadline)
            if item is None:
                self.fault("protocol", "no 'pong %d' within %gs after 'ping %d'"
                           % (n, self.opts.ping_timeout, n))
                return
            t, tag, line = item
            if line is None:
                return
            self.check_common(tag, line)
            if tag == "out":
                if line.strip() == "pong %d" % n:
                    return
                if line.startswith("feature"):
                    self.handle_feature(line)

    def think(self, game, my_ms, opp_ms, tc, last_move):
        """Tells the clocks and then the opponent's move, or 'go' for the
        first move; returns the time at which the engine was set thinking.
        After 'new' an engine plays Black, so from the start position White
        gets 'go' and Black just the move; from a FEN both sides are in
        force mode and get the move (if any) and 'go'."""
        c = self.child
        c.send("time %d" % max(0, int(my_ms / 10)))
        c.send("otim %d" % max(0, int(opp_ms / 10)))
        if last_move is not None:
            if game.chess960 and game.castlings[-1]:
                # WinBoard writes a Chess960 castling as O-O / O-O-O
                last_move = game.sans[-1].rstrip("+#")
            c.send(("usermove " + last_move) if self.features.get("usermove") == "1" else last_move)
        if last_move is None or (self.from_fen and not self.moved_yet):
            c.send("go")
        self.moved_yet = True
        return now()

    def wait_move(self, deadline):
        while True:
            t, line, ended = self.next_output(deadline)
            if ended:
                return ended
            s = line.strip()
            if s.startswith("move "):
                return ("move", line.split("move", 1)[1].lstrip(), t)
            if RESIGN_RE.match(s):
                return ("resign", s, t)
            m = CLAIM_RE.match(s)
            if m:
                return ("claim", (m.group(1), m.group(3) or "", s), t)
            if s.startswith("feature"):
                self.handle_feature(s)
            elif s.startswith("offer draw"):
                self.note("%s offered a draw (declined)" % self.name)
            elif s and not s.startswith(KNOWN_PREFIX) and not THINK_RE.match(s):
                self.note("%s: unrecognised line %r" % (self.spec["label"], s))

    def game_over(self, result, reason):
        if self.alive():
            self.child.send("result %s {%s}" % (result, reason))
            self.child.send("force")

    def send_quit(self):
        self.child.send("quit")


class UciDriver(Driver):
    proto = "uci"

    def send_init(self):
        for line in _init_lines(self.spec):
            self.child.send(line)

    def start(self):
        self.guess = None         # the ponder move of the last bestmove
        self.pondering = None     # the move 'go ponder' was sent for
        if not self.spawn():
            return False
        self.options = set()
        self.child.send("uci")
        if not self.wait_for("uciok", self.opts.start_timeout, "failed_start"):
            return False
        if self.opts.chess960:
            if "UCI_Chess960" not in self.options:
                self.fault("protocol", "a Chess960 game, but no 'option name UCI_Chess960'")
            self.child.send("setoption name UCI_Chess960 value true")
        if self.ponders():
            if "Ponder" not in self.options:
                self.note("%s: no 'option name Ponder'; pondering all the same" % self.spec["label"])
            self.child.send("setoption name Ponder value true")
        self.send_init()
        self.child.send("isready")
        return self.wait_for("readyok", self.opts.start_timeout, "failed_start")

    def ponders(self):
        return self.spec.get("ponder") == "1"

    def wait_for(self, word, seconds, kind):
        deadline = now() + seconds
        while True:
            item = self.child.get(deadline)
            if item is None:
                self.fault(kind, "no '%s' within %gs" % (word, seconds))
                return False
            t, tag, line = item
            if line is None:
                self.fault(kind, "exited while waiting for '%s'" % word)
                return False
            self.check_common(tag, line)
            if tag == "out":
                if line.startswith("id name ") and not self.spec.get("name"):
                    self.name = line[8:].strip()
                m = re.match(r"option name (.*?) type ", line)
                if m:
                    self.options.add(m.group(1))
                if line.strip() == word:
                    return True

    def new_game(self, tc, white, fen, chess960=False):
        self.guess = self.pondering = None
        self.child.send("ucinewgame")
        self.child.send("isready")
        self.wait_for("readyok", self.opts.ping_timeout, "protocol")

    @staticmethod
    def position_command(game, extra=()):
        pos = "startpos" if game.start_fen == START_FEN and not game.chess960 else "fen " + game.start_fen
        moves = list(game.moves) + list(extra)
        return "position %s%s" % (pos, (" moves " + " ".join(moves)) if moves else "")

    @staticmethod
    def go_command(tc, white, my_ms, opp_ms, plies, ponder=False):
        """'go' for the side to move (white or not) after plies half-moves."""
        head = "go ponder" if ponder else "go"
        if tc.st:
            return "%s movetime %d" % (head, int(tc.st * 1000))
        wt, bt = (my_ms, opp_ms) if white else (opp_ms, my_ms)
        cmd = "%s wtime %d btime %d" % (head, max(1, wt), max(1, bt))
        if tc.inc:
            cmd += " winc %d binc %d" % (tc.inc * 1000, tc.inc * 1000)
        if tc.mps:
            done = plies // 2
            cmd += " movestogo %d" % (tc.mps - done % tc.mps)
        return cmd

    def think(self, game, my_ms, opp_ms, tc, last_move):
        c = self.child
        c.send(self.position_command(game))
        c.send(self.go_command(tc, game.pos.white, my_ms, opp_ms, len(game.moves)))
        return now()

    def wait_move(self, deadline):
        while True:
            t, line, ended = self.next_output(deadline)
            if ended:
                return ended
            parts = line.split()
            if parts and parts[0] == "bestmove":
                self.guess = parts[3] if len(parts) > 3 and parts[2] == "ponder" else None
                return ("move", parts[1] if len(parts) > 1 else "", t)

    def start_ponder(self, game, my_ms, opp_ms, tc):
        """my_ms is the engine's clock after its move (increment added),
        opp_ms the opponent's as it stands: what the engine would be told
        if the opponent answered at once."""
        guess, self.guess = self.guess, None
        if not self.ponders() or guess is None:
            return
        move, slip = game.pos.parse_move(guess)
        if move is None or slip or not COORD_RE.match(guess):
            self.note("%s: ponder move %r is no legal move after %s"
                      % (self.spec["label"], guess, game.moves[-1]))
            return
        self.pondering = Position.coord(move)
        self.child.send(self.position_command(game, [self.pondering]))
        self.child.send(self.go_command(tc, not game.pos.white, my_ms, opp_ms,
                                        len(game.moves) + 1, ponder=True))

    def end_ponder(self, last_move):
        guess, self.pondering = self.pondering, None
        if guess is None:
            return None
        if not self.idle_after_early_bestmove():
            if self.child.eof:
                return "eof"
            if last_move == guess:
                self.child.send("ponderhit")
                return "hit"
            kind = self.stop_search()
            if kind != "move":
                return kind
        return "miss"

    def idle_after_early_bestmove(self):
        """Reads what came while pondering, without waiting.  A bestmove
        there came before 'ponderhit' or 'stop', which the protocol
        forbids: the engine is idle then, and its move is dropped."""
        kind, data, t = self.wait_move(now())
        if kind != "move":
            return False
        self.guess = None
        self.fault("protocol", "'bestmove %s' while pondering, before 'ponderhit' or 'stop'" % data)
        return True

    def stop_search(self):
        """Sends 'stop' and drops the bestmove that answers it; returns
        "move", "timeout" or "eof"."""
        self.child.send("stop")
        kind, data, t = self.wait_move(now() + self.opts.grace)
        self.guess = None
        if kind == "move":
            self.log.write("!", "answer to 'stop' dropped: bestmove %s" % data)
        return kind

    def game_over(self, result, reason):
        # an engine still pondering must be idle before the next game or quit
        guess, self.pondering = self.pondering, None
        if guess is None or self.idle_after_early_bestmove():
            return
        kind = "eof" if self.child.eof else self.stop_search()
        if kind == "timeout":
            self.fault("no_reply", "%s gave no bestmove within %gs of 'stop' (pondering when the game ended)"
                       % (self.name, self.opts.grace))
        elif kind == "eof":
            self.fault("crash", "%s exited while pondering, when the game had ended" % self.name)

    def send_quit(self):
        if self.pondering is not None:
            self.child.send("stop")
        self.child.send("quit")


# ---------------------------------------------------------------------------
# Bookkeeping

class Stats:
    """One engine's counts over all games; the games running at once
    share it, hence the lock."""

    def __init__(self, label):
        self.label = label
        self.lock = threading.Lock()
        self.games = self.wins = self.draws = self.losses = 0
        self.counts = {k: 0 for k in FAULTS}
        self.details = {k: [] for k in FAULTS}
        self.notes = {}

    def fault(self, kind, text):
        with self.lock:
            self.counts[kind] += 1
            self.details[kind].append(text)

    def note(self, text):
        with self.lock:
            self.notes[text] = self.notes.get(text, 0) + 1

    def score(self, points):
        """Counts a finished game: points 1, 0.5 or 0 for this engine, None
        for a game without a result."""
        with self.lock:
            self.games += 1
            if points == 1:
                self.wins += 1
            elif points == 0:
                self.losses += 1
            elif points == 0.5:
                self.draws += 1


class EngineSlot:
    """An engine of the match: spec, driver, stats, restarts."""

    def __init__(self, spec, opts, t0, logdir, index, stats=None, lane=0):
        self.spec = spec
        self.index = index       # 0 for the first --engine, 1 for the second
        self.stats = stats or Stats(spec["label"])
        logname = "%s.log" % spec["label"] if lane == 0 else "%s.%d.log" % (spec["label"], lane + 1)
        path = os.path.join(logdir, logname) if logdir else None
        self.log = TrafficLog(path, t0)
        cls = UciDriver if spec["proto"] == "uci" else CecpDriver
        self.driver = cls(spec, self.stats, self.log, t0, opts)
        self.started = False

    def ensure_running(self):
        if self.driver.alive():
            return True
        if self.driver.child:
            self.driver.child.stop(1.0)
            self.driver.child = None
        if self.started:
            self.log.write("!", "restarting")
        self.started = True
        ok = self.driver.start()
        if not ok and self.driver.child:
            self.driver.child.proc.kill()
            self.driver.child.stop(1.0)
            self.driver.child = None
        return ok

    @property
    def name(self):
        return self.driver.name


def start_of_game(opts, round_no):
    """The start position of game round_no (from 1): the two games of a
    pair (colours swapped) share one position."""
    pair = (round_no - 1) // 2
    if opts.openings:
        return opts.openings[pair % len(opts.openings)], None
    if not opts.chess960:
        return opts.fen or START_FEN, None
    n = opts.sp_list[pair % len(opts.sp_list)]
    return chess960_fen(n), n


EPD_COUNTERS = re.compile(r"\b(hmvc|fmvn)\s+(\d+)\s*;")


def opening_fen(line, chess960=False):
    """The FEN of one line of an EPD or FEN file (EPD's four fields, with
    hmvc/fmvn operations or the two move counters when there are any), or
    raises ValueError saying what is wrong."""
    words = line.split()
    if len(words) < 4:
        raise ValueError("needs at least the 4 fields board, side, castling, en passant")
    if len(words) >= 6 and words[4].isdigit() and words[5].isdigit():
        counters = words[4:6]
    else:
        ops = dict(EPD_COUNTERS.findall(" ".join(words[4:])))
        counters = [ops.get("hmvc", "0"), ops.get("fmvn", "1")]
    if re.search(r"[pP]", words[0].split("/")[0] + words[0].split("/")[-1]):
        raise ValueError("a pawn on the first or last rank")
    if not re.fullmatch(r"-|[a-h][36]", words[3]):
        raise ValueError("en passant square %r" % words[3])
    fen = " ".join(words[:4] + counters)
    pos = Position(fen, chess960)
    if not chess960:
        for right, king, rook in (("K", 4, 7), ("Q", 4, 0), ("k", 60, 63), ("q", 60, 56)):
            piece = "K" if right.isupper() else "k"
            if right in pos.castling and (pos.board[king] != piece or
                                          pos.board[rook] != ("R" if right.isupper() else "r")):
                raise ValueError("castling right %s without its king and rook at home" % right)
    if pos.attacked(pos.king_square(not pos.white), pos.white):
        raise ValueError("the side not to move is in check")
    if not pos.legal_moves():
        raise ValueError("the side to move has no legal move")
    return pos.fen() if chess960 else fen


def read_openings(path, chess960=False):
    """The start positions of an EPD or FEN file, one a line; blank lines
    and lines starting with # are skipped.  A bad line is an error naming
    it (a match should not quietly play other openings than asked)."""
    out = []
    try:
        with open(path, encoding="utf-8", errors="replace") as fh:
            for number, line in enumerate(fh, 1):
                if not line.strip() or line.lstrip().startswith("#"):
                    continue
                try:
                    out.append(opening_fen(line, chess960))
                except (ValueError, IndexError) as e:
                    raise ValueError("%s:%d: not a position (%s): %s" % (path, number, e, line.strip()[:100]))
    except OSError as e:
        raise ValueError("cannot read the openings: %s" % e)
    if not out:
        raise ValueError("%s holds no positions" % path)
    return out


def play_game(white, black, tc, opts, round_no):
    """Plays one game; returns a record dict."""
    fen, sp = start_of_game(opts, round_no)
    game = Game(fen, opts.chess960)
    slots = {True: white, False: black}
    rec = {"white": white, "black": black, "round": round_no, "game": game, "sp": sp,
           "result": "*", "reason": "", "loser_fault": None, "comments": {}}

    for side in (True, False):
        s = slots[side]
        s.log.write("!", "=== game %d: %s vs %s, playing %s ===" % (
            round_no, white.name, black.name, "white" if side else "black"))
    if opts.stop.is_set():
        return stopped(rec)
    failed = [side for side in (True, False) if not slots[side].ensure_running()]
    if failed:
        if len(failed) == 2:
            rec["result"], rec["reason"] = "*", "neither engine started"
        else:
            rec["result"] = "0-1" if failed[0] else "1-0"
            rec["reason"] = "%s failed to start" % slots[failed[0]].name
        return finish(rec, slots, opts)
    for side in (True, False):
        slots[side].driver.new_game(tc, side, game.start_fen, opts.chess960)

    clock = {True: tc.start_ms(), False: tc.start_ms()}
    moves_made = {True: 0, False: 0}
    last_move = None
    t_last = None               # when the last move arrived
    grace = opts.grace * 1000.0
    while True:
        side = game.pos.white
        s = slots[side]
        d = s.driver
        if tc.st:
            clock[side] = tc.st * 1000.0
        if opts.stop.is_set():
            return stopped(rec)
        if not d.alive():
            lose(rec, side, "crash", "%s exited before its move" % s.name)
            break
        ponder = d.end_ponder(last_move)
        if ponder == "timeout":
            lose(rec, side, "no_reply", "%s gave no bestmove within %gs of 'stop' (pondering, ply %d)"
                 % (s.name, opts.grace, len(game.moves) + 1))
            break
        if ponder == "eof":
            lose(rec, side, "crash", "%s exited while pondering (ply %d, exit status %s)"
                 % (s.name, len(game.moves) + 1, d.child.proc.poll()))
            break
        if ponder != "hit":
            t_sent = d.think(game, clock[side], clock[not side], tc, last_move)
        if ponder is not None:
            # as in a GUI, a pondering engine's clock runs from the opponent's move
            t_sent = t_last
        deadline = t_sent + (clock[side] + grace) / 1000.0
        kind, data, t_got = d.wait_move(deadline)
        if opts.stop.is_set():
            # the match ended while the engine thought (or its process was
            # ended for that): nothing of this game counts
            return stopped(rec)
        elapsed = (t_got - t_sent) * 1000.0
        if kind == "timeout":
            lose(rec, side, "no_reply", "%s sent no move within clock %.1fs + grace %.1fs (ply %d)"
                 % (s.name, clock[side] / 1000.0, opts.grace, len(game.moves) + 1))
            break
        if kind == "eof":
            lose(rec, side, "crash", "%s exited mid-game (ply %d, exit status %s)"
                 % (s.name, len(game.moves) + 1, d.child.proc.poll()))
            break
        if kind == "resign":
            rec["result"] = "0-1" if side else "1-0"
            rec["reason"] = "%s resigns" % ("White" if side else "Black")
            s.log.write("!", "resignation: %s" % data)
            break
        if kind == "claim":
            result, comment, line = data
            outcome = game.outcome()
            if outcome and outcome[0] == result:
                rec["result"], rec["reason"] = result, comment or outcome[1]
                rec["claimed"] = line
                break
            own_loss = (result == "0-1") if side else (result == "1-0")
            if own_loss:
                rec["result"] = result
                rec["reason"] = "%s resigns (%s)" % ("White" if side else "Black", comment)
                break
            lose(rec, side, "bad_claim", "%s claimed %r in a position that is not so: %s"
                 % (s.name, line, game.pos.fen()))
            break
        # a move
        text = data
        move, slip = game.pos.parse_move(text)
        if move is None:
            if d.proto == "uci" and text in ("(none)", "0000", "") and not game.pos.legal_moves():
                outcome = game.outcome()
                rec["result"], rec["reason"] = outcome
                break
            lose(rec, side, "illegal_move", "%s played illegal move %r in %s (ply %d)"
                 % (s.name, text, game.pos.fen(), len(game.moves) + 1))
            break
        if slip or text != text.strip():
            d.fault("protocol", "move text %r (%s) at ply %d; interfaces expect plain "
                    "coordinates like %r" % ("move " + text if d.proto == "xboard" else text,
                                            slip or "trailing space", len(game.moves) + 1,
                                            Position.coord(move)))
        clock[side] -= elapsed
        rec["comments"][len(game.moves)] = "%.2fs" % (elapsed / 1000.0)
        game.play(move)
        last_move = Position.coord(move)
        t_last = t_got
        moves_made[side] += 1
        if clock[side] < -opts.margin:
            lose(rec, side, "time_loss", "%s overstepped the clock by %.1f ms at ply %d "
                 "(move took %.0f ms)" % (s.name, -clock[side], len(game.moves), elapsed))
            break
        if not tc.st:
            clock[side] += tc.inc * 1000.0
            if tc.mps and moves_made[side] % tc.mps == 0:
                clock[side] += tc.base * 1000.0
        outcome = game.outcome()
        if outcome:
            rec["result"], rec["reason"] = outcome
            rec["by_rule"] = side
            break
        if len(game.moves) >= opts.max_plies:
            rec["result"], rec["reason"] = "1/2-1/2", "Adjudicated draw at %d plies" % opts.max_plies
            break
        d.start_ponder(game, clock[side], clock[not side], tc)
    return finish(rec, slots, opts)


def stopped(rec):
    """A game cut off by the end of the match: not counted, not written."""
    rec["result"], rec["reason"], rec["stopped"] = "*", "match stopped", True
    for slot in (rec["white"], rec["black"]):
        slot.log.write("!", "game %d stopped unfinished: the match ended" % rec["round"])
    return rec


def lose(rec, side, kind, text):
    slot = rec["white"] if side else rec["black"]
    slot.driver.fault(kind, text)
    rec["result"] = "0-1" if side else "1-0"
    rec["reason"] = "%s: %s" % (FAULT_TITLES[kind], text)
    rec["loser_fault"] = kind


def finish(rec, slots, opts):
    result, reason = rec["result"], rec["reason"]
    for side in (True, False):
        d = slots[side].driver
        if d.alive():
            d.game_over(result, reason)
    # Collect what the engines say after the end: result claims (checked
    # against the real result) and moves sent after the end.
    for side in (True, False):
        slot = slots[side]
        d = slot.driver
        claimed = False
        for t, tag, line in d.drain(opts.drain):
            if d.check_common(tag, line) or tag != "out":
                continue
            s = line.strip()
            m = CLAIM_RE.match(s)
            if m:
                claimed = True
                if m.group(1) != result and rec.get("by_rule") is not None:
                    d.fault("bad_claim", "%s claimed %r but the game ended %s (%s)"
                            % (slot.name, s, result, reason))
            elif s.startswith("move ") or s.startswith("bestmove"):
                d.note("%s: %r after the game had ended" % (slot.spec["label"], s))
            elif s and not s.startswith(KNOWN_PREFIX) and not THINK_RE.match(s) \
                    and not RESIGN_RE.match(s):
                d.note("%s: unrecognised line %r" % (slot.spec["label"], s))
        if rec.get("by_rule") == side and reason.endswith("mates") and d.proto == "xboard" \
                and not claimed and "claimed" not in rec:
            d.note("%s: mate not claimed with '%s {%s}'" % (slot.spec["label"], result, reason))
    points = {"1-0": 1, "0-1": 0, "1/2-1/2": 0.5}.get(result)
    rec["white"].stats.score(points)
    rec["black"].stats.score(None if points is None else 1 - points)
    return rec


# ---------------------------------------------------------------------------
# Sequential probability ratio test on game pairs
#
# The two games of a pair start from one opening with colours swapped, so a
# pair's score (0, 0.5, 1, 1.5 or 2 for engine 1) carries far less of the
# opening's bias than two lone games; the test counts the five kinds of pair
# (the pentanomial LL, LD, DD or WL, WD, WW) and treats each pair's mean
# score x (0, 1/4, 1/2, 3/4, 1) as one sample.  The log-likelihood ratio is
# the generalized SPRT's normal approximation:
#     LLR = N (s1 - s0) (2 m - s0 - s1) / (2 v)
# with N pairs, m and v the mean and variance of x over them, and s0, s1 the
# expected x under H0 and H1: for logistic Elo bounds s = 1 / (1 + 10^(-E/400));
# for normalized Elo bounds s = 1/2 + E / (800 / ln 10) * sqrt(2 v), sqrt(2 v)
# being the spread of one game's score.  H1 is taken when LLR reaches
# ln((1 - beta) / alpha), H0 when it falls to ln(beta / (1 - alpha)).
# (The same statistic as the usual pentanomial GSPRT of engine testers.)

PAIR_POINTS = (0.0, 0.25, 0.5, 0.75, 1.0)
NELO_PER_NT = 800.0 / math.log(10.0)
Z95 = 1.959963984540054


def logistic_score(elo):
    return 1.0 / (1.0 + 10.0 ** (-elo / 400.0))


def logistic_elo(score):
    if score <= 0.0:
        return -math.inf
    if score >= 1.0:
        return math.inf
    return -400.0 * math.log10(1.0 / score - 1.0)


def pair_moments(penta):
    """(pairs, mean, variance) of the pairs' mean score x."""
    n = sum(penta)
    if n == 0:
        return 0, 0.5, 0.0
    mean = sum(c * x for c, x in zip(penta, PAIR_POINTS)) / n
    var = sum(c * (x - mean) ** 2 for c, x in zip(penta, PAIR_POINTS)) / n
    return n, mean, var


def sprt_llr(penta, elo0, elo1, model="logistic"):
    """The log-likelihood ratio of H1 (elo1) against H0 (elo0).  A kind of
    pair not seen yet counts as half a pair: with the plain counts a run of
    one kind (all WW, say) has no variance, and the ratio would be nothing
    or boundless; so it grows with the run instead, and when every kind has
    been seen the counts are the plain ones."""
    if not sum(penta):
        return 0.0
    n, mean, var = pair_moments([c if c else 0.5 for c in penta])
    if model == "logistic":
        s0, s1 = logistic_score(elo0), logistic_score(elo1)
    else:
        spread = math.sqrt(2.0 * var)
        s0, s1 = (0.5 + e / NELO_PER_NT * spread for e in (elo0, elo1))
    return n * (s1 - s0) * (2.0 * mean - s0 - s1) / (2.0 * var)


def elo_estimate(penta):
    """(Elo, half width of its 95 % interval, normalized Elo, its half
    width) of engine 1 from the pairs; the Elo is logistic."""
    n, mean, var = pair_moments(penta)
    if n == 0:
        return 0.0, math.inf, None, math.inf
    se = math.sqrt(var / n)
    lo, hi = logistic_elo(mean - Z95 * se), logistic_elo(mean + Z95 * se)
    elo = logistic_elo(mean) + 0.0
    if var <= 0.0:
        return elo, math.inf, None, math.inf     # no spread: no normalized Elo yet
    nelo = (mean - 0.5) / math.sqrt(2.0 * var) * NELO_PER_NT
    return elo, (hi - lo) / 2.0, nelo, Z95 / math.sqrt(2.0 * n) * NELO_PER_NT


class Sprt:
    """The test's state: games and pairs of engine 1 against engine 2."""

    def __init__(self, elo0, elo1, alpha=0.05, beta=0.05, model="logistic"):
        self.elo0, self.elo1, self.model = elo0, elo1, model
        self.lower = math.log(beta / (1.0 - alpha))
        self.upper = math.log((1.0 - beta) / alpha)
        self.penta = [0] * 5
        self.wdl = [0, 0, 0]
        self.halves = {}          # pair number -> engine 1's points of its first finished game
        self.decision = None      # "H0" or "H1" once the LLR crossed a bound

    def add_game(self, round_no, points):
        """Engine 1's points (1, 0.5, 0; None: no result) of game round_no;
        True when that finished a pair."""
        if self.decision:
            return False        # games that were under way at the decision do not move it
        pair = (round_no - 1) // 2
        if pair not in self.halves:
            self.halves[pair] = points
            return False
        first = self.halves.pop(pair)
        if first is None or points is None:
            return False        # a pair with an unplayed game tells nothing
        for p in (first, points):
            self.wdl[{1: 0, 0.5: 1, 0: 2}[p]] += 1
        self.penta[int(round((first + points) * 2))] += 1
        llr = sprt_llr(self.penta, self.elo0, self.elo1, self.model)
        if llr >= self.upper:
            self.decision = "H1"
        elif llr <= self.lower:
            self.decision = "H0"
        return True

    def line(self):
        llr = sprt_llr(self.penta, self.elo0, self.elo1, self.model)
        elo, pm, nelo, npm = elo_estimate(self.penta)
        pairs = sum(self.penta)
        text = "%d games (%d pair%s), W-D-L %d-%d-%d, pairs LL-LD-DD/WL-WD-WW %s, " \
               "Elo %s (95%%), nElo %s, LLR %.2f (%.2f, %.2f) [%g, %g] %s" % (
                   sum(self.wdl), pairs, "" if pairs == 1 else "s", self.wdl[0], self.wdl[1], self.wdl[2],
                   "-".join(str(c) for c in self.penta), plus_minus(elo, pm), plus_minus(nelo, npm),
                   llr, self.lower, self.upper, self.elo0, self.elo1,
                   "logistic" if self.model == "logistic" else "normalized")
        if self.decision:
            text += ": %s accepted" % self.decision
        return text


def plus_minus(value, half):
    if value is None:
        return "n/a"
    if math.isinf(value):
        return "%sinf" % ("+" if value > 0 else "-")
    return "%.1f +- %s" % (value, "inf" if math.isinf(half) else "%.1f" % half)


# ---------------------------------------------------------------------------
# PGN

def pgn_text(rec, tc, event):
    game = rec["game"]
    tags = [("Event", event), ("Site", os.uname().nodename), ("Date", time.strftime("%Y.%m.%d")),
            ("Round", str(rec["round"])), ("White", rec["white"].name),
            ("Black", rec["black"].name), ("Result", rec["result"]),
            ("TimeControl", tc.pgn_tag()), ("PlyCount", str(len(game.moves))),
            ("Termination", rec["reason"])]
    if game.chess960:
        tags += [("Variant", "Chess960")]
    if game.start_fen != START_FEN or game.chess960:
        tags += [("SetUp", "1"), ("FEN", game.start_fen)]
    out = ['[%s "%s"]' % (k, v.replace("\\", "\\\\").replace('"', '\\"')) for k, v in tags]
    out.append("")
    words = []
    pos = Position(game.start_fen, game.chess960)
    for i, san in enumerate(game.sans):
        if pos.white:
            words.append("%d." % pos.fullmove)
        elif i == 0:
            words.append("%d..." % pos.fullmove)
        words.append(san)
        if i in rec["comments"]:
            words.append("{%s}" % rec["comments"][i])
        pos = pos.make(pos.parse_move(game.moves[i])[0])
    words.append("{%s}" % rec["reason"].replace("}", ")"))
    words.append(rec["result"])
    line, lines = "", []
    for w in words:
        if len(line) + len(w) + 1 > 79:
            lines.append(line)
            line = w
        else:
            line = (line + " " + w) if line else w
    lines.append(line)
    return "\n".join(out + lines) + "\n\n"


# ---------------------------------------------------------------------------
# Command line

def die(msg):
    print(msg, file=sys.stderr)
    sys.exit(2)


def parse_engine(words, index, opts):
    spec = {"proto": "xboard", "copy": "1"}
    cmd = None
    for w in words:
        if "=" in w and w.split("=", 1)[0] in ("cmd", "name", "proto", "dir", "files", "copy", "args", "env", "init",
                                                "ponder"):
            k, v = w.split("=", 1)
            if k == "env":
                if "=" not in v:
                    die("match.py: env= takes NAME=VALUE, not %r" % v)
                spec.setdefault("env", {}).update([v.split("=", 1)])
            else:
                spec[k] = v
        elif cmd is None:
            cmd = w
        else:
            spec["args"] = (spec.get("args", "") + " " + w).strip()
    cmd = spec.get("cmd", cmd)
    if not cmd:
        die("match.py: --engine needs a command")
    argv = shlex.split(cmd) + shlex.split(spec.get("args", ""))
    if index in opts.uci:
        spec["proto"] = "uci"
    if spec["proto"] not in ("xboard", "uci"):
        die("match.py: proto must be xboard or uci, not %r" % spec["proto"])
    if spec.get("ponder", "0") not in ("0", "1"):
        die("match.py: ponder takes 0 or 1, not %r" % spec["ponder"])
    prog = argv[0]
    if "/" in prog:
        prog = os.path.abspath(prog)
        if not os.path.exists(prog):
            die("match.py: engine program %s does not exist" % prog)
    elif shutil.which(prog) is None and shutil.which(prog, path="/usr/games") is None:
        die("match.py: engine program %r not found on PATH%s" % (
            prog, " (Debian package: %s)" % prog if prog in ("fairymax", "stockfish", "polyglot") else ""))
    elif shutil.which(prog) is None:
        prog = shutil.which(prog, path="/usr/games")
    argv[0] = prog
    # arguments naming existing files by a relative path work from any folder
    argv[1:] = [os.path.abspath(a) if "/" in a and not a.startswith("/") and os.path.exists(a) else a
                for a in argv[1:]]
    spec["argv"] = argv
    base = spec.get("name") or os.path.basename(prog)
    spec["label"] = re.sub(r"[^A-Za-z0-9_.-]", "_", base)
    spec["files"] = [os.path.abspath(f) for f in spec.get("files", "").split(",") if f]
    for f in spec["files"]:
        if not os.path.exists(f):
            die("match.py: file %s does not exist" % f)
    return spec


def prepare_folder(spec, root):
    """Gives the engine its working folder: the given dir, or a fresh one
    holding copies of the listed files (and of the program itself)."""
    if spec.get("dir"):
        spec["cwd"] = os.path.abspath(spec["dir"])
        return
    cwd = tempfile.mkdtemp(prefix="%s." % spec["label"], dir=root)
    for f in spec["files"]:
        shutil.copy2(f, cwd)
    prog = spec["argv"][0]
    if spec.get("copy", "1") == "1" and os.path.isfile(prog) and \
            not prog.startswith(("/usr/", "/bin/")):
        dest = os.path.join(cwd, os.path.basename(prog))
        shutil.copy2(prog, dest)
        spec["argv"][0] = dest
    spec["cwd"] = cwd


def castlings(rec, kind):
    """The sides ('W', 'B') that castled that way in the game."""
    game = rec["game"]
    white_first = Position(game.start_fen, game.chess960).white
    return ["W" if (i % 2 == 0) == white_first else "B"
            for i, san in enumerate(game.sans) if san.rstrip("+#") == kind]


def chess960_note(rec):
    if rec.get("sp") is None:
        return ""
    short, long_ = castlings(rec, "O-O"), castlings(rec, "O-O-O")
    return "  [SP %d%s%s]" % (rec["sp"], " O-O " + "".join(short) if short else "",
                              " O-O-O " + "".join(long_) if long_ else "")


def parse_positions(text):
    """Start position numbers from '0-959' or '12,518,700-709'."""
    out = []
    for part in text.split(","):
        a, _, b = part.strip().partition("-")
        lo, hi = int(a), int(b or a)
        if not 0 <= lo <= hi < 960:
            raise ValueError("start positions are 0..959: %r" % part)
        out.extend(range(lo, hi + 1))
    return out


def summary(slots, records, out=sys.stdout):
    cols = ["games", "wins", "draws", "losses"] + FAULTS
    heads = ["games", "W", "D", "L"] + [FAULT_TITLES[k] for k in FAULTS]
    namew = max(8, max(len(s.name) for s in slots))
    print("\n%-*s  %s" % (namew, "engine", "  ".join(heads)), file=out)
    for s in slots:
        st = s.stats
        vals = [st.games, st.wins, st.draws, st.losses] + [st.counts[k] for k in FAULTS]
        print("%-*s  %s" % (namew, s.name, "  ".join("%*d" % (len(h), v) for h, v in zip(heads, vals))),
              file=out)
    print("\ngames:", file=out)
    for r in records:
        print("  %2d. %s - %s  %s  {%s} %d plies%s" % (r["round"], r["white"].name, r["black"].name,
                                                     r["result"], r["reason"], len(r["game"].moves),
                                                     chess960_note(r)),
              file=out)
    if any(r.get("sp") is not None for r in records):
        print("\nChess960: %d start positions; castling short in %d games, long in %d games" % (
            len({r["sp"] for r in records}),
            sum(1 for r in records if castlings(r, "O-O")), sum(1 for r in records if castlings(r, "O-O-O"))),
            file=out)
    any_fault = False
    for s in slots:
        for k in FAULTS:
            if s.stats.details[k]:
                any_fault = True
                print("\n%s %s (%d):" % (s.name, FAULT_TITLES[k], len(s.stats.details[k])), file=out)
                seen = {}
                for d in s.stats.details[k]:
                    seen[d] = seen.get(d, 0) + 1
                for d, n in list(seen.items())[:12]:
                    print("  %s%s" % (d, "  (x%d)" % n if n > 1 else ""), file=out)
        if s.stats.notes:
            print("\n%s notes:" % s.name, file=out)
            for d, n in list(s.stats.notes.items())[:12]:
                print("  %s%s" % (d, "  (x%d)" % n if n > 1 else ""), file=out)
    return any_fault


def selftest_argv(here):
    root = os.path.dirname(here)
    eng = os.path.join(root, "build", "release", "zorvik")
    if not os.path.exists(eng):
        die("match.py --selftest: build the engine first (make build): %s missing" % eng)
    if shutil.which("fairymax") is None and not os.path.exists("/usr/games/fairymax"):
        die("match.py --selftest: fairymax is missing: apt-get install fairymax")
    return ["--engine", eng, "files=" + os.path.join(root, "build", "release", "zorvik.boo"),
            "--engine", "fairymax", "--games", "2", "--tc", "0/10+0.1", "--max-plies", "200"]


def main(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    here = os.path.dirname(os.path.abspath(__file__))
    if "--selftest" in argv:
        rest = [a for a in argv if a != "--selftest"]
        argv = selftest_argv(here) + rest
        print("selftest: match.py " + " ".join(shlex.quote(a) for a in argv), flush=True)
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                 formatter_class=argparse.RawDescriptionHelpFormatter,
                                 epilog=__doc__.split("\n\n", 1)[1])
    ap.add_argument("--engine", "-e", nargs="+", action="append", required=True,
                    metavar="CMD [key=value ...]", help="an engine (give two)")
    ap.add_argument("--games", "-n", type=int, default=None,
                    help="games to play (default 2; with --sprt the most to play, default 20000)")
    g = ap.add_mutually_exclusive_group()
    g.add_argument("--tc", default=None, help="MOVES/SECONDS+INC, e.g. 0/30+0, 40/60, 0/60+1")
    g.add_argument("--st", type=float, default=None, help="seconds per move")
    ap.add_argument("--max-plies", type=int, default=400, help="adjudicate a draw at this many plies")
    ap.add_argument("--uci", type=int, action="append", default=[], metavar="N",
                    help="engine N (1 or 2) speaks UCI")
    ap.add_argument("--pgn", help="write the games to this PGN file")
    ap.add_argument("--log", help="keep each engine's traffic (and working folder) in this folder")
    ap.add_argument("--keep", action="store_true", help="keep the temporary working folders")
    ap.add_argument("--fen", help="start every game from this position")
    ap.add_argument("--chess960", action="store_true", help="Fischer random chess (see below)")
    ap.add_argument("--positions", help="Chess960 start positions, e.g. 0-959 or 12,518 (default all)")
    ap.add_argument("--seed", type=int, default=None,
                    help="shuffle of the openings or of the Chess960 positions")
    ap.add_argument("--openings", metavar="FILE",
                    help="EPD or FEN file, one position a line; each is played by a pair of games, "
                         "colours swapped, in file order or shuffled by --seed")
    ap.add_argument("--concurrency", "-j", type=int, default=1, metavar="N",
                    help="games played at once, each by engine processes of its own")
    ap.add_argument("--sprt", nargs=2, type=float, metavar=("ELO0", "ELO1"),
                    help="sequential test of engine 1 against engine 2 on game pairs: H0 Elo = ELO0 "
                         "against H1 Elo = ELO1 (logistic Elo unless --sprt-model normalized), "
                         "stopping when the LLR leaves (ln(beta/(1-alpha)), ln((1-beta)/alpha))")
    ap.add_argument("--sprt-model", choices=("logistic", "normalized"), default="logistic",
                    help="what the --sprt bounds mean: logistic Elo (the usual Elo scale) or "
                         "normalized Elo (Elo scaled by the spread of the results)")
    ap.add_argument("--alpha", type=float, default=0.05, help="--sprt false positive rate")
    ap.add_argument("--beta", type=float, default=0.05, help="--sprt false negative rate")
    ap.add_argument("--grace", type=float, default=5.0, help="seconds past the clock before 'no reply'")
    ap.add_argument("--margin", type=float, default=None,
                    help="ms an engine may overstep its clock (default 0; with --st 500)")
    ap.add_argument("--start-timeout", type=float, default=10.0, help="seconds to wait for feature done=1")
    ap.add_argument("--ping-timeout", type=float, default=10.0)
    ap.add_argument("--quit-wait", type=float, default=5.0, help="seconds an engine has to exit after quit")
    ap.add_argument("--drain", type=float, default=0.5, help="seconds to read engine output after a game")
    ap.add_argument("--restart", action="store_true", help="start the engines afresh for every game")
    ap.add_argument("--selftest", action="store_true",
                    help="2 games build/release/zorvik vs fairymax at 0/10+0.1")
    opts = ap.parse_args(argv)
    if len(opts.engine) != 2:
        ap.error("give exactly two --engine options")
    if opts.st is not None:
        tc = TimeControl(st=opts.st)
    else:
        try:
            tc = TimeControl.parse(opts.tc or "0/30+0")
        except ValueError as e:
            ap.error(str(e))
    if opts.margin is None:
        opts.margin = 500.0 if opts.st is not None else 0.0
    if opts.games is None:
        opts.games = 20000 if opts.sprt else 2
    if opts.sprt and opts.games % 2:
        opts.games += 1         # the test counts whole pairs
    if opts.concurrency < 1:
        ap.error("--concurrency must be 1 or more")
    if opts.sprt and not (0 < opts.alpha < 1 and 0 < opts.beta < 1 and opts.sprt[0] < opts.sprt[1]):
        ap.error("--sprt needs ELO0 < ELO1, and --alpha and --beta between 0 and 1")
    if opts.fen and (opts.chess960 or opts.openings):
        ap.error("--fen does not go with --chess960 or --openings: the start positions come from those")
    if opts.positions and (opts.openings or not opts.chess960):
        ap.error("--positions belongs to --chess960 without --openings")
    if opts.seed is not None and not (opts.chess960 or opts.openings):
        ap.error("--seed shuffles --openings or the --chess960 positions")
    opts.openings_file, opts.openings = opts.openings, None
    if opts.openings_file:
        try:
            opts.openings = read_openings(opts.openings_file, opts.chess960)
        except ValueError as e:
            die("match.py: %s" % e)
        if opts.seed is not None:
            random.Random(opts.seed).shuffle(opts.openings)
    elif opts.chess960:
        try:
            opts.sp_list = parse_positions(opts.positions or "0-959")
        except ValueError as e:
            ap.error(str(e))
        if not opts.positions or opts.seed is not None:
            random.Random(opts.seed).shuffle(opts.sp_list)
    opts.stop = threading.Event()
    specs = [parse_engine(words, i + 1, opts) for i, words in enumerate(opts.engine)]
    if specs[0]["label"] == specs[1]["label"]:
        specs[0]["label"] += "-1"
        specs[1]["label"] += "-2"
    # the readers stamp each engine line with its arrival; with many games
    # at once a short switch interval keeps that stamp close to the truth
    sys.setswitchinterval(0.001)
    t0 = now()
    cpu0 = os.times()
    logdir = os.path.abspath(opts.log) if opts.log else None
    if logdir:
        os.makedirs(logdir, exist_ok=True)
    root = logdir or tempfile.mkdtemp(prefix="match.")
    lanes, lane_specs = [], []
    stats = [Stats(s["label"]) for s in specs]
    for lane in range(min(opts.concurrency, opts.games) or 1):
        pair = []
        for i, spec in enumerate(specs):
            spec = dict(spec, argv=list(spec["argv"]))
            prepare_folder(spec, root)
            lane_specs.append(spec)
            pair.append(EngineSlot(spec, opts, t0, logdir, i, stats[i], lane))
        lanes.append(pair)
    pgn = open(opts.pgn, "w") if opts.pgn else None
    event = "match %s vs %s" % (specs[0]["label"], specs[1]["label"])
    sprt = Sprt(opts.sprt[0], opts.sprt[1], opts.alpha, opts.beta, opts.sprt_model) if opts.sprt else None
    print("match: %s vs %s, %s%d games, %s, max %d plies%s%s%s%s" % (
        specs[0]["label"], specs[1]["label"], "at most " if sprt else "", opts.games, tc.describe(),
        opts.max_plies, ", Chess960" if opts.chess960 else "",
        ", openings %s (%d%s)" % (opts.openings_file, len(opts.openings),
                                  ", seed %d" % opts.seed if opts.seed is not None else ", in file order")
        if opts.openings else "",
        ", %d at once" % len(lanes) if len(lanes) > 1 else "",
        ", SPRT [%g, %g] %s Elo, alpha %g beta %g" % (sprt.elo0, sprt.elo1, sprt.model, opts.alpha, opts.beta)
        if sprt else ""), flush=True)
    if sprt and not (opts.openings or opts.chess960):
        print("note: no --openings, so every pair starts from %s: engines that play alike "
              "repeat their games" % ("the --fen position" if opts.fen else "the start position"),
              flush=True)
    runner = Runner(tc, opts, pgn, event, sprt)
    interrupted = runner.run(lanes)
    if pgn:
        pgn.close()
    for lane in lanes:
        for s in lane:
            s.log.close()
    records = sorted(runner.records, key=lambda r: r["round"])
    bad = summary(lanes[0], records)
    if sprt:
        print("\nSPRT: %s%s" % (sprt.line(), "" if sprt.decision else
                                 (": interrupted, no decision" if interrupted else ": no decision within %d games" % opts.games)))
    cpu = [b - a for a, b in zip(cpu0, os.times())]
    print("\nmatch.py itself: %.1f s CPU (user %.1f, system %.1f) for %d games, %.0f ms a game; %.0f s wall" % (
        cpu[0] + cpu[1], cpu[0], cpu[1], len(records), 1000.0 * (cpu[0] + cpu[1]) / max(1, len(records)),
        now() - t0))
    if logdir or opts.keep:
        for i, spec in enumerate(specs):
            print("%s worked in %s" % (spec["label"], ", ".join(s["cwd"] for s in lane_specs[i::2])))
    if logdir:
        print("traffic logs in %s" % logdir)
    elif not opts.keep:
        shutil.rmtree(root, ignore_errors=True)
    print("\nresult: %s" % ("FAULTS SEEN" if bad else "no faults"))
    return 1 if bad else 0


class Runner:
    """Hands out the games to the lanes (each a pair of engine slots playing
    one game at a time, in threads of their own) and takes the finished
    games in: the game line, the PGN, the test's pairs."""

    def __init__(self, tc, opts, pgn, event, sprt):
        self.tc, self.opts, self.pgn, self.event, self.sprt = tc, opts, pgn, event, sprt
        self.lock = threading.Lock()
        self.next_round = 1
        self.records = []

    def take_round(self):
        with self.lock:
            if self.opts.stop.is_set() or self.next_round > self.opts.games:
                return None
            self.next_round += 1
            return self.next_round - 1

    def work(self, lane):
        try:
            while True:
                round_no = self.take_round()
                if round_no is None:
                    break
                w, b = (lane[0], lane[1]) if round_no % 2 else (lane[1], lane[0])
                rec = play_game(w, b, self.tc, self.opts, round_no)
                if rec.get("stopped"):
                    break
                self.done(rec)
                if self.opts.restart:
                    for s in lane:
                        s.driver.quit()
        except Exception:
            import traceback
            traceback.print_exc()
            self.opts.stop.set()
        finally:
            for s in lane:
                s.driver.quit()

    def done(self, rec):
        with self.lock:
            self.records.append(rec)
            print("game %d: %s - %s %s {%s} %d plies%s" % (
                rec["round"], rec["white"].name, rec["black"].name, rec["result"], rec["reason"],
                len(rec["game"].moves), chess960_note(rec)), flush=True)
            if self.pgn:
                self.pgn.write(pgn_text(rec, self.tc, self.event))
                self.pgn.flush()
            if self.sprt:
                points = {"1-0": 1, "0-1": 0, "1/2-1/2": 0.5}.get(rec["result"])
                if points is not None and rec["white"].index == 1:
                    points = 1 - points
                if self.sprt.add_game(rec["round"], points):
                    print("SPRT: %s" % self.sprt.line(), flush=True)
                    if self.sprt.decision:
                        self.opts.stop.set()

    def run(self, lanes):
        """Plays the match; True when it was cut short by Ctrl-C."""
        threads = [threading.Thread(target=self.work, args=(lane,), daemon=True) for lane in lanes]
        for t in threads:
            t.start()
        try:
            for t in threads:
                while t.is_alive():
                    t.join(0.2)     # with a timeout, so that Ctrl-C is seen
            return False
        except KeyboardInterrupt:
            print("interrupted", file=sys.stderr, flush=True)
        self.opts.stop.set()
        # a game in progress ends at its next move; an engine still thinking
        # after a moment is ended, which the games then take as the stop
        try:
            end = now() + 2.0
            while any(t.is_alive() for t in threads) and now() < end:
                time.sleep(0.05)
        except KeyboardInterrupt:
            pass
        for lane in lanes:
            for s in lane:
                child = s.driver.child
                if child is not None:
                    try:
                        child.proc.kill()
                    except OSError:
                        pass
        for t in threads:
            t.join(10.0)
        return True


if __name__ == "__main__":
    sys.exit(main())
