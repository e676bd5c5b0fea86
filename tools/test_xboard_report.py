#!/usr/bin/env python3
"""Tests of tools/xboard_report.py on small xboard leftovers.

    python3 -m unittest discover -s tools -p 'test_*.py'     (or: make tools-test)
"""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))

PGN = """[Event "Computer Chess Game"]
[Site "vm"]
[Round "1"]
[White "zorvik"]
[Black "Fairy-Max 5.0b"]
[Result "0-1"]

1. Nf3 d5 {+0.20/7 0.4} 2. c4 Be6
{Black wins on time} 0-1

[Event "Computer Chess Game"]
[Site "vm"]
[Round "2"]
[White "Fairy-Max 5.0b"]
[Black "zorvik"]
[Result "1/2-1/2"]

1. Nf3 d5 2. c4 c6
{White wins on time but bare king} 1/2-1/2

[Event "Computer Chess Game"]
[Site "vm"]
[Round "3"]
[White "zorvik"]
[Black "Fairy-Max 5.0b"]
[Result "1-0"]

1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7#
{Xboard adjudication: Checkmate} 1-0

[Event "Computer Chess Game"]
[Site "vm"]
[Round "4"]
[White "Fairy-Max 5.0b"]
[Black "zorvik"]
[Result "1-0"]

1. e4 e5
{Black forfeits: illegal move} 1-0

[Event "Computer Chess Game"]
[Site "vm"]
[Round "5"]
[White "zorvik"]
[Black "Fairy-Max 5.0b"]
[Result "*"]

1. d4 d5
{xboard exit} *
"""

DEBUG = """StartChildProcess (dir="/x") /x/zorvik
84 >first : xboard
86 <first : # load learn file--> /x/zorvik.lrn -  file not found
120 <first : Illegal move: e7e5
130 >first : e2e4
Illegal move "e2e5" from first
GameEnds(26, Black wins on time, 4)
GameEnds(29, xboard exit, 2)
"""

OUT = """ALSA lib confmisc.c:855:(parse_card) cannot find card '0'
aplay: main:831: audio open error: No such file or directory
xboard: Failed to start first chess program /x/zorvik on localhost: # load learn file--> /x/zorvik.lrn -  file not found
xboard: Match zorvik vs. Fairy-Max 5.0b: final score 1-1-2
"""


def report(pgn, debug, out):
    with tempfile.TemporaryDirectory() as tmp:
        paths = []
        for name, text in (("games.pgn", pgn), ("debug.log", debug), ("xboard.out", out)):
            p = os.path.join(tmp, name)
            with open(p, "w") as fh:
                fh.write(text)
            paths.append(p)
        r = subprocess.run([sys.executable, os.path.join(HERE, "xboard_report.py"),
                            "--pgn", paths[0], "--debug", paths[1], "--out", paths[2],
                            "--engine", "zorvik"], capture_output=True, text=True, timeout=30)
    values = {}
    for line in r.stdout.split("--- evidence")[0].split():
        k, _, v = line.partition("=")
        values[k] = int(v)
    return r, values


class XboardReport(unittest.TestCase):
    def test_counts(self):
        r, v = report(PGN, DEBUG, OUT)
        self.assertEqual(r.returncode, 0, r.stderr)
        want = {"games": 4, "unfinished": 1, "wins": 1, "draws": 1, "losses": 2,
                "failed_starts": 1, "time_losses": 2, "forfeits": 1, "illegal_moves": 1,
                "rejected_moves": 1, "false_claims": 0}
        self.assertEqual({k: v[k] for k in want}, want, r.stdout)

    def test_opponent_time_loss_is_not_ours(self):
        pgn = PGN.replace("{Black wins on time} 0-1", "{White wins on time} 1-0") \
                 .replace('[Result "0-1"]', '[Result "1-0"]', 1)
        r, v = report(pgn, "", "")
        self.assertEqual(v["time_losses"], 1, r.stdout)   # only game 2 is ours now
        self.assertEqual(v["failed_starts"], 0)

    def test_sound_noise_is_not_a_message(self):
        r, v = report("", "", OUT)
        self.assertNotIn("ALSA", r.stdout)
        self.assertNotIn("final score", r.stdout.split("--- evidence")[1])
        self.assertIn("failed start: xboard: Failed to start first chess program", r.stdout)

    def test_empty_leftovers(self):
        r, v = report("", "", "")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(v["games"], 0)


if __name__ == "__main__":
    unittest.main()
