#!/usr/bin/python3
"""Engine-engine games through pychess's own engine layer, without its GUI.

Needs Debian's pychess (apt-get install pychess) and Debian's python3
(/usr/bin/python3, where pychess and its gi bindings live).  pychess's
CECP driver imports Gtk, so run it with a DISPLAY (Xvfb is enough); no
window is opened.

    /usr/bin/python3 tools/pychess_match.py --engine1 DIR/zorvik --dir1 DIR \\
        --engine2 /usr/games/fairymax --games 2 --secs 15 --inc 0 --log OUT

The games run exactly as in pychess: its discoverer starts each engine
(initPlayerEngine), a GameModel with a TimeModel drives the moves, and
pychess's CECPEngine parses the engine output.  Its opening book is off,
so every move comes from the engines.  --chess960 plays Fischer random
games (pychess's fischerandom variant: a new start position each game,
sent with 'variant fischerandom' and setboard, or UCI_Chess960);
--proto1/--proto2 uci drive an engine as UCI.  --mate-games N adds N games from a
mate-in-one position for engine 1 (and N with engine 2 to move), so that
the mating move text and the claim after it are seen by pychess.

For each game it prints one line:
    GAME n white=W black=B result=R reason=TEXT plies=P invalid=MOVE|-
and at the end a line
    PYCHESS games=N parse_errors=E invalid_moves=I engine_died=D time_losses=T stalled=S
counting for engine 1 only.  Every pychess log line goes to LOG/pychess.log
(the traffic of both engines is in it), the games to LOG/pychess.pgn.
Exit status: 0 when engine 1 had no fault, 1 otherwise, 2 when pychess is
missing.
"""

import argparse
import asyncio
import logging
import os
import sys
import tempfile
import time

MATE_WHITE = "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1"    # Ra8#
MATE_BLACK = "r5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1"    # Ra1#


def parse_args():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--engine1", required=True)
    ap.add_argument("--dir1", default=None)
    ap.add_argument("--engine2", required=True)
    ap.add_argument("--dir2", default=None)
    ap.add_argument("--proto1", default="xboard", choices=["xboard", "uci"])
    ap.add_argument("--proto2", default="xboard", choices=["xboard", "uci"])
    ap.add_argument("--chess960", action="store_true", help="Fischer random games (no mate games)")
    ap.add_argument("--games", type=int, default=2)
    ap.add_argument("--mate-games", type=int, default=1)
    ap.add_argument("--secs", type=float, default=15)
    ap.add_argument("--inc", type=float, default=0)
    ap.add_argument("--log", required=True)
    ap.add_argument("--game-timeout", type=float, default=None,
                    help="seconds before a game counts as stalled (default: from the clock)")
    return ap.parse_args()


