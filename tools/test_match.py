#!/usr/bin/env python3
"""Tests of the match runner and its chess rules.

    python3 -m unittest discover -s tools -p 'test_*.py'     (or: make tools-test)

The runner is played against tools/fake_engine.py, which shows one fault at a
time, so each counter is seen to catch the fault it names.
"""

import io
import math
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import match  # noqa: E402
from chessrules import Game, Position, START_FEN, chess960_fen, perft, sq  # noqa: E402

FAKE = "%s %s" % (sys.executable, os.path.join(HERE, "fake_engine.py"))
MATE_IN_ONE = "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1"   # Ra8#


class Perft(unittest.TestCase):
    CASES = [
        (START_FEN, [20, 400, 8902]),
        ("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", [48, 2039, 97862]),
        ("8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", [14, 191, 2812, 43238]),
        ("r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", [6, 264, 9467]),
        ("rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", [44, 1486, 62379]),
        # en passant that would expose the own king along the rank
        ("8/8/8/KPp4r/8/8/8/7k w - c6 0 2", [4]),
        # castling through an attacked square
        ("r3k2r/8/8/8/8/8/8/R3K1r1 w Qkq - 0 1", [None]),
    ]

    def test_counts(self):
        for fen, counts in self.CASES:
            for depth, n in enumerate(counts, 1):
                if n is None:
                    continue
                with self.subTest(fen=fen, depth=depth):
                    self.assertEqual(perft(Position(fen), depth), n)

    def test_en_passant_pin_and_castle_through_check(self):
        moves = {Position.coord(m) for m in Position("8/8/8/KPp4r/8/8/8/7k w - c6 0 2").legal_moves()}
        self.assertNotIn("b5c6", moves)
        moves = {Position.coord(m) for m in Position("r3k2r/8/8/8/8/8/8/R3K1r1 w Qkq - 0 1").legal_moves()}
        self.assertNotIn("e1c1", moves)   # king is in check from g1


class Chess960(unittest.TestCase):
    # published Chess960 perft counts (Chess Programming Wiki, "Chess960 Perft Results")
    CASES = [
        ("bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9", [21, 528, 12189]),
        ("2nnrbkr/p1qppppp/8/1ppb4/6PP/3PP3/PPP2P2/BQNNRBKR w HEhe - 1 9", [21, 807, 18002]),
        ("b1q1rrkb/pppppppp/3nn3/8/P7/1PPP4/4PPPP/BQNNRKRB w GE - 1 9", [20, 479, 10471]),
    ]

    def test_counts(self):
        for fen, counts in self.CASES:
            for depth, n in enumerate(counts, 1):
                with self.subTest(fen=fen, depth=depth):
                    self.assertEqual(perft(Position(fen, True), depth), n)

    def test_start_positions(self):
        self.assertEqual(chess960_fen(518), START_FEN)
        self.assertTrue(chess960_fen(0).startswith("bbqnnrkr/"))
        self.assertEqual(len({chess960_fen(n) for n in range(960)}), 960)
        self.assertEqual(match.parse_positions("3,10-12"), [3, 10, 11, 12])
        with self.assertRaises(ValueError):
            match.parse_positions("959-960")

    def test_castling_texts_and_rights(self):
        p = Position("1r3k1r/pppppppp/8/8/8/8/PPPPPPPP/1R3K1R w KQkq - 0 1", True)
        self.assertEqual(p.castling, "BHbh")
        short, _ = p.parse_move("O-O")
        self.assertEqual(Position.coord(short), "f1h1")   # the king takes its rook
        self.assertEqual(p.parse_move("f1b1")[0], p.parse_move("O-O-O")[0])
        self.assertEqual(p.san(short), "O-O")
        after = p.make(short)
        self.assertEqual(after.fen().split()[:3],
                         ["1r3k1r/pppppppp/8/8/8/8/PPPPPPPP/1R3RK1", "b", "kq"])
        # an inner rook is written as its file letter (X-FEN)
        q = Position("4k3/8/8/8/8/8/8/R1R1K1R1 w GC - 0 1", True)
        self.assertEqual(q.fen().split()[2], "KC")
        # the king's squares must be safe, the rook's need not be
        self.assertIsNone(Position("2r1k3/8/8/8/8/8/8/RK6 w Q - 0 1", True).parse_move("O-O-O")[0])
        self.assertIsNotNone(Position("3rk3/8/8/8/8/8/8/RK6 w Q - 0 1", True).parse_move("O-O-O")[0])


