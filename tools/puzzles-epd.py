#!/usr/bin/env python3
"""puzzles-epd.py: an EPD test suite from PGN puzzle files.

Each game of the files that starts from a [FEN] position gives one EPD line:
the position (its first four fields), `bm` with the first move of the
game's main line in SAN as tools/chessrules.py writes it (check marks
included), `dm N` when the [Termination] tag says "mate in N", and an `id`
made of the file's name and the game's number in it. A game whose position
or first move does not read is named on standard error and left out.

    tools/puzzles-epd.py [--each N] FILE.pgn ... > SUITE.epd

--each N takes the first N positions of every file (default: all).

Written for the puzzle files of Debian's pychess package
(/usr/share/pychess/learn/puzzles/mate_in_{2,3,4}.pgn). The suite is made
where it is used and not kept in the tree: those files come under pychess's
licence (GPL-3+, /usr/share/doc/pychess/copyright).
"""
import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chessrules  # noqa: E402

# a tag line; the value runs to the line's last quote, since some files have
# quotes unescaped inside it ([White ""Socrates Expert""])
TAG = re.compile(r'^\[(\w+)\s+"(.*)"\s*\]$')


def games(path):
    """(tags, movetext, line) for each game of the file."""
    tags, moves, line, start = {}, [], 0, 0
    with open(path, encoding="utf-8", errors="replace") as f:
        for line, text in enumerate(f, 1):
            m = TAG.match(text.strip())
            if m:
                if moves:
                    yield tags, " ".join(moves), start
                    tags, moves = {}, []
                if not tags:
                    start = line
                tags[m.group(1)] = m.group(2)
            elif text.strip() and not text.startswith("%"):
                moves.append(text.strip())
    if tags or moves:
        yield tags, " ".join(moves), start


def first_move(movetext):
    """The first word of the main line that is a move: comments, variations,
    move numbers and NAGs passed over."""
    text = re.sub(r"\{[^}]*\}", " ", movetext)
    text = re.sub(r";[^\n]*", " ", text)
    while True:   # variations, innermost first
        stripped = re.sub(r"\([^()]*\)", " ", text)
        if stripped == text:
            break
        text = stripped
    for word in text.split():
        word = re.sub(r"^\d+\.+", "", word)
        if word and not word[0].isdigit() and word[0] != "$" and word != "*":
            return word
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("files", nargs="+", metavar="FILE.pgn")
    ap.add_argument("--each", type=int, default=0, help="the first N positions of every file")
    args = ap.parse_args()
    for path in args.files:
        name = os.path.splitext(os.path.basename(path))[0]
        kept = 0
        for number, (tags, movetext, line) in enumerate(games(path), 1):
            if args.each and kept >= args.each:
                break
            fen = tags.get("FEN")
            word = first_move(movetext) if fen else None
            try:
                pos = chessrules.Position(fen) if word else None
            except chessrules.FenError as e:
                print("%s:%d: game %d left out: FEN: %s" % (path, line, number, e), file=sys.stderr)
                continue
            move = pos.parse_move(word)[0] if pos else None
            if move is None:
                print("%s:%d: game %d left out: %s" % (path, line, number,
                      "no move %r" % word if fen else "no [FEN]"), file=sys.stderr)
                continue
            ops = "bm %s;" % pos.san(move)
            mate = re.match(r"mate in (\d+)$", tags.get("Termination", ""))
            if mate:
                ops += " dm %s;" % mate.group(1)
            print("%s %s id \"%s.%d\";" % (" ".join(fen.split()[:4]), ops, name, number))
            kept += 1


if __name__ == "__main__":
    main()
