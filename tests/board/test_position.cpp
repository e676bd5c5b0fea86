// Set-up, generation order, make/unmake restoring every field, legality,
// game history, move text.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "board/attack.h"
#include "board/history.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/tables.h"
#include "board/fen.h"
#include "board/movetext.h"

namespace {

template <class Generator>
std::vector<std::string> listText(Generator generator) {
    pos.ply = 0;
    std::vector<std::string> out;
    if (!generator(pos, moveStack)) return {"king capture"};
    char buf[8];
    for (int i = moveStack.start[0]; i < moveStack.start[1]; i++) out.push_back(moveToText(moveStack.moves[i], buf));
    return out;
}

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (auto& m : v) s += (s.empty() ? "" : " ") + m;
    return s;
}

Move parse(const char* text) {
    Move m = 0;
    EXPECT_TRUE(textToMove(pos, moveStack, text, &m)) << text;
    return m;
}

// the record up to the history, which keeps stale entries behind the line
size_t fixedPart() { return offsetof(Position, moveHistory); }

}  // namespace

TEST(Setup, StartPosition) {
    ASSERT_TRUE(setStartPosition(pos));
    EXPECT_EQ(pos.sideToMove, WHITE);
    EXPECT_EQ(pos.castleRights, 15);
    EXPECT_EQ(pos.fenEpSquare, 0);
    for (int slot = 0; slot < 8; slot++) EXPECT_EQ(pos.pieceList[slot], 48 + slot);    // a2..h2
    for (int slot = 8; slot < 16; slot++) EXPECT_EQ(pos.pieceList[slot], 48 + slot);   // a1..h1
    for (int slot = 16; slot < 24; slot++) EXPECT_EQ(pos.pieceList[slot], slot - 16);  // a8..h8
    for (int slot = 24; slot < 32; slot++) EXPECT_EQ(pos.pieceList[slot], slot - 16);  // a7..h7
    EXPECT_EQ(pos.pstSum[WHITE], pos.pstSum[BLACK]);
    EXPECT_TRUE(positionIsOk(pos));
}

