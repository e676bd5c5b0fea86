"""Chess rules for the match tools: legal moves, game ends, move text.

Standard library only.  Squares are 0..63 with a1 = 0, b1 = 1, ... h8 = 63.
A move is a tuple (from, to, promo) where promo is '' or one of 'nbrq'.
Positions are immutable in use: make() returns a new Position.

Chess960 (Fischer random): Position(fen, chess960=True).  Castling rights
are then the files of the castling rooks (kept as Shredder letters, e.g.
"HBhb"), and a castling move is the king taking its own rook, (e1, h1, ''),
which is also its coordinate text, as UCI writes it; the king ends on the
g- or c-file and the rook beside it on the f- or d-file.
"""

FILES = "abcdefgh"
START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
KNIGHT_PLACES = ["NN---", "N-N--", "N--N-", "N---N", "-NN--", "-N-N-", "-N--N", "--NN-", "--N-N", "---NN"]


def chess960_fen(n):
    """The start position number n (0..959) in the usual numbering: 518 is
    the standard one, 0 is BBQNNRKR."""
    if not 0 <= n < 960:
        raise ValueError("Chess960 positions are numbered 0..959, not %r" % n)
    row = [None] * 8
    n, b = divmod(n, 4)
    row[2 * b + 1] = "B"
    n, b = divmod(n, 4)
    row[2 * b] = "B"
    n, q = divmod(n, 6)
    row[[i for i in range(8) if row[i] is None][q]] = "Q"
    for i, c in zip([i for i in range(8) if row[i] is None], KNIGHT_PLACES[n]):
        if c == "N":
            row[i] = "N"
    for i, c in zip([i for i in range(8) if row[i] is None], "RKR"):
        row[i] = c
    r = "".join(row)
    return "%s/pppppppp/8/8/8/8/PPPPPPPP/%s w KQkq - 0 1" % (r.lower(), r)


def sq(name):
    return FILES.index(name[0]) + 8 * (int(name[1]) - 1)