def main():
    o = parse_args()
    os.makedirs(o.log, exist_ok=True)
    # pychess keeps settings and a log under HOME: give it a private one
    home = tempfile.mkdtemp(prefix="pychess-home.")
    os.environ["HOME"] = home
    os.environ["XDG_CONFIG_HOME"] = os.path.join(home, ".config")
    os.environ["XDG_DATA_HOME"] = os.path.join(home, ".local", "share")
    os.environ["XDG_CACHE_HOME"] = os.path.join(home, ".cache")
    try:
        import gi
        gi.require_version("Gtk", "3.0")
        from gi.repository import GLib
        from pychess.System import conf
        from pychess.System.Log import TaskFormatter, logformat
        from pychess.Utils.const import (WHITE, BLACK, WHITEWON, BLACKWON, DRAW,
                                         WON_ADJUDICATION, WHITE_ENGINE_DIED,
                                         BLACK_ENGINE_DIED, WON_CALLFLAG, DRAW_CALLFLAG,
                                         reprResult)
        from pychess.Utils.repr import reprReason_long
        from pychess.Players.engineNest import discoverer
        from pychess.Utils.GameModel import GameModel
        from pychess.Utils.TimeModel import TimeModel
        from pychess.Utils.Board import Board
        from pychess.Utils.Move import toSAN
        from pychess.Variants.normal import NormalBoard
        from pychess.Variants.fischerandom import FischerandomBoard
        from pychess.Savers import pgn as pgnsaver
    except ImportError as e:
        print("pychess_match: cannot import pychess (%s): apt-get install pychess, "
              "and run with /usr/bin/python3" % e, file=sys.stderr)
        return 2

    # The engines inherit stderr (pychess does not read it): keep it in a file
    err_path = os.path.join(o.log, "engines-stderr.log")
    err_fd = os.open(err_path, os.O_WRONLY | os.O_CREAT | os.O_APPEND, 0o644)
    os.dup2(err_fd, 2)
    logfile = os.path.join(o.log, "pychess.log")
    handler = logging.FileHandler(logfile, encoding="utf-8")
    handler.setFormatter(TaskFormatter(fmt=logformat, datefmt="%H:%M:%S"))
    handler.setLevel(logging.DEBUG)
    root = logging.getLogger()
    root.setLevel(logging.DEBUG)
    root.addHandler(handler)

    # Faults pychess reports only in its log: watch for them.
    class Watch(logging.Handler):
        def __init__(self):
            super().__init__(logging.DEBUG)
            self.events = []
            self.trace = {}   # engine task -> 'done1' / 'setboard' / 'new' in order

        def emit(self, record):
            msg = record.getMessage()
            task = getattr(record, "task", None)
            if isinstance(task, tuple):
                s = msg.strip()
                if s.startswith("feature") and "done=1" in s:
                    self.trace.setdefault(task, []).append("done1")
                elif s.startswith("setboard") or s == "new":
                    self.trace.setdefault(task, []).append(s.split()[0])
            if "ParsingError engine move" in msg or "can't validate engine move" in msg \
                    or "illegal move" in msg:
                self.events.append((getattr(record, "task", "?"), msg))
    watch = Watch()
    root.addHandler(watch)

    conf.set("book_depth_max", 0)     # no pychess book moves: the engines play

    loop = asyncio.SelectorEventLoop()
    asyncio.set_event_loop(loop)
    ctx = GLib.main_context_default()

    def glib_pump():
        while ctx.pending():
            ctx.iteration(False)
        loop.call_later(0.01, glib_pump)
    loop.call_soon(glib_pump)

    variant = FischerandomBoard if o.chess960 else NormalBoard
    if o.chess960:
        o.mate_games = 0

    def engine_dict(cmd, wd, name, proto):
        return {"name": name, "protocol": proto, "protover": 2, "command": cmd,
                "args": [], "md5": "", "workingDirectory": wd or os.path.dirname(cmd) or ".",
                "country": "unknown", "comment": "", "level": 20}

    e1 = engine_dict(os.path.abspath(o.engine1), o.dir1, "engine1", o.proto1)
    e2 = engine_dict(os.path.abspath(o.engine2) if "/" in o.engine2 else o.engine2, o.dir2, "engine2", o.proto2)
    schedule = []
    for i in range(o.games):
        schedule.append((i % 2 == 0, None))
    for i in range(o.mate_games):
        schedule.append((True, MATE_WHITE))     # engine 1 white, to mate
        schedule.append((False, MATE_BLACK))    # engine 1 black, to mate
    counts = {"games": 0, "parse_errors": 0, "invalid_moves": 0, "engine_died": 0,
              "time_losses": 0, "stalled": 0}
    pgn_path = os.path.join(o.log, "pychess.pgn")
    open(pgn_path, "w").close()

    async def one_game(n, e1_white, fen):
        white_def, black_def = (e1, e2) if e1_white else (e2, e1)
        tm = TimeModel(o.secs, o.inc)
        gm = GameModel(tm, variant)
        if fen:
            gm.boards = [Board(setup=fen)]
            gm.variations = [gm.boards]
        wp = await discoverer.initPlayerEngine(white_def, WHITE, 20, variant, o.secs, o.inc)
        bp = await discoverer.initPlayerEngine(black_def, BLACK, 20, variant, o.secs, o.inc)
        gm.setPlayers([wp, bp])
        # as pychess's game view does for a set-up game or a variant that
        # needs its start position sent (Fischer random)
        if fen or variant.need_initial_board:
            for p in (wp, bp):
                p.setOptionInitialBoard(gm)
        ended = loop.create_future()
        gm.connect("game_ended", lambda model, reason: ended.done() or ended.set_result(reason))
        before = len(watch.events)
        gm.start()
        limit = o.game_timeout or (2 * o.secs + 200 * o.inc + 60)
        stalled = False
        try:
            await asyncio.wait_for(asyncio.shield(ended), limit)
        except asyncio.TimeoutError:
            stalled = True
        mine = wp if e1_white else bp
        invalid = getattr(mine, "invalid_move", None)
        status, reason = gm.status, gm.reason
        result = reprResult[status] if status < len(reprResult) else "*"
        text = reprReason_long.get(reason, str(reason)) if isinstance(reprReason_long, dict) else str(reason)
        names = {"winner": "White" if status == WHITEWON else "Black",
                 "loser": "Black" if status == WHITEWON else "White"}
        try:
            text = text % names     # pychess's texts name the sides as %(winner)s / %(loser)s
        except (KeyError, TypeError, ValueError):
            pass
        if stalled:
            text = "stalled: no end within %gs (pychess status %s)" % (limit, status)
        e1_colour = WHITE if e1_white else BLACK
        e1_lost = (status == WHITEWON and e1_colour == BLACK) or (status == BLACKWON and e1_colour == WHITE)
        counts["games"] += 1
        counts["stalled"] += stalled
        if invalid:
            # pychess ends with WON_ADJUDICATION both for text it cannot read
            # and for a move it reads but finds illegal; its log tells which
            msgs = [m for _, m in watch.events[before:]]
            if any("ParsingError" in m and str(invalid) in m for m in msgs):
                counts["parse_errors"] += 1
            else:
                counts["invalid_moves"] += 1
        if reason == (WHITE_ENGINE_DIED if e1_white else BLACK_ENGINE_DIED):
            counts["engine_died"] += 1
        if reason == WON_CALLFLAG and e1_lost:
            counts["time_losses"] += 1
        trace = watch.trace.get(mine.engine.defname, [])
        if fen and "setboard" in trace and "new" in trace[trace.index("setboard"):]:
            print("NOTE game %d: pychess sent 'new' after 'setboard' (its answer to a later "
                  "'feature done=1': engine 1 sent done=1 %d times), so the position was lost"
                  % (n, trace.count("done1")), flush=True)
        sans = [toSAN(b, m) for b, m in zip(gm.boards, gm.moves)] if o.chess960 else []
        castles = ["%d:%s" % (i + 1, t) for i, t in enumerate(sans) if t.startswith("O-O")]
        print("GAME %d white=%s black=%s result=%s reason=%r plies=%d invalid=%s%s%s" % (
            n, "engine1" if e1_white else "engine2", "engine2" if e1_white else "engine1",
            result, text, len(gm.moves), invalid or "-",
            " start=%r" % fen if fen else "",
            " start=%r castling=%s" % (gm.boards[0].asFen(), ",".join(castles) or "-") if o.chess960 else ""),
            flush=True)
        try:
            pgnsaver.save(open(pgn_path, "a"), gm)   # save() closes the file
            with open(pgn_path, "a") as fh:
                fh.write("\n")
        except Exception as e:  # saving is a report nicety, never a fault
            print("  (could not save PGN: %s)" % e, flush=True)
        if stalled:
            gm.end(DRAW, WON_ADJUDICATION)
        # What pychess does at a game's end: each engine gets 'result',
        # 'quit' and at once SIGTERM (CECPEngine.end / kill).
        for p in (wp, bp):
            try:
                p.end(gm.status, gm.reason)
            except Exception:
                pass
        await asyncio.sleep(1.0)

    async def run():
        for n, (e1_white, fen) in enumerate(schedule, 1):
            await one_game(n, e1_white, fen)

    t0 = time.time()
    loop.run_until_complete(run())
    print("PYCHESS games=%(games)d parse_errors=%(parse_errors)d invalid_moves=%(invalid_moves)d "
          "engine_died=%(engine_died)d time_losses=%(time_losses)d stalled=%(stalled)d" % counts,
          flush=True)
    for task, msg in watch.events:
        print("  pychess log [%s]: %s" % (task if isinstance(task, str) else task[0],
                                         msg.splitlines()[0] if msg else msg))
    print("  (%.0fs; pychess log %s)" % (time.time() - t0, logfile))
    bad = counts["parse_errors"] + counts["invalid_moves"] + counts["engine_died"] + \
        counts["time_losses"] + counts["stalled"]
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