TEST(Setup, AcceptedAndRefusedTexts) {
    struct Case { const char* fen; int ok; int side; int rights; };
    const Case cases[] = {
        {"8/8/8/8/8/8/8/8 w - -", 0, 0, 0},                        // no kings
        {"4k3/8/8/8/8/8/8/4K3", 1, WHITE, 0},                      // board field alone
        {"4k3/8/8/8/8/8/8/4K3 x", 0, 0, 0},
        {"4k3/8/8/8/8/8/8/4K3 ww", 0, 0, 0},
        {"4k3/8/8/8/8/8/8/4K3 - KQ", 1, WHITE, 3},
        {"4k3/8/8/8/8/8/8/4K3 b kqK", 1, BLACK, 14},
        {"4k3/8/8/8/8/8/8/4K3 b kqKk", 0, 0, 0},                  // a right named twice
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkqKQkq -", 0, 0, 0},        // more than four rights
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq- -", 0, 0, 0},
        {"4k3/8/8/8/8/8/8/4K3 w KX", 0, 0, 0},
        {"r1bq1r1k/ppp2pp1/2nbp2p/6NQ/3P4/2PB4/P1P2PPP/R1B2RK1 b - - 0 12", 1, BLACK, 0},
        {"4k3/8/8/8/8/8/8/4KK2 w", 0, 0, 0},                       // two white kings
        {"4k3/8/8/8/8/8/8/4K3 w - e3", 0, 0, 0},                   // no pawn in front of it
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", 1, WHITE, 0},
        {"4k3/8/8/3pP3/8/8/8/4K3 b - d6", 0, 0, 0},                // wrong rank for the side
        {"4k3/8/8/3pP3/8/8/8/4K3 w - z9", 0, 0, 0},
        {"PPPPPPPP/PPPPPPPP/PPk5/8/8/8/8/4K3 w", 0, 0, 0},         // seventeen white pieces
        {"4k3/8/8/8/8/8/8/4K3/8 w", 0, 0, 0},                      // 72 squares
        {"4k3/8/8/8/8/8/8/4K2N1 w", 0, 0, 0},                      // a piece past h1
        {"4k38888884K3 w", 1, WHITE, 0},                           // rank structure is not tested
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1 extra words", 1, WHITE, 0},
        // the side not to move in check: its king could be taken
        {"4k3/4R3/8/8/8/8/8/4K3 w", 0, 0, 0},
        {"4k3/4R3/8/8/8/8/8/4K3 b", 1, BLACK, 0},
        {"4k3/3P4/8/8/8/8/8/4K3 w", 0, 0, 0},
        {"4k3/8/8/8/8/8/8/Q3K2r b", 0, 0, 0},
        {"8/8/8/3kK3/8/8/8/8 b", 0, 0, 0},                          // kings side by side
        {"4k3/8/8/8/8/8/8/R3K2r w", 1, WHITE, 0},                  // only the side to move in check
        // no pawn stands on the first or the last rank
        {"PPPPPPPP/8/8/4k3/8/8/8/4K3 w - -", 0, 0, 0},
        {"P3k3/8/8/8/8/8/8/4K3 w", 0, 0, 0},
        {"4k3/8/8/8/8/8/8/4K2p w", 0, 0, 0},
        {"4k3/8/8/8/8/8/8/p3K3 b", 0, 0, 0},
        {"4k3/P7/8/8/8/8/7p/4K3 w", 1, WHITE, 0},                  // one step from promoting
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(setStartPosition(pos));
        ASSERT_TRUE(playGameMove(pos, parse("e2e4")));
        EXPECT_EQ(setupFen(pos, c.fen), c.ok) << c.fen;
        if (c.ok) {
            EXPECT_EQ(pos.sideToMove, c.side) << c.fen;
            EXPECT_EQ(pos.castleRights, c.rights) << c.fen;
            EXPECT_EQ(pos.gameLength, 0) << c.fen;
            EXPECT_TRUE(positionIsOk(pos)) << c.fen;
        } else {
            EXPECT_EQ(pos.gameLength, 1) << c.fen;  // the previous position is untouched
            EXPECT_EQ(pos.board[36], PAWN) << c.fen;  // e4
        }
    }
    EXPECT_FALSE(setupFen(pos, nullptr));
    std::string longText = "4k3/8/8/8/8/8/8/4K3 w - - " + std::string(300, '0');
    EXPECT_FALSE(setupFen(pos, longText.c_str()));
    setStartPosition(pos);
}

TEST(Generation, StartPositionOrder) {
    setStartPosition(pos);
    EXPECT_EQ(joined(listText(generateMoves)),
              "a2a3 a2a4 b2b3 b2b4 c2c3 c2c4 d2d3 d2d4 e2e3 e2e4 f2f3 f2f4 g2g3 g2g4 h2h3 h2h4 "
              "b1a3 b1c3 g1f3 g1h3");
}