class Outcomes(unittest.TestCase):
    CASES = [
        (MATE_IN_ONE, None),
        ("R5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 1 1", ("1-0", "White mates")),
        ("6k1/8/8/8/8/8/5PPP/r5K1 w - - 1 1", ("0-1", "Black mates")),
        ("k7/2Q5/1K6/8/8/8/8/8 b - - 0 1", ("1/2-1/2", "Stalemate")),
        ("8/8/4k3/8/8/3K4/8/8 w - - 0 1", ("1/2-1/2", "Insufficient material")),
        ("8/8/4k3/8/8/3KN3/8/8 w - - 0 1", ("1/2-1/2", "Insufficient material")),
        ("8/8/3bk3/8/8/3KB3/8/8 w - - 0 1", ("1/2-1/2", "Insufficient material")),  # one colour
        ("8/8/2b1k3/8/8/3KB3/8/8 w - - 0 1", None),   # bishops on both colours
        ("8/8/4k3/8/8/2NKN3/8/8 w - - 0 1", None),   # two knights can mate
        ("8/8/4k3/8/8/3K4/4P3/8 w - - 0 1", None),
        ("8/8/4k3/8/8/3K4/4R3/8 w - - 99 80", None),
        ("8/8/4k3/8/8/3K4/4R3/8 w - - 100 80", ("1/2-1/2", "Fifty-move rule")),
        # mate on the hundredth half-move is still mate
        ("R5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 100 90", ("1-0", "White mates")),
    ]

    def test_table(self):
        for fen, want in self.CASES:
            with self.subTest(fen=fen):
                self.assertEqual(Game(fen).outcome(), want)

    def test_threefold_counts_the_start_and_needs_three(self):
        g = Game()
        shuffle = ["g1f3", "g8f6", "f3g1", "f6g8"]
        for i, mv in enumerate(shuffle * 2):
            self.assertIsNone(g.outcome(), "ended early at ply %d" % i)
            g.play(g.pos.parse_move(mv)[0])
        self.assertEqual(g.outcome(), ("1/2-1/2", "Threefold repetition"))

    def test_unusable_en_passant_square_does_not_break_repetition(self):
        # 1. e4 sets an e.p. square no black pawn can use: the position after
        # the knight dance must count as the same position.
        g = Game("4k3/8/8/8/8/8/4P3/4K1N1 w - - 0 1")
        g.play(g.pos.parse_move("e2e4")[0])
        for mv in ["e8d8", "g1f3", "d8e8", "f3g1", "e8d8", "g1f3", "d8e8", "f3g1"]:
            g.play(g.pos.parse_move(mv)[0])
        self.assertEqual(g.repetitions(), 3)

    def test_usable_en_passant_square_makes_a_different_position(self):
        a = Position("4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 1").make((sq("e2"), sq("e4"), ""))
        b = Position("4k3/8/8/8/3pP3/8/8/4K3 b - - 0 1")
        self.assertNotEqual(a.key(), b.key())
        c = Position("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1").make((sq("e2"), sq("e4"), ""))
        d = Position("4k3/8/8/8/4P3/8/8/4K3 b - - 0 1")
        self.assertEqual(c.key(), d.key())