def sqname(s):
    return FILES[s % 8] + str(s // 8 + 1)


def _targets(deltas):
    out = []
    for s in range(64):
        f, r = s % 8, s // 8
        lst = []
        for df, dr in deltas:
            nf, nr = f + df, r + dr
            if 0 <= nf < 8 and 0 <= nr < 8:
                lst.append(nf + 8 * nr)
        out.append(lst)
    return out


def _rays(deltas):
    out = []
    for s in range(64):
        f, r = s % 8, s // 8
        per = []
        for df, dr in deltas:
            ray = []
            nf, nr = f + df, r + dr
            while 0 <= nf < 8 and 0 <= nr < 8:
                ray.append(nf + 8 * nr)
                nf += df
                nr += dr
            per.append(ray)
        out.append(per)
    return out


KNIGHT = _targets([(1, 2), (2, 1), (2, -1), (1, -2), (-1, -2), (-2, -1), (-2, 1), (-1, 2)])
KING = _targets([(1, 0), (1, 1), (0, 1), (-1, 1), (-1, 0), (-1, -1), (0, -1), (1, -1)])
ROOK_RAYS = _rays([(1, 0), (-1, 0), (0, 1), (0, -1)])
BISHOP_RAYS = _rays([(1, 1), (1, -1), (-1, 1), (-1, -1)])
# Rook-right lost when anything moves from or to these squares.
CASTLE_SQUARES = {sq("e1"): "KQ", sq("h1"): "K", sq("a1"): "Q",
                  sq("e8"): "kq", sq("h8"): "k", sq("a8"): "q"}


class FenError(ValueError):
    pass


class Position:
    __slots__ = ("board", "white", "castling", "ep", "halfmove", "fullmove", "chess960")

    def __init__(self, fen=START_FEN, chess960=False):
        parts = fen.split()
        if len(parts) < 4:
            raise FenError("FEN needs at least 4 fields: %r" % fen)
        rows = parts[0].split("/")
        if len(rows) != 8:
            raise FenError("FEN board needs 8 ranks: %r" % fen)
        board = ["."] * 64
        for i, row in enumerate(rows):
            r = 7 - i
            f = 0
            for ch in row:
                if ch.isdigit():
                    f += int(ch)
                elif ch in "PNBRQKpnbrqk":
                    if f > 7:
                        raise FenError("rank too long: %r" % row)
                    board[f + 8 * r] = ch
                    f += 1
                else:
                    raise FenError("bad piece %r" % ch)
            if f != 8:
                raise FenError("rank %r does not have 8 files" % row)
        if board.count("K") != 1 or board.count("k") != 1:
            raise FenError("need one king each")
        self.board = board
        if parts[1] not in ("w", "b"):
            raise FenError("side must be w or b")
        self.white = parts[1] == "w"
        self.chess960 = chess960
        if chess960:
            self.castling = self._read_960_rights(parts[2])
        else:
            self.castling = "" if parts[2] == "-" else "".join(c for c in "KQkq" if c in parts[2])
        self.ep = None if parts[3] == "-" else sq(parts[3])
        self.halfmove = int(parts[4]) if len(parts) > 4 else 0
        self.fullmove = int(parts[5]) if len(parts) > 5 else 1

    def _read_960_rights(self, field):
        """X-FEN or Shredder-FEN rights as Shredder letters: K and Q name
        the outermost rook of that wing, a file letter its rook."""
        rights = set()
        for c in "" if field == "-" else field:
            white = c.isupper()
            rook = "R" if white else "r"
            row = 0 if white else 7
            king = self.board.index("K" if white else "k")
            if king // 8 != row:
                continue
            if c in "KQkq":
                files = range(7, king % 8, -1) if c in "Kk" else range(0, king % 8)
                found = [f for f in files if self.board[f + 8 * row] == rook]
                if not found:
                    continue
                f = found[0]
            elif c.lower() in FILES:
                f = FILES.index(c.lower())
                if self.board[f + 8 * row] != rook:
                    raise FenError("castling right %r names no rook" % c)
            else:
                raise FenError("bad castling right %r" % c)
            rights.add(FILES[f].upper() if white else FILES[f])
        return "".join(sorted(rights, key=lambda c: (c.islower(), c.lower())))

    def _castling_field(self):
        """X-FEN: K Q k q for the outermost rooks, file letters for inner ones."""
        if not self.chess960:
            return self.castling or "-"
        out = ""
        for c in sorted(self.castling, key=lambda c: (c.islower(), -FILES.index(c.lower()))):
            white = c.isupper()
            row = 0 if white else 7
            f = FILES.index(c.lower())
            king = self.board.index("K" if white else "k") % 8
            rook = "R" if white else "r"
            outer = range(f + 1, 8) if f > king else range(0, f)
            letter = c
            if not any(self.board[g + 8 * row] == rook for g in outer):
                letter = ("K" if f > king else "Q")
                letter = letter if white else letter.lower()
            out += letter
        return out or "-"

    def castling_moves(self):
        """The legal Chess960 castlings of the side to move, as king-takes-rook moves."""
        b = self.board
        white = self.white
        row = 0 if white else 7
        king = self.board.index("K" if white else "k")
        out = []
        if king // 8 != row:
            return out
        for c in self.castling:
            if c.isupper() != white:
                continue
            rook = FILES.index(c.lower()) + 8 * row
            if b[rook] != ("R" if white else "r"):
                continue
            short = rook > king
            king_to, rook_to = row * 8 + (6 if short else 2), row * 8 + (5 if short else 3)
            span = set(range(min(king, king_to), max(king, king_to) + 1))
            span |= set(range(min(rook, rook_to), max(rook, rook_to) + 1))
            if any(b[x] != "." for x in span - {king, rook}):
                continue
            # the king's squares are tested with king and rook lifted
            lifted = self.copy()
            lifted.board[king] = lifted.board[rook] = "."
            path = range(min(king, king_to), max(king, king_to) + 1)
            if any(lifted.attacked(x, not white) for x in path):
                continue
            out.append((king, rook, ""))
        return out

    def is_castling(self, move):
        """True for a castling move of this position."""
        s, t, _ = move
        k = self.board[s]
        if k.upper() != "K":
            return False
        if self.chess960:
            return self.board[t] == ("R" if k == "K" else "r")
        return abs(t - s) == 2

    def copy(self):
        p = Position.__new__(Position)
        p.board = self.board[:]
        p.white = self.white
        p.castling = self.castling
        p.ep = self.ep
        p.halfmove = self.halfmove
        p.fullmove = self.fullmove
        p.chess960 = self.chess960
        return p

    # ---- text -------------------------------------------------------
    def fen(self):
        rows = []
        for r in range(7, -1, -1):
            row, empty = "", 0
            for f in range(8):
                ch = self.board[f + 8 * r]
                if ch == ".":
                    empty += 1
                else:
                    if empty:
                        row += str(empty)
                        empty = 0
                    row += ch
            if empty:
                row += str(empty)
            rows.append(row)
        return "%s %s %s %s %d %d" % ("/".join(rows), "w" if self.white else "b",
                                      self._castling_field(),
                                      sqname(self.ep) if self.ep is not None else "-",
                                      self.halfmove, self.fullmove)

    # ---- attacks ----------------------------------------------------
    def attacked(self, s, by_white):
        b = self.board
        if by_white:
            pawn, knight, bishop, rook, queen, king = "PNBRQK"
            # a white pawn attacks s from one rank below
            r = s // 8
            if r > 0:
                f = s % 8
                if f > 0 and b[s - 9] == pawn:
                    return True
                if f < 7 and b[s - 7] == pawn:
                    return True
        else:
            pawn, knight, bishop, rook, queen, king = "pnbrqk"
            r = s // 8
            if r < 7:
                f = s % 8
                if f > 0 and b[s + 7] == pawn:
                    return True
                if f < 7 and b[s + 9] == pawn:
                    return True
        for t in KNIGHT[s]:
            if b[t] == knight:
                return True
        for t in KING[s]:
            if b[t] == king:
                return True
        for ray in ROOK_RAYS[s]:
            for t in ray:
                ch = b[t]
                if ch != ".":
                    if ch == rook or ch == queen:
                        return True
                    break
        for ray in BISHOP_RAYS[s]:
            for t in ray:
                ch = b[t]
                if ch != ".":
                    if ch == bishop or ch == queen:
                        return True
                    break
        return False

    def king_square(self, white):
        return self.board.index("K" if white else "k")

    def in_check(self):
        return self.attacked(self.king_square(self.white), not self.white)

    # ---- moves ------------------------------------------------------
    def pseudo_moves(self):
        b = self.board
        white = self.white
        own = str.isupper if white else str.islower
        moves = []
        for s in range(64):
            ch = b[s]
            if ch == "." or not own(ch):
                continue
            kind = ch.upper()
            if kind == "P":
                step = 8 if white else -8
                last_rank = 7 if white else 0
                start_rank = 1 if white else 6
                f, r = s % 8, s // 8
                t = s + step
                if 0 <= t < 64 and b[t] == ".":
                    self._pawn_add(moves, s, t, t // 8 == last_rank)
                    if r == start_rank and b[t + step] == ".":
                        moves.append((s, t + step, ""))
                for df in (-1, 1):
                    if not 0 <= f + df < 8:
                        continue
                    t = s + step + df
                    if not 0 <= t < 64:
                        continue
                    tc = b[t]
                    if (tc != "." and not own(tc)) or t == self.ep:
                        self._pawn_add(moves, s, t, t // 8 == last_rank)
            elif kind == "N" or kind == "K":
                for t in (KNIGHT if kind == "N" else KING)[s]:
                    tc = b[t]
                    if tc == "." or not own(tc):
                        moves.append((s, t, ""))
            else:
                rays = []
                if kind in "RQ":
                    rays += ROOK_RAYS[s]
                if kind in "BQ":
                    rays += BISHOP_RAYS[s]
                for ray in rays:
                    for t in ray:
                        tc = b[t]
                        if tc == ".":
                            moves.append((s, t, ""))
                        else:
                            if not own(tc):
                                moves.append((s, t, ""))
                            break
        if self.chess960:
            return moves + self.castling_moves()
        # castling
        if white:
            if "K" in self.castling and b[5] == "." and b[6] == "." and b[7] == "R" and b[4] == "K":
                if not self.attacked(4, False) and not self.attacked(5, False) and not self.attacked(6, False):
                    moves.append((4, 6, ""))
            if "Q" in self.castling and b[1] == "." and b[2] == "." and b[3] == "." and b[0] == "R" and b[4] == "K":
                if not self.attacked(4, False) and not self.attacked(3, False) and not self.attacked(2, False):
                    moves.append((4, 2, ""))
        else:
            if "k" in self.castling and b[61] == "." and b[62] == "." and b[63] == "r" and b[60] == "k":
                if not self.attacked(60, True) and not self.attacked(61, True) and not self.attacked(62, True):
                    moves.append((60, 62, ""))
            if "q" in self.castling and b[57] == "." and b[58] == "." and b[59] == "." and b[56] == "r" and b[60] == "k":
                if not self.attacked(60, True) and not self.attacked(59, True) and not self.attacked(58, True):
                    moves.append((60, 58, ""))
        return moves

    @staticmethod
    def _pawn_add(moves, s, t, promo):
        if promo:
            for p in "qrbn":
                moves.append((s, t, p))
        else:
            moves.append((s, t, ""))

    def make(self, move):
        """Return the position after move (assumed at least pseudo-legal)."""
        s, t, promo = move
        if self.chess960 and self.is_castling(move):
            return self._make_960_castling(s, t)
        p = self.copy()
        b = p.board
        ch = b[s]
        kind = ch.upper()
        capture = b[t] != "."
        b[t] = ch
        b[s] = "."
        if kind == "P":
            if t == self.ep and not capture:
                b[t - 8 if self.white else t + 8] = "."
                capture = True
            if promo:
                b[t] = promo.upper() if self.white else promo
        if p.chess960:
            if kind == "K":
                p.castling = "".join(c for c in p.castling if c.isupper() != self.white)
            for x in (s, t):
                if x // 8 in (0, 7):
                    gone = FILES[x % 8].upper() if x // 8 == 0 else FILES[x % 8]
                    p.castling = p.castling.replace(gone, "")
        elif kind == "K" and abs(t - s) == 2:
            if t == s + 2:
                b[s + 1], b[s + 3] = b[s + 3], "."
            else:
                b[s - 1], b[s - 4] = b[s - 4], "."
        if p.castling and not p.chess960:
            lost = CASTLE_SQUARES.get(s, "") + CASTLE_SQUARES.get(t, "")
            if lost:
                p.castling = "".join(c for c in p.castling if c not in lost)
        p.ep = None
        if kind == "P" and abs(t - s) == 16:
            p.ep = (s + t) // 2
        p.halfmove = 0 if (kind == "P" or capture) else self.halfmove + 1
        if not self.white:
            p.fullmove += 1
        p.white = not self.white
        return p

    def _make_960_castling(self, king, rook):
        p = self.copy()
        b = p.board
        row = king // 8
        short = rook > king
        k, r = b[king], b[rook]
        b[king] = b[rook] = "."
        b[row * 8 + (6 if short else 2)] = k
        b[row * 8 + (5 if short else 3)] = r
        p.castling = "".join(c for c in p.castling if c.isupper() != self.white)
        p.ep = None
        p.halfmove = self.halfmove + 1
        if not self.white:
            p.fullmove += 1
        p.white = not self.white
        return p

    def legal_moves(self):
        out = []
        for m in self.pseudo_moves():
            after = self.make(m)
            if not after.attacked(after.king_square(self.white), after.white):
                out.append(m)
        return out

    def is_legal(self, move):
        return move in self.legal_moves()

    # ---- keys and ends ---------------------------------------------
    def key(self):
        """Repetition key: placement, side, castling, and the e.p. square
        only when an e.p. capture is really possible."""
        ep = None
        if self.ep is not None:
            for m in self.legal_moves():
                if m[1] == self.ep and self.board[m[0]].upper() == "P":
                    ep = self.ep
                    break
        return ("".join(self.board), self.white, self.castling, ep)

    def insufficient_material(self):
        """Neither side can ever mate: bare kings, king and one minor
        piece against a bare king, or only bishops all on one colour."""
        others = [(s, ch) for s, ch in enumerate(self.board) if ch not in ".Kk"]
        if not others:
            return True
        if any(ch.upper() in "PRQ" for _, ch in others):
            return False
        if len(others) == 1:
            return True
        if all(ch.upper() == "B" for _, ch in others):
            colours = {((s % 8) + (s // 8)) % 2 for s, _ in others}
            return len(colours) == 1
        return False

    # ---- move text --------------------------------------------------
    @staticmethod
    def coord(move):
        return sqname(move[0]) + sqname(move[1]) + move[2]

    def san(self, move):
        s, t, promo = move
        ch = self.board[s]
        kind = ch.upper()
        if self.is_castling(move):
            text = "O-O" if t > s else "O-O-O"
        else:
            capture = self.board[t] != "." or (kind == "P" and t == self.ep)
            if kind == "P":
                text = (FILES[s % 8] + "x" if capture else "") + sqname(t)
                if promo:
                    text += "=" + promo.upper()
            else:
                same = [m for m in self.legal_moves()
                        if m[1] == t and m[0] != s and self.board[m[0]] == ch]
                dis = ""
                if same:
                    if all(m[0] % 8 != s % 8 for m in same):
                        dis = FILES[s % 8]
                    elif all(m[0] // 8 != s // 8 for m in same):
                        dis = str(s // 8 + 1)
                    else:
                        dis = sqname(s)
                text = kind + dis + ("x" if capture else "") + sqname(t)
        after = self.make(move)
        if after.in_check():
            text += "#" if not after.legal_moves() else "+"
        return text

    def parse_move(self, text):
        """Read a move in coordinate notation (e2e4, e7e8q, e1g1),
        castling words (O-O, o-o, 0-0-0) or SAN.  Returns (move, note):
        move is None when the text names no legal move; note is '' for
        clean text, or says what decoration was stripped."""
        raw = text
        text = text.strip()
        stripped = text.rstrip("+#!?")
        note = ""
        if stripped != text:
            note = "suffix %r" % text[len(stripped):]
        text = stripped
        legal = self.legal_moves()
        if len(text) in (4, 5) and text[0] in FILES and text[1] in "12345678" \
                and text[2] in FILES and text[3] in "12345678":
            s, t = sq(text[0:2]), sq(text[2:4])
            promo = text[4].lower() if len(text) == 5 else ""
            if promo and promo not in "qrbn":
                return None, note
            for m in legal:
                if m[0] == s and m[1] == t and m[2] == promo:
                    return m, note
            if self.chess960 and not promo:
                # the king's step to its castled square, when it is no other move
                for m in legal:
                    if self.is_castling(m) and m[0] == s and \
                            t == (s // 8) * 8 + (6 if m[1] > m[0] else 2):
                        return m, note or "king's step for castling %r" % raw
            return None, note
        castle = text.upper().replace("0", "O")
        if castle in ("O-O", "O-O-O"):
            for m in legal:
                if self.is_castling(m):
                    if (m[1] > m[0]) == (castle == "O-O"):
                        return m, note
            return None, note
        for m in legal:
            if self.san(m).rstrip("+#") == text:
                return m, note
        # lenient SAN: without '=' before promotion piece, or needless 'x'
        for m in legal:
            san = self.san(m).rstrip("+#")
            if san.replace("=", "") == text.replace("=", "") or \
                    san.replace("x", "") == text.replace("x", ""):
                return m, note or ("loose SAN %r" % raw)
        return None, note


def perft(pos, depth):
    if depth == 0:
        return 1
    moves = pos.legal_moves()
    if depth == 1:
        return len(moves)
    return sum(perft(pos.make(m), depth - 1) for m in moves)


class Game:
    """A game from a start position with repetition bookkeeping."""

    def __init__(self, fen=START_FEN, chess960=False):
        self.start_fen = fen
        self.chess960 = chess960
        self.pos = Position(fen, chess960)
        self.moves = []        # coordinate text (a Chess960 castling as king takes rook)
        self.sans = []
        self.castlings = []    # per move: was it a castling
        self.keys = [self.pos.key()]

    def play(self, move):
        self.castlings.append(self.pos.is_castling(move))
        self.sans.append(self.pos.san(move))
        self.moves.append(Position.coord(move))
        self.pos = self.pos.make(move)
        if self.pos.halfmove == 0:
            self.keys = []
        self.keys.append(self.pos.key())

    def repetitions(self):
        return self.keys.count(self.keys[-1])

    def outcome(self):
        """(result, reason) when the rules end the game here, else None."""
        pos = self.pos
        if not pos.legal_moves():
            if pos.in_check():
                return ("0-1", "Black mates") if pos.white else ("1-0", "White mates")
            return ("1/2-1/2", "Stalemate")
        if pos.insufficient_material():
            return ("1/2-1/2", "Insufficient material")
        if self.repetitions() >= 3:
            return ("1/2-1/2", "Threefold repetition")
        if pos.halfmove >= 100:
            return ("1/2-1/2", "Fifty-move rule")
        return None