TEST(Generation, OrdersOfCapturesPromotionsAndCastling) {
    // en passant first (from the set-up text), then pawn captures, then pieces
    setupFen(pos, "4k3/8/8/2PpP3/8/8/8/R3K2R w KQ d6");
    auto moves = listText(generateMoves);
    EXPECT_EQ(moves[0], "e5d6");
    EXPECT_EQ(moves[1], "c5d6");
    EXPECT_EQ(moves[moves.size() - 2], "e1g1");
    EXPECT_EQ(moves.back(), "e1c1");
    // capture promotions before quiet promotions in the capture generator
    setupFen(pos, "r3k3/1P6/8/8/8/8/8/4K3 w");
    EXPECT_EQ(joined(listText(generateCaptures)), "b7a8q b7a8n b7b8q b7b8n");
    // a king next to an enemy piece: captures before quiet steps
    setupFen(pos, "4k3/8/8/8/8/8/3p4/4K3 w");
    EXPECT_EQ(listText(generateMoves)[0], "e1d2");
    // en passant only from the set-up text before any move, and never in the capture list
    setupFen(pos, "8/8/8/3pP3/8/8/8/k6K w - d6");
    EXPECT_EQ(listText(generateMoves)[0], "e5d6");
    EXPECT_EQ(joined(listText(generateCaptures)), "");
    ASSERT_TRUE(playGameMove(pos, parse("h1g1")));
    ASSERT_TRUE(playGameMove(pos, parse("a1b1")));
    EXPECT_NE(listText(generateMoves)[0], "e5d6");
    // the side to move can take the king: result 0 and an empty list
    setupFen(pos, "4k3/8/8/8/8/8/8/R3K3 w");
    pos.ply = 0;
    pos.castleRights = 0;
    // (set-up refuses such a position: a null move hands White the move)
    ASSERT_TRUE(setupFen(pos, "4k3/4R3/8/8/8/8/8/4K3 b"));
    makeMove(pos, 0);
    pos.ply = 0;
    EXPECT_EQ(generateMoves(pos, moveStack), 0);
    EXPECT_EQ(moveStack.start[1], moveStack.start[0]);
    EXPECT_EQ(generateCaptures(pos, moveStack), 0);
    setStartPosition(pos);
}

TEST(Generation, CastlingOfferedWithoutAttackTestButFilteredWhenLegal) {
    // f1 attacked by a bishop: generated, not legal
    setupFen(pos, "4k3/8/8/8/8/8/6b1/4K2R w K");
    EXPECT_EQ(listText(generateMoves).back(), "e1g1");
    EXPECT_EQ(joined(listText(generateLegalMoves)).find("e1g1"), std::string::npos);
    // only b1 attacked: long castling stays legal
    setupFen(pos, "4k3/8/8/8/8/n7/8/R3K3 w Q");
    EXPECT_NE(joined(listText(generateLegalMoves)).find("e1c1"), std::string::npos);
    // right without its rook: nothing
    setupFen(pos, "4k3/8/8/8/8/8/8/4K3 w KQ");
    EXPECT_EQ(joined(listText(generateMoves)).find("e1g1"), std::string::npos);
    setStartPosition(pos);
}

TEST(Legality, PinsEnPassantAndMate) {
    // the e-pawn's en passant capture would uncover the rook on the row
    setupFen(pos, "8/8/8/KPp4r/8/8/8/7k w - c6");
    EXPECT_EQ(joined(listText(generateLegalMoves)).find("b5c6"), std::string::npos);
    // checkmated: result 1 and an empty list
    setupFen(pos, "7k/6Q1/6K1/8/8/8/8/8 b");
    pos.ply = 0;
    EXPECT_EQ(generateLegalMoves(pos, moveStack), 1);
    EXPECT_EQ(moveStack.start[1], moveStack.start[0]);
    // rays see through nothing; pawns attack forwards only
    setupFen(pos, "k7/8/8/8/3P4/8/4R3/4R1K1 w");
    EXPECT_TRUE(isAttacked(pos, 44, WHITE));   // e3 by the front rook
    EXPECT_TRUE(isAttacked(pos, 26, WHITE));   // c5 by the d4 pawn
    EXPECT_TRUE(isAttacked(pos, 28, WHITE));   // e5 by the pawn and the rook
    EXPECT_FALSE(isAttacked(pos, 42, WHITE));  // c3 lies behind the pawn
    setupFen(pos, "4k3/8/8/8/4n3/8/4R3/4R1K1 w");
    EXPECT_TRUE(isAttacked(pos, 36, WHITE));   // e4: the knight itself is attacked
    EXPECT_FALSE(isAttacked(pos, 28, WHITE));  // e5: both rooks are blocked by the knight
    setStartPosition(pos);
}

