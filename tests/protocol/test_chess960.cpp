// Fischer random games through the binary: WinBoard's variant, its wait for
// the setboard, castling read and written as O-O / O-O-O and the return to
// standard chess at "new"; UCI_Chess960 with the king taking its rook; no
// book move, nothing learned and no game record in such a game.
#include <gtest/gtest.h>

#include <string>

#include "support/engine_process.h"

namespace {

// Mate in one by long castling: the a1 rook jumps the b1 king to d1, which
// no plain rook move can reach.
const char CastleMate[] = "2rkr3/2p1p3/8/8/8/8/8/RK6 w Q - 0 1";
const char BothWings[] = "1r3k1r/pppppppp/8/8/8/8/PPPPPPPP/1R3K1R w KQkq - 0 1";

const char XboardStart[] = "xboard\nprotover 2\n";

TEST(Chess960Binary, WinBoardCastlesWithLetters) {
    EngineFolder f;
    EngineRun run = runEngineProcess(
        f, std::string(XboardStart) + "new\nvariant fischerandom\nsetboard " + CastleMate + "\nsd 2\ngo\nquit\n");
    EXPECT_NE(run.out.find("\nmove O-O-O\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("1-0 {White mates}"), std::string::npos) << run.out;
    // a Shredder-FEN right makes the position Fischer random without the variant
    run = runEngineProcess(f, std::string(XboardStart) + "new\nsetboard 2rkr3/2p1p3/8/8/8/8/8/RK6 w A - 0 1\nsd 2\ngo\nquit\n");
    EXPECT_NE(run.out.find("\nmove O-O-O\n"), std::string::npos) << run.out;
}

TEST(Chess960Binary, WinBoardReadsCastlingAndNewIsStandardAgain) {
    EngineFolder f;
    // after both castlings the kings stand on g1 and g8, their rooks on f1 and f8,
    // so g1h1 and g8h8 are king steps; the king-takes-rook form is read too
    std::string input = std::string(XboardStart) + "new\nvariant fischerandom\nsetboard " + BothWings +
                        "\nforce\nO-O\nusermove O-O\ng1h1\ng8h8\nundo\nundo\nundo\nundo\nf1b1\nf8b8\n"
                        "new\nsd 1\ne2e4\nquit\n";
    EngineRun run = runEngineProcess(f, input);
    EXPECT_EQ(run.out.find("Illegal move"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "") << run.err;
    // "new" is standard chess at once: the engine answers e2e4
    EXPECT_NE(run.out.find("\nmove "), std::string::npos) << run.out;
}

// "white" and "black" set the position up again: an inner rook's right
// stays with its rook, in either variant.
TEST(Chess960Binary, SideSwitchKeepsTheRookFiles) {
    EngineFolder f;
    for (const char* variant : {"", "variant fischerandom\n"}) {
        std::string input = std::string(XboardStart) + "new\n" + variant +
                            "setboard 4k3/8/8/8/8/8/8/R1R1K1R1 w GC - 0 1\nblack\nwhite\nforce\nO-O-O\nquit\n";
        EngineRun run = runEngineProcess(f, input);
        EXPECT_EQ(run.out.find("Illegal move"), std::string::npos) << variant << run.out;
        EXPECT_EQ(run.out.find("Error"), std::string::npos) << variant << run.out;
    }
}

TEST(Chess960Binary, UciCastlesAsTheKingTakingItsRook) {
    EngineFolder f;
    EngineRun run = runEngineProcess(f, std::string("uci\nsetoption name UCI_Chess960 value true\nposition fen ") +
                                            CastleMate + "\ngo depth 2\nposition fen " + BothWings +
                                            " moves f1h1 f8b8\ngo depth 1\nquit\n");
    EXPECT_NE(run.out.find("bestmove b1a1\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("illegal move"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("bestmove 0000"), std::string::npos) << run.out;
    // a value it cannot read is refused
    run = runEngineProcess(f, "uci\nsetoption name UCI_Chess960 value maybe\nquit\n");
    EXPECT_NE(run.out.find("info string UCI_Chess960 must be true or false\n"), std::string::npos) << run.out;
}

// The learn file holds what the table held: the book's positions, and one
// more for every searched standard root. A Fischer random search adds none.
TEST(Chess960Binary, NoBookNoLearningNoGameRecord) {
    const std::string book = "e2e4 e7e5\nd2d4 d7d5\n";
    EngineFolder bookOnly, fischer, standard;
    for (const EngineFolder* f : {&bookOnly, &fischer, &standard}) f->write("zorvik.boo", book);
    runEngineProcess(bookOnly, "uci\nquit\n");
    std::string fischerGoes = "uci\nsetoption name UCI_Chess960 value true\n";
    for (int i = 0; i < 6; i++) fischerGoes += "position startpos\ngo depth 2\n";
    EngineRun run = runEngineProcess(fischer, fischerGoes + "position startpos moves e2e4\nquit\n");
    EXPECT_EQ(run.out.find("book move"), std::string::npos) << run.out;
    runEngineProcess(standard, "uci\nsetoption name OwnBook value false\nposition startpos\ngo depth 2\n"
                               "position startpos moves e2e4\nquit\n");
    ASSERT_TRUE(bookOnly.exists("zorvik.lrn"));
    EXPECT_EQ(fischer.read("zorvik.lrn"), bookOnly.read("zorvik.lrn"));
    EXPECT_GT(standard.read("zorvik.lrn").size(), bookOnly.read("zorvik.lrn").size());
    EXPECT_FALSE(fischer.exists("zorvik_games.pgn") && fischer.read("zorvik_games.pgn").find("e2e4") != std::string::npos);
    EXPECT_NE(standard.read("zorvik_games.pgn").find("e2e4"), std::string::npos);
}

}  // namespace