class MoveText(unittest.TestCase):
    SAN = [
        (START_FEN, "g1f3", "Nf3"),
        (START_FEN, "e2e4", "e4"),
        ("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", "O-O"),
        ("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", "O-O-O"),
        ("4k3/8/8/8/8/8/8/R4RK1 w - - 0 1", "a1d1", "Rad1"),           # file tells
        ("4k3/8/8/8/8/R7/8/R3K3 w Q - 0 1", "a1a2", "R1a2"),           # rank tells
        ("4k3/8/8/8/8/Q1Q5/8/Q3K3 w - - 0 1", "a1b2", "Q1b2"),         # rank tells
        ("4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1", "a1b2", "Qa1b2"),        # both needed
        ("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8q", "b8=Q+"),
        ("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "exd6"),
        (MATE_IN_ONE, "a1a8", "Ra8#"),
        ("4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "a1a8", "Ra8+"),
    ]

    def test_san(self):
        for fen, coord, want in self.SAN:
            with self.subTest(fen=fen, move=coord):
                p = Position(fen)
                m, note = p.parse_move(coord)
                self.assertEqual(note, "")
                self.assertEqual(p.san(m), want)
                self.assertEqual(p.parse_move(want)[0], m, "SAN reads back")

    PARSE = [
        # text, fen, coordinate or None, note has
        ("e2e4", START_FEN, "e2e4", ""),
        ("e2e5", START_FEN, None, ""),
        ("a1a8# ", MATE_IN_ONE, "a1a8", "#"),
        ("a1a8+", MATE_IN_ONE, "a1a8", "+"),
        ("o-o", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", ""),
        ("0-0-0", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", ""),
        ("O-O", "r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", None, ""),
        ("b7b8", "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", None, ""),      # promotion needs a piece
        ("b7b8n", "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8n", ""),
        ("b7b8K", "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", None, ""),
        ("e1g1", "4k3/8/8/8/8/8/8/4K1r1 w - - 0 1", None, ""),
        ("Nf3", START_FEN, "g1f3", ""),
        ("xyz", START_FEN, None, ""),
    ]

    def test_parse(self):
        for text, fen, want, note in self.PARSE:
            with self.subTest(text=text, fen=fen):
                m, got_note = Position(fen).parse_move(text)
                self.assertEqual(Position.coord(m) if m else None, want)
                if note:
                    self.assertIn(note, got_note)
                else:
                    self.assertNotIn("suffix", got_note)


class TimeControls(unittest.TestCase):
    CASES = [
        ("0/30+0", "level 0 0:30 0", 30000),
        ("40/60", "level 40 1 0", 60000),
        ("0/60+1", "level 0 1 1", 60000),
        ("15", "level 0 0:15 0", 15000),
        ("0/90+0.5", "level 0 1:30 0.5", 90000),
        ("0/2:30+2", "level 0 2:30 2", 150000),
    ]

    def test_level(self):
        for text, level, ms in self.CASES:
            with self.subTest(tc=text):
                tc = match.TimeControl.parse(text)
                self.assertEqual(tc.level_command(), level)
                self.assertEqual(tc.start_ms(), ms)

    def test_bad(self):
        for text in ("abc", "30+", "/30", "1/2/3"):
            with self.subTest(tc=text), self.assertRaises(ValueError):
                match.TimeControl.parse(text)


def run_match(a_args, b_args="", games=1, extra=(), uci=(), a_keys=(), logs=None):
    """Runs the match runner in-process; returns (exit code, output,
    stats of a, stats of b, pgn text).  a_keys are more key=value words for
    engine a; a dict given as logs gets the traffic logs, by engine name."""
    with tempfile.TemporaryDirectory() as tmp:
        pgn = os.path.join(tmp, "games.pgn")
        argv = ["--engine", "%s %s" % (FAKE, a_args), "name=a"] + list(a_keys) + [
                "--engine", "%s %s" % (FAKE, b_args), "name=b",
                "--games", str(games), "--tc", "0/3+0", "--grace", "1", "--max-plies", "40",
                "--start-timeout", "1.5", "--ping-timeout", "1", "--drain", "0.3",
                "--pgn", pgn, "--log", os.path.join(tmp, "logs")] + list(extra)
        for n in uci:
            argv += ["--uci", str(n)]
        buf = io.StringIO()
        stdout = sys.stdout
        sys.stdout = buf
        captured = {}
        real_summary = match.summary

        def spy(slots, records, out=None):
            captured["slots"] = slots
            captured["records"] = records
            return real_summary(slots, records, out=buf)
        match.summary = spy
        try:
            code = match.main(argv)
        finally:
            sys.stdout = stdout
            match.summary = real_summary
        with open(pgn) as fh:
            pgn_text = fh.read()
        for name in (logs is not None and ("a", "b")) or ():
            with open(os.path.join(tmp, "logs", name + ".log")) as fh:
                logs[name] = fh.read()
    a, b = [s.stats for s in captured["slots"]]
    return code, buf.getvalue(), a, b, pgn_text, captured["records"]


class Faults(unittest.TestCase):
    """Each fault of the fake engine lands in its own counter, only there,
    and the match exits 1; a clean match exits 0."""

    CASES = [
        # fault args for engine a, extra runner args, games, counter
        ("--fault banner", [], 1, "failed_start"),
        ("--fault nodone", [], 1, "failed_start"),
        ("--fault die-at-start", [], 1, "failed_start"),
        ("--fault illegal --at 2", [], 1, "illegal_move"),
        ("--fault crash --at 2", [], 1, "crash"),
        ("--fault silent --at 2", [], 1, "no_reply"),
        ("--fault slow --at 2 --slow 2.2", ["--tc", "0/2+0"], 1, "time_loss"),
        ("--fault suffix", ["--fen", MATE_IN_ONE], 1, "protocol"),
        ("--fault refuse", [], 1, "refused"),
        ("--fault falseclaim --at 1", [], 1, "bad_claim"),
        ("--fault keepforce", [], 2, "no_reply"),
        ("--fault nopong", [], 1, "protocol"),
        ("--fault twodone", [], 1, "protocol"),
    ]

    def test_each_fault_is_counted_where_it_belongs(self):
        for args, extra, games, counter in self.CASES:
            with self.subTest(fault=args):
                code, out, a, b, pgn, recs = run_match(args, "--seed 7", games, extra)
                self.assertEqual(code, 1, out)
                self.assertGreaterEqual(a.counts[counter], 1, out)
                others = {k: v for k, v in a.counts.items() if v and k != counter}
                # a refusing engine also leaves ping unanswered: allowed
                if counter == "refused":
                    others.pop("protocol", None)
                self.assertEqual(others, {}, out)
                self.assertEqual(sum(b.counts.values()), 0, out)

    def test_faulty_engine_loses_the_game(self):
        for args, extra in [("--fault illegal --at 2", []), ("--fault crash --at 2", []),
                            ("--fault silent --at 2", []), ("--fault falseclaim --at 1", [])]:
            with self.subTest(fault=args):
                code, out, a, b, pgn, recs = run_match(args, "--seed 7", 1, extra)
                self.assertEqual(recs[0]["result"], "0-1", out)   # a had White
                self.assertIn('[Result "0-1"]', pgn)

    def test_crashed_engine_is_restarted_for_the_next_game(self):
        code, out, a, b, pgn, recs = run_match("--fault crash --at 2", "--seed 7", 2)
        self.assertEqual(a.counts["crash"], 2, out)
        self.assertEqual(a.counts["failed_start"], 0, out)
        self.assertGreater(len(recs[1]["game"].moves), 0)

    def test_illegal_move_detail_names_move_and_position(self):
        code, out, a, b, pgn, recs = run_match("--fault illegal --at 2", "--seed 7")
        self.assertRegex(a.details["illegal_move"][0], r"illegal move '\w+' in \S+/\S+ [wb] ")

    def test_clean_match(self):
        code, out, a, b, pgn, recs = run_match("--seed 3", "--seed 4", 2)
        self.assertEqual(code, 0, out)
        self.assertEqual(sum(a.counts.values()) + sum(b.counts.values()), 0, out)
        self.assertEqual(a.games, 2)
        self.assertEqual(a.wins + a.draws + a.losses, 2)
        self.assertEqual((a.wins, a.losses), (b.losses, b.wins))
        self.assertIn("no faults", out)

    def test_resignation_ends_the_game_without_fault(self):
        code, out, a, b, pgn, recs = run_match("--fault resign --at 2", "--seed 7")
        self.assertEqual(code, 0, out)
        self.assertEqual(recs[0]["result"], "0-1")
        self.assertIn("resigns", recs[0]["reason"])

    def test_correct_mate_claim_is_accepted(self):
        code, out, a, b, pgn, recs = run_match("", "", 1, ["--fen", MATE_IN_ONE])
        self.assertEqual(code, 0, out)
        self.assertEqual(recs[0]["result"], "1-0")
        self.assertNotIn("mate not claimed", out)
        self.assertIn('[FEN "%s"]' % MATE_IN_ONE, pgn)

    def test_unclaimed_mate_is_noted(self):
        code, out, a, b, pgn, recs = run_match("--fault suffix", "", 1, ["--fen", MATE_IN_ONE])
        self.assertIn("mate not claimed", out)
        self.assertIn("'computer mated'", out)
        self.assertIn("'move a1a8# '", out)

    def test_max_plies_adjudicates_a_draw(self):
        code, out, a, b, pgn, recs = run_match("--seed 3", "--seed 4", 1, ["--max-plies", "6"])
        self.assertEqual(recs[0]["result"], "1/2-1/2")
        self.assertEqual(len(recs[0]["game"].moves), 6)
        self.assertIn("Adjudicated", recs[0]["reason"])

    def test_uci_driver(self):
        code, out, a, b, pgn, recs = run_match("--uci", "--seed 7", 2, uci=[1])
        self.assertEqual(code, 0, out)
        code, out, a, b, pgn, recs = run_match("--uci --fault illegal --at 2", "--seed 7", 1, uci=[1])
        self.assertEqual(a.counts["illegal_move"], 1, out)


def traffic(log, tags="><"):
    """The lines of a traffic log sent (>) and read (<), without times."""
    out = []
    for line in log.splitlines():
        parts = line.split(None, 2)
        if len(parts) >= 2 and parts[1] in tags:
            out.append(parts[1] + " " + (parts[2] if len(parts) > 2 else ""))
    return out


def go_times(line):
    """(wtime, btime) of a go line."""
    words = line.split()
    return int(words[words.index("wtime") + 1]), int(words[words.index("btime") + 1])


class Ponder(unittest.TestCase):
    """ponder=1: a UCI engine set on 'go ponder' after each move that names
    a ponder move, 'ponderhit' or 'stop' when the opponent has moved; a
    WinBoard engine told 'hard'."""

    def play(self, a_args, b_args="--pick sorted", games=1, extra=(), a_keys=("ponder=1",)):
        logs = {}
        result = run_match("--uci " + a_args, b_args, games, extra, uci=[1], a_keys=a_keys, logs=logs)
        return result + (traffic(logs["a"]),)

    def test_hit_charges_the_clock_from_the_opponents_move(self):
        # a always guesses what b (slow, in coordinate order) plays
        code, out, a, b, pgn, recs, lines = self.play(
            "--ponder first", "--pick sorted --delay 0.4", 1, ["--max-plies", "9"])
        self.assertEqual(code, 0, out)
        sent = [l for l in lines if l.startswith(">")]
        self.assertIn("> setoption name Ponder value true", sent)
        self.assertLess(sent.index("> setoption name Ponder value true"), sent.index("> isready"))
        ponders = [l for l in sent if l.startswith("> go ponder")]
        self.assertEqual(len(ponders), 4, out)                 # after a's moves 1-4; its 5th ends the game
        self.assertEqual(sent.count("> ponderhit"), 4)
        self.assertNotIn("> stop", sent)
        self.assertEqual(sum(1 for l in sent if l.startswith("> go wtime")), 1)   # the first move only
        # a pondered through b's 0.4 s; its clock ran only from b's move on
        # (half of b's time leaves room for a loaded machine)
        times = [float(recs[0]["comments"][ply].rstrip("s")) for ply in range(9)]
        self.assertTrue(all(t < 0.2 for t in times[2::2]), times)
        self.assertTrue(all(t >= 0.4 for t in times[1::2]), times)

    def test_miss_stops_drops_the_answer_and_sets_the_position(self):
        # a guesses b's last reply in coordinate order; b plays its first
        code, out, a, b, pgn, recs, lines = self.play(
            "--ponder last", "--pick sorted", 1, ["--max-plies", "11", "--tc", "0/3+0.1"])
        self.assertEqual(code, 0, out)
        self.assertEqual(sum(a.counts.values()) + sum(b.counts.values()), 0, out)
        self.assertNotIn("after the game had ended", out)
        misses = [i for i, l in enumerate(lines) if l == "> stop"]
        self.assertGreaterEqual(len(misses), 4, lines)
        for i in misses:
            ponder = max(j for j in range(i) if lines[j].startswith("> go ponder"))
            dropped, position, go = lines[i + 1:i + 4]
            self.assertTrue(dropped.startswith("< bestmove"), lines[i:i + 4])
            self.assertTrue(position.startswith("> position startpos moves "))
            self.assertTrue(go.startswith("> go wtime"))
            # the ponder search had a's clock after its move and increment:
            # what it has now, since its clock ran from b's move only
            self.assertEqual(go_times(lines[ponder])[0], go_times(go)[0])
            self.assertIn(" winc 100 binc 100", lines[ponder])
            # the position pondered was the guess, not the move b played
            self.assertNotEqual(lines[ponder - 1].split()[-1], position.split()[-1])

    def test_game_end_while_pondering_stops_the_engine_first(self):
        # a has White in games 1 and 3, which b's 6th ply ends while a ponders
        code, out, a, b, pgn, recs, lines = self.play("--ponder first", "--pick sorted", 3,
                                                      ["--max-plies", "6"])
        self.assertEqual(code, 0, out)
        self.assertNotIn("after the game had ended", out)
        stops = [i for i, l in enumerate(lines) if l == "> stop"]
        self.assertEqual(len(stops), 2, lines)
        self.assertTrue(lines[stops[0] + 1].startswith("< bestmove"))
        self.assertEqual(lines[stops[0] + 2], "> ucinewgame")
        self.assertTrue(lines[stops[1] + 1].startswith("< bestmove"))
        self.assertEqual(lines[stops[1] + 2], "> quit")

    def test_faults_while_pondering(self):
        CASES = [
            # a's fault, counter, does a lose the game
            ("--fault nostop", "no_reply", True),
            ("--fault ponderbest", "protocol", False),
        ]
        for fault, counter, loses in CASES:
            with self.subTest(fault=fault):
                code, out, a, b, pgn, recs, lines = self.play("--ponder last " + fault, "--pick sorted", 1,
                                                              ["--max-plies", "8"])
                self.assertEqual(code, 1, out)
                self.assertGreaterEqual(a.counts[counter], 1, out)
                self.assertEqual(sum(a.counts.values()), a.counts[counter], out)
                self.assertEqual(recs[0]["result"] == "0-1", loses, out)

    def test_no_pondering_without_a_usable_ponder_move(self):
        CASES = [
            # a's args, keys, note expected
            ("--ponder first", (), None),                       # no ponder=1
            ("", ("ponder=1",), None),                          # bestmove without ponder
            ("--ponder illegal", ("ponder=1",), "ponder move 'a1a1' is no legal move"),
        ]
        for args, keys, note in CASES:
            with self.subTest(args=args, keys=keys):
                code, out, a, b, pgn, recs, lines = self.play(args, "--seed 4", 2, ["--max-plies", "8"],
                                                              a_keys=keys)
                self.assertEqual(code, 0, out)
                self.assertFalse([l for l in lines if re.match(r"> (go ponder|ponderhit|stop)\b", l)], lines)
                self.assertEqual("> setoption name Ponder value true" in lines, bool(keys))
                if note:
                    self.assertIn(note, out)

    def test_xboard_engine_gets_hard_at_each_game(self):
        for keys, want in [(("ponder=1",), 2), ((), 0)]:
            with self.subTest(keys=keys):
                logs = {}
                code, out, a, b, pgn, recs = run_match("--seed 3", "--seed 4", 2, ["--max-plies", "4"],
                                                       a_keys=keys, logs=logs)
                self.assertEqual(code, 0, out)
                sent = traffic(logs["a"], ">")
                self.assertEqual(sent.count("> hard"), want)
                for i, l in enumerate(sent):
                    if l == "> hard":
                        self.assertTrue(sent[i - 1].startswith("> level"))
                self.assertNotIn("> easy", sent)


class Pgn(unittest.TestCase):
    def test_movetext_replays(self):
        code, out, a, b, pgn, recs = run_match("--seed 3", "--seed 4", 2)
        games = [g for g in pgn.split("\n\n[") if g.strip()]
        self.assertEqual(len(games), 2)
        for text, rec in zip(games, recs):
            body = text.split("\n\n", 1)[1]
            body = re.sub(r"\{[^}]*\}", " ", body)
            sans = [w for w in body.split() if not re.match(r"^\d+\.+$", w)
                    and w not in ("1-0", "0-1", "1/2-1/2", "*")]
            g = Game()
            for san in sans:
                m, note = g.pos.parse_move(san)
                self.assertIsNotNone(m, "PGN move %r does not replay" % san)
                g.play(m)
            self.assertEqual(g.moves, rec["game"].moves)


class SprtMath(unittest.TestCase):
    """LLR and Elo from pentanomial counts (LL, LD, DD+WL, WD, WW), worked
    out by hand: x = 0, 1/4, 1/2, 3/4, 1 per pair; m, v their mean and
    variance; LLR = N (s1 - s0) (2m - s0 - s1) / 2v."""

    CASES = [
        # counts, model, LLR, Elo, Elo +-
        # N 10, m 0.5, v 0.075; s1 = 1/(1+10^-0.025) = 0.514387:
        # 10 * 0.014387 * -0.014387 / 0.15; m +- 1.96 sqrt(v/10) = 0.5 +- 0.16974
        ([1, 2, 4, 2, 1], "logistic", -0.013800, 0.0, 122.82),
        # N 28, m 16.75/28 = 0.598214, v 12.1875/28 - m^2 = 0.077408:
        # 28 * 0.014387 * (1.196429 - 1.014387) / 0.154816; Elo -400 lg(1/m - 1)
        ([2, 3, 10, 8, 5], "logistic", 0.47368, 69.14, None),
        # spread sqrt(2v) = 0.393467, s1 = 0.5 + 10 / (800 / ln 10) * 0.393467 = 0.511325:
        # 28 * 0.011325 * (1.196429 - 1.011325) / 0.154816
        ([2, 3, 10, 8, 5], "normalized", 0.37914, 69.14, None),
        # unseen kinds count half: 0.5,0.5,0.5,0.5,18 gives N 20, m 0.9375,
        # v 0.921875 - 0.878906 = 0.042969: 20 * 0.014387 * 0.860613 / 0.085938
        ([0, 0, 0, 0, 18], "logistic", 2.8816, math.inf, None),
        ([0, 0, 0, 0, 0], "logistic", 0.0, 0.0, math.inf),
    ]

    def test_table(self):
        for counts, model, llr, elo, pm in self.CASES:
            with self.subTest(counts=counts, model=model):
                self.assertAlmostEqual(match.sprt_llr(counts, 0, 10, model), llr, places=3)
                got_elo, got_pm, _, _ = match.elo_estimate(counts)
                self.assertAlmostEqual(got_elo, elo, places=1)
                if pm is not None:
                    self.assertAlmostEqual(got_pm, pm, places=1)

    def test_normalized_elo(self):
        # (m - 0.5) / sqrt(2v) * 800 / ln 10 = 0.098214 / 0.393467 * 347.436
        self.assertAlmostEqual(match.elo_estimate([2, 3, 10, 8, 5])[2], 86.72, places=1)

    def test_pairs_and_decision(self):
        t = match.Sprt(0, 10)
        self.assertAlmostEqual(t.upper, 2.944, places=3)
        self.assertAlmostEqual(t.lower, -2.944, places=3)
        # games come in any order (several at once); engine 1's points
        self.assertFalse(t.add_game(2, 1))
        self.assertTrue(t.add_game(1, 0.5))      # pair 1: WD
        self.assertFalse(t.add_game(3, None))    # pair 2 has a game without result:
        self.assertFalse(t.add_game(4, 1))       # it counts for nothing
        self.assertEqual((t.penta, t.wdl), ([0, 0, 0, 1, 0], [1, 1, 0]))
        r = 5
        while not t.decision:
            t.add_game(r, 1)
            r += 1
        # 1 WD and 18 WW: LLR 2.937, just short; 19 WW: 3.19
        self.assertEqual((t.decision, t.penta), ("H1", [0, 0, 0, 1, 19]))
        self.assertIn("H1 accepted", t.line())
        self.assertFalse(t.add_game(r, 0) or t.add_game(r + 1, 0))   # frozen at the decision
        self.assertEqual(t.penta, [0, 0, 0, 1, 19])
        lost = match.Sprt(0, 10)
        for r in range(1, 200):
            lost.add_game(r, 0.5 if r % 4 else 0)
            if lost.decision:
                break
        self.assertEqual(lost.decision, "H0")


class Openings(unittest.TestCase):
    FILE = """# a comment, then a blank line

rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2
r1bqkbnr/pppppppp/2n5/8/3P4/8/PPP1PPPP/RNBQKBNR w KQkq - hmvc 1; fmvn 2; id "x";
rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR w KQkq c6
"""

    def fixture(self, tmp, text=None):
        path = os.path.join(tmp, "o.epd")
        with open(path, "w") as fh:
            fh.write(self.FILE if text is None else text)
        return path

    def test_read(self):
        with tempfile.TemporaryDirectory() as tmp:
            fens = match.read_openings(self.fixture(tmp))
        self.assertEqual(fens, [
            "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2",
            "r1bqkbnr/pppppppp/2n5/8/3P4/8/PPP1PPPP/RNBQKBNR w KQkq - 1 2",
            "rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR w KQkq c6 0 1"])

    def test_bad_lines_are_named(self):
        bad = [
            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq -",          # 7 ranks
            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq",    # 3 fields
            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e9",
            "4k3/8/8/8/8/8/8/4K2R w KQ -",                          # no queen's rook
            "k7/8/8/8/8/8/8/R6K w - -",                             # side not to move in check
            "P3k3/8/8/8/8/8/8/4K3 w - -",
        ]
        with tempfile.TemporaryDirectory() as tmp:
            for line in bad:
                with self.subTest(line=line), self.assertRaisesRegex(ValueError, r"o\.epd:2: "):
                    match.read_openings(self.fixture(tmp, "# x\n" + line + "\n"))
            with self.assertRaisesRegex(ValueError, "no positions"):
                match.read_openings(self.fixture(tmp, "\n# none\n"))

    def test_pairs_share_an_opening_with_colours_swapped(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = self.fixture(tmp)
            want = match.read_openings(path)
            random.Random(11).shuffle(want)
            code, out, a, b, pgn, recs = run_match(
                "--seed 3", "--seed 4", 6,
                ["--openings", path, "--seed", "11", "--concurrency", "3", "--max-plies", "8"])
        self.assertEqual(code, 0, out)
        self.assertEqual([r["round"] for r in recs], [1, 2, 3, 4, 5, 6])
        for r in recs:
            with self.subTest(round=r["round"]):
                self.assertEqual(r["game"].start_fen, want[(r["round"] - 1) // 2])
                self.assertEqual(r["white"].name, "a" if r["round"] % 2 else "b")
                self.assertIn('[FEN "%s"]' % r["game"].start_fen, pgn)
        self.assertEqual(pgn.count("[Event "), 6)
        slots = {r["white"].log for r in recs} | {r["black"].log for r in recs}
        self.assertEqual(len(slots), 6, "each game at once has engines of its own")


class SprtMatch(unittest.TestCase):
    def test_stops_when_h1_is_accepted(self):
        # b resigns at once: every pair is WW for a, and H1 comes at the 19th
        # (see SprtMath); games under way then are not counted
        code, out, a, b, pgn, recs = run_match(
            "", "--fault resign --at 1", 200, ["--sprt", "0", "10", "--concurrency", "4",
                                               "--drain", "0.05"])
        self.assertEqual(code, 0, out)
        self.assertIn("SPRT: 38 games (19 pairs), W-D-L 38-0-0, pairs LL-LD-DD/WL-WD-WW 0-0-0-0-19", out)
        self.assertIn("H1 accepted", out.rsplit("SPRT:", 1)[1])
        self.assertLess(len(recs), 50)
        self.assertEqual(pgn.count("[Event "), len(recs), "games cut off are not written")
        self.assertEqual(out.count("SPRT:"), 19 + 1)

    def test_ctrl_c_prints_the_summary_so_far(self):
        with tempfile.TemporaryDirectory() as tmp:
            proc = subprocess.Popen(
                [sys.executable, os.path.join(HERE, "match.py"), "--engine", FAKE, "name=a",
                 "--engine", "%s --seed 2" % FAKE, "name=b", "--games", "400", "--tc", "0/3+0",
                 "--max-plies", "30", "--drain", "0.05", "--concurrency", "2", "--sprt", "0", "10",
                 "--pgn", os.path.join(tmp, "g.pgn")],
                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            # wait for the first finished pair, then interrupt as a terminal would
            lines = []
            for line in proc.stdout:
                lines.append(line)
                if line.startswith("SPRT:"):
                    break
            proc.send_signal(signal.SIGINT)
            out = "".join(lines) + proc.communicate(timeout=30)[0]
        self.assertEqual(proc.returncode, 0, out)
        self.assertIn("interrupted", out)
        self.assertRegex(out, r"\nSPRT: \d+ games .*: interrupted, no decision\n")
        self.assertIn("result: no faults", out)

    def test_faults_are_counted_across_concurrent_games(self):
        code, out, a, b, pgn, recs = run_match("--fault illegal --at 2", "--seed 7", 4,
                                               ["--concurrency", "2"])
        self.assertEqual(code, 1, out)
        self.assertEqual(a.counts["illegal_move"], 4, out)
        self.assertEqual((a.games, a.losses, b.wins), (4, 4, 4))


class CommandLine(unittest.TestCase):
    def run_cli(self, *args):
        return subprocess.run([sys.executable, os.path.join(HERE, "match.py")] + list(args),
                              capture_output=True, text=True, timeout=60)

    def test_missing_program_names_the_package(self):
        r = self.run_cli("--engine", "/nonexistent/engine", "--engine", FAKE)
        self.assertEqual(r.returncode, 2)
        self.assertIn("/nonexistent/engine does not exist", r.stderr)
        r = self.run_cli("--engine", FAKE, "--engine", "fairymax-does-not-exist")
        self.assertEqual(r.returncode, 2)
        self.assertIn("not found on PATH", r.stderr)

    def test_env_reaches_the_engine(self):
        with tempfile.TemporaryDirectory() as tmp:
            probe = os.path.join(tmp, "probe.sh")
            with open(probe, "w") as fh:
                fh.write("#!/bin/sh\necho \"$MATCH_PROBE\" > seen.txt\nexec %s\n" % FAKE)
            os.chmod(probe, 0o755)
            work = os.path.join(tmp, "work")
            os.mkdir(work)
            r = self.run_cli("--engine", probe, "dir=" + work, "env=MATCH_PROBE=hello",
                             "--engine", FAKE, "--games", "1", "--max-plies", "4", "--tc", "0/3+0")
            self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
            with open(os.path.join(work, "seen.txt")) as fh:
                self.assertEqual(fh.read().strip(), "hello")

    def test_bad_openings_file_is_a_usage_error(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "bad.epd")
            with open(path, "w") as fh:
                fh.write("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -\nnonsense\n")
            r = self.run_cli("--engine", FAKE, "--engine", FAKE, "--openings", path)
        self.assertEqual(r.returncode, 2)
        self.assertIn("bad.epd:2: not a position", r.stderr)

    def test_one_engine_is_a_usage_error(self):
        r = self.run_cli("--engine", FAKE)
        self.assertEqual(r.returncode, 2)


if __name__ == "__main__":
    unittest.main()