TEST(MakeUnmake, EncodedWordsMatchTheirExamples) {
    setStartPosition(pos);
    EXPECT_EQ(parse("e2e4"), 0x1d24u);
    setupFen(pos, "r3k2r/8/8/8/8/8/8/R3K2R w KQkq");
    EXPECT_EQ(parse("e1g1"), 0x8006f3eu);
    EXPECT_EQ(parse("o-o-o"), 0x10006f3au);
    setupFen(pos, "r3k2r/8/8/8/8/8/8/R3K2R b KQkq");
    EXPECT_EQ(parse("o-o"), 0x8006106u);
    setupFen(pos, "3qk3/4P3/8/8/8/8/8/4K3 w");
    EXPECT_EQ(parse("e7d8"), 0xc0005303u);
    EXPECT_EQ(parse("e7d8n"), 0xc0002303u);
    setupFen(pos, "4k3/8/8/3pP3/8/8/8/4K3 w - d6");
    EXPECT_EQ(parse("e5d6"), 0x60001713u);
    setStartPosition(pos);
}

TEST(MakeUnmake, SpecialMovesUpdateEverything) {
    // castling moves the rook and clears both rights; unmake restores them
    setupFen(pos, "r3k2r/8/8/8/8/8/8/R3K2R w KQkq");
    Position before = pos;
    Move m = parse("e1g1");
    pos.ply = 0;
    makeMove(pos, m);
    EXPECT_EQ(pos.board[61], ROOK);
    EXPECT_EQ(pos.castleRights, 12);
    EXPECT_EQ(pos.listIndex[61], before.listIndex[63]);
    unmakeMove(pos, m);
    EXPECT_EQ(std::memcmp(&pos, &before, fixedPart()), 0);
    // capturing a rook on its corner takes the owner's right
    setupFen(pos, "r3k2r/8/8/8/8/8/6B1/R3K2R w KQkq");
    before = pos;
    m = parse("g2a8");
    makeMove(pos, m);
    EXPECT_EQ(pos.castleRights, 11);
    unmakeMove(pos, m);
    EXPECT_EQ(pos.castleRights, 15);
    // en passant removes the pawn behind the target square
    setupFen(pos, "4k3/8/8/3pP3/8/8/8/4K3 w - d6");
    before = pos;
    m = parse("e5d6");
    makeMove(pos, m);
    EXPECT_EQ(pos.board[27], NONE);
    EXPECT_EQ(pos.undoHistory[0].captureSquare, 27);
    unmakeMove(pos, m);
    EXPECT_EQ(std::memcmp(&pos, &before, fixedPart()), 0);
    // a knight promotion with capture stays in the pawn's slot
    setupFen(pos, "3qk3/4P3/8/8/8/8/8/4K3 w");
    before = pos;
    m = parse("e7d8n");
    makeMove(pos, m);
    EXPECT_EQ(pos.board[3], KNIGHT);
    EXPECT_EQ(pos.listIndex[3], before.listIndex[12]);
    EXPECT_EQ(pos.pieceCount[WHITE][PAWN], 0);
    EXPECT_EQ(pos.pawnFileCount[WHITE][4], 0);
    unmakeMove(pos, m);
    EXPECT_EQ(std::memcmp(&pos, &before, fixedPart()), 0);
    // two null moves cancel in the key
    HashKey key = pos.hashKey;
    makeMove(pos, 0);
    EXPECT_EQ(pos.hashKey, key ^ NullMoveKey);
    makeMove(pos, 0);
    EXPECT_EQ(pos.hashKey, key);
    unmakeMove(pos, 0);
    unmakeMove(pos, 0);
    EXPECT_EQ(pos.ply, 0);
    setStartPosition(pos);
}

TEST(MakeUnmake, RandomLinesRestoreEveryFieldAndKeepTheirPredictedKeys) {
    const char* fens[] = {
        START_FEN,
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -",
        "4k3/P6p/8/8/8/8/p6P/4K3 w",   // pawns of both sides at the edges, a step from promoting
    };
    std::mt19937 rng(7);
    for (const char* fen : fens) {
        for (int line = 0; line < 40; line++) {
            ASSERT_TRUE(setupFen(pos, fen));
            Position before = pos;
            pos.ply = 0;
            std::vector<Move> made;
            for (int step = 0; step < 30; step++) {
                if (!generateMoves(pos, moveStack) || moveStack.start[pos.ply + 1] == moveStack.start[pos.ply]) break;
                int n = moveStack.start[pos.ply + 1] - moveStack.start[pos.ply];
                Move m = (rng() % 8 == 0) ? 0 : moveStack.moves[moveStack.start[pos.ply] + int(rng() % unsigned(n))];
                if ((m & (CASTLE_SHORT | CASTLE_LONG)) && !castleIsLegal(pos, m)) continue;
                // the search prefetches with the key a move will give
                HashKey predicted = m ? keyAfterMove(pos, m) : pos.hashKey ^ NullMoveKey;
                makeMove(pos, m);
                made.push_back(m);
                ASSERT_TRUE(positionIsOk(pos)) << fen;
                ASSERT_EQ(pos.hashKey, predicted) << fen << " move " << std::hex << m;
            }
            while (!made.empty()) {
                unmakeMove(pos, made.back());
                made.pop_back();
            }
            EXPECT_EQ(pos.ply, 0);
            EXPECT_EQ(std::memcmp(&pos, &before, fixedPart()), 0) << fen;
            EXPECT_EQ(std::memcmp(pos.undoHistory, before.undoHistory, sizeof pos.undoHistory), 0);
        }
    }
    setStartPosition(pos);
}

TEST(MoveText, ReadingAndWriting) {
    struct Case { const char* fen; const char* text; const char* result; };
    const Case cases[] = {
        {START_FEN, "e2e4", "e2e4"},
        {START_FEN, "E2E4", nullptr},
        {START_FEN, "e2e5", nullptr},
        {START_FEN, "e2e4+", "e2e4"},
        {START_FEN, "e2", nullptr},
        {START_FEN, "", nullptr},
        {"4k3/1P6/8/8/8/8/8/4K3 w", "b7b8", "b7b8q"},
        {"4k3/1P6/8/8/8/8/8/4K3 w", "b7b8Q", "b7b8q"},
        {"4k3/1P6/8/8/8/8/8/4K3 w", "b7b8x", "b7b8q"},
        {"4k3/1P6/8/8/8/8/8/4K3 w", "b7b8N", "b7b8n"},
        {"4k3/1P6/8/8/8/8/8/4K3 w", "b7b8r", "b7b8r"},
        {"4k3/1P6/8/8/8/8/8/4K3 w", "b7b8b", "b7b8b"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq", "o-o", "e1g1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq", "o-o-o", "e8c8"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq", "O-O", nullptr},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq", "0-0", nullptr},
        {"r3k2r/8/8/8/8/8/8/R3K2R w kq", "o-o", nullptr},       // right gone
        {"r3k2r/8/8/8/8/8/5r2/R3K2R w KQkq", "o-o", nullptr},   // in check
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(setupFen(pos, c.fen));
        Move m = 12345;
        char buf[8];
        int ok = textToMove(pos, moveStack, c.text, &m);
        EXPECT_EQ(ok, c.result != nullptr) << c.fen << " " << c.text;
        if (c.result) EXPECT_STREQ(moveToText(m, buf), c.result) << c.text;
        else EXPECT_EQ(m, 12345u) << c.text;
    }
    setStartPosition(pos);
}

TEST(GameHistory, LimitAndTakeBack) {
    setStartPosition(pos);
    const char* shuffle[4] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    for (int i = 0; i < MAX_GAME_MOVES; i++) ASSERT_TRUE(playGameMove(pos, parse(shuffle[i % 4])));
    Position full = pos;
    EXPECT_EQ(playGameMove(pos, parse("e2e4")), 0);
    EXPECT_EQ(std::memcmp(&pos, &full, fixedPart()), 0);
    EXPECT_EQ(std::memcmp(pos.moveHistory, full.moveHistory, MAX_GAME_MOVES * sizeof(Move)), 0);
    EXPECT_EQ(pos.gameLength, MAX_GAME_MOVES);
    ASSERT_TRUE(takeBackGameMove(pos));
    ASSERT_TRUE(takeBackGameMove(pos));
    EXPECT_EQ(pos.gameLength, 398);
    ASSERT_TRUE(playGameMove(pos, parse("f3g1")));
    EXPECT_EQ(pos.gameLength, 399);
    EXPECT_TRUE(positionIsOk(pos));
    setStartPosition(pos);
    EXPECT_FALSE(takeBackGameMove(pos));
}

// The reference walk's own tables, by 0x88 difference + 119: the types that
// attack along it, and the unit step from the target towards the attacker.
struct X88Tables {
    int attackMask[239] = {};
    int rayStep[239] = {};
    X88Tables() {
        for (int t = KNIGHT; t <= KING; t++) {
            bool slider = t == BISHOP || t == ROOK || t == QUEEN;
            for (int i = RayFirst[t]; i <= RayLast[t]; i++) {
                int d = RayOffsets[i];
                attackMask[d + 119] |= 1 << t;
                if (t == BISHOP) attackMask[d + 119] |= 1 << PAWN;
                if (!slider) continue;
                for (int k = 1; k <= 7; k++) {
                    attackMask[k * d + 119] |= 1 << t;
                    rayStep[k * d + 119] = d;
                }
            }
        }
    }
};
static const X88Tables x88;

TEST(Legality, ReferenceTablesExamples) {
    EXPECT_EQ(x88.attackMask[119], 0);
    EXPECT_EQ(x88.attackMask[119 - 17], (1 << PAWN) | (1 << BISHOP) | (1 << QUEEN) | (1 << KING));
    EXPECT_EQ(x88.attackMask[119 + 33], 1 << KNIGHT);
    EXPECT_EQ(x88.attackMask[119 + 7 * 16], (1 << ROOK) | (1 << QUEEN));
    EXPECT_EQ(x88.rayStep[119 + 7 * 16], 16);
    EXPECT_EQ(x88.rayStep[119 - 3 * 15], -15);
}

// Whether the piece on `from` reaches target, by the 0x88 walk along the
// step between them (index: their 0x88 difference + 119).
static int pieceReaches(int type, int by, int from, int target, int index) {
    switch (type) {
    case BISHOP:
    case ROOK:
    case QUEEN: {
        int d = x88.rayStep[index];
        int fromX = toX88(from);
        for (int x = toX88(target) + d; !offBoard(x); x += d) {
            if (x == fromX) return 1;
            if (pos.color[fromX88(x)] != NO_COLOR) return 0;
        }
        return 0;
    }
    case PAWN:
        // the table marks all four diagonal steps; a pawn attacks only forwards
        return by == WHITE ? squareRow(from) > squareRow(target) : squareRow(from) < squareRow(target);
    default:
        return 1;
    }
}

// The attack test sieves candidates by square sets and tests the squares
// between; it must give the answer of the plain walk over the side's pieces
// on every square.
static int attackedBySlotWalk(int target, int by) {
    for (int slot = pos.listFirst[by]; slot <= pos.listLast[by]; slot++) {
        int q = pos.pieceList[slot];
        if (q < 0) continue;
        int t = pos.board[q], index = toX88(q) - toX88(target) + 119;
        if ((x88.attackMask[index] & (1 << t)) && pieceReaches(t, by, q, target, index)) return 1;
    }
    return 0;
}

TEST(Legality, IsAttackedMatchesTheSlotWalkEverywhere) {
    const char* fens[] = {
        START_FEN,
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
        "4k3/8/2p5/3r4/8/8/3R4/3QK3 w - -",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -",
        "4k3/P6p/8/8/8/8/p6P/4K3 w",   // pawns of both sides at the edges, a step from promoting
    };
    for (const char* fen : fens) {
        ASSERT_TRUE(setupFen(pos, fen));
        for (int by = WHITE; by <= BLACK; by++)
            for (int sq = 0; sq < 64; sq++)
                EXPECT_EQ(isAttacked(pos, sq, by), attackedBySlotWalk(sq, by)) << fen << " square " << sq << " by " << by;
    }
    setStartPosition(pos);
}
