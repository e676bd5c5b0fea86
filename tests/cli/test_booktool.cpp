// zorvik book build and book check through the real binary: the exact book
// of a small collection (plain and --winners), the summary, an existing file
// left alone without --force, the options refused, books checked with the
// engine's own error notes, and the moves the reader reads of each game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cli/tool_run.h"

namespace {

const std::string Games = std::string(ZORVIK_SOURCE_DIR) + "/tests/cli/book/games.pgn";

// Six games count here. Both e2e4 e7e5 games share four plies, then split into f1b5 and f1c4, each
// played once, so that line stops at b8c6. The two c7c5 games agree for all 6 plies and give a
// full line. After d2d4 the replies d7d5 and g8f6 have one game each, which leaves d2d4 alone.
const char* const PlainBook =
    "# zorvik opening book, built from games.pgn: up to 6 plies, moves played in at least 2 games\n"
    "e2e4 e7e5 g1f3 b8c6\n"
    "e2e4 c7c5 g1f3 d7d6 d2d4 c5d4\n"
    "d2d4\n";

// The counts add up: 8 read = 6 used + 1 bad + 1 set-up. Lines written are book lines without the
// header.
const char* const Summary =
    "games read: 8\ngames used: 6\nbad games skipped: 1\nset-up games skipped: 1\nlines written: 3\n";

// With --out the summary goes to standard output and the note on the bad game to the error stream;
// a skipped game does not change exit status 0.
TEST(BookBuild, WritesTheBookOfTheCollection) {
    EngineFolder folder;
    ToolRun run = runTool(folder, "book build " + Games + " --plies 6 --out " + folder.path("out.boo"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(folder.read("out.boo"), PlainBook);
    EXPECT_EQ(run.out, Summary);
    EXPECT_NE(run.err.find("bad game at line 21 skipped: move 2 (w): Qxd5"), std::string::npos) << run.err;

    // the built book loads without a single error line
    ToolRun check = runTool(folder, "book check " + folder.path("out.boo"));
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out.find("# error"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("\nerror lines: 0\n"), std::string::npos) << check.out;
}

// A line ends on a move of a side that won. After e2e4 c7c5 g1f3 the reply d7d6 is dropped
// although ply 4 is within the limit, while c7c5 stays because it leads to g1f3. Without --out the
// book itself takes standard output, so the summary is looked for on the error stream.
TEST(BookBuild, WinnersKeepTheWinningSidesMoves) {
    EngineFolder folder;
    ToolRun run = runTool(folder, "book build " + Games + " --plies 4 --min-games 1 --winners");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "# zorvik opening book, built from games.pgn: up to 4 plies, moves played in at least 1 won games\n"
              "e2e4 e7e5 g1f3 b8c6\n"
              "e2e4 c7c5 g1f3\n"
              "d2d4 g8f6 c2c4 e7e6\n"
              "d2d4 d7d5 c2c4\n");
    EXPECT_NE(run.err.find("lines written: 4\n"), std::string::npos) << run.err;
}

// The refused run must leave the old bytes untouched as well as exit with 1; the same arguments
// plus --force then give the full book.
TEST(BookBuild, AnExistingFileIsOverwrittenOnlyWithForce) {
    EngineFolder folder;
    folder.write("out.boo", "mine\n");
    std::string args = "book build " + Games + " --plies 6 --out " + folder.path("out.boo");
    ToolRun refused = runTool(folder, args);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(folder.read("out.boo"), "mine\n");
    EXPECT_EQ(runTool(folder, args + " --force").status, 0);
    EXPECT_EQ(folder.read("out.boo"), PlainBook);
}

// --force replaces an old book in place (its mode kept), never the games
// the book is made of, by whatever name
TEST(BookBuild, ForceNeverReplacesTheGames) {
    EngineFolder folder;
    std::ifstream in(Games, std::ios::binary);
    std::string games((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    folder.write("games.pgn", games);
    // The link's target is relative to the folder the link stands in, so it reaches the copy
    // written above and not a file in the working directory.
    std::filesystem::create_symlink("games.pgn", folder.path("link.pgn"));
    // A hard link is a second name for the same file with no link to follow, so comparing paths,
    // even resolved ones, would not recognise it.
    std::filesystem::create_hard_link(folder.path("games.pgn"), folder.path("hard.pgn"));
    for (const char* out : {"games.pgn", "./games.pgn", "link.pgn", "hard.pgn"}) {
        ToolRun run = runTool(folder, "book build " + folder.path("games.pgn") + " --force --out " + folder.path(out));
        EXPECT_EQ(run.status, 1) << out;
        EXPECT_NE(run.err.find("is the games file"), std::string::npos) << out << run.err;
        EXPECT_EQ(folder.read("games.pgn"), games) << out;
    }
    folder.write("old.boo", "e2e4\n");
    // The mode is octal and gives others no access, so a replacement file created with the common
    // default 0644 would show in the check below.
    std::filesystem::permissions(folder.path("old.boo"), std::filesystem::perms(0640));
    EXPECT_EQ(runTool(folder, "book build " + Games + " --plies 6 --force --out " + folder.path("old.boo")).status, 0);
    EXPECT_EQ(folder.read("old.boo"), PlainBook);
    EXPECT_EQ(std::filesystem::status(folder.path("old.boo")).permissions() & std::filesystem::perms::mask,
              std::filesystem::perms(0640));
}

// no game to build from: no book of only a header, exit 1 with the reason
TEST(BookBuild, NoUsableGameWritesNothing) {
    EngineFolder folder;
    // Four ways to have nothing usable: an empty file, bytes that are no game, a game with an
    // illegal king move, and a legal game that starts from a set-up position, which the build
    // skips.
    const char* files[] = {"", "\x01\x02 garbage \xff\n", "[Event \"x\"]\n\n1. e4 e5 2. Ke3 *\n",
                           "[FEN \"4k3/8/8/8/8/8/8/4K3 w - - 0 1\"]\n\n1. Kd2 *\n"};
    for (const char* text : files) {
        folder.write("games.pgn", text);
        ToolRun run = runTool(folder, "book build " + folder.path("games.pgn") + " --out " + folder.path("out.boo"));
        EXPECT_EQ(run.status, 1) << text;
        EXPECT_NE(run.err.find("games.pgn holds no game to build a book from; nothing written"), std::string::npos)
            << run.err;
        EXPECT_FALSE(folder.exists("out.boo")) << text;
    }
}

// Exit 2 stands for a command line that is wrong in itself, exit 1 for a well-formed one whose
// file is missing or is a folder.
TEST(BookBuild, OptionsRefusedAndHelp) {
    EngineFolder folder;
    const char* refused[] = {"book build", "book build x.pgn --plies 0", "book build x.pgn --plies",
                             "book build x.pgn --min-games 0", "book build x.pgn --bogus", "book", "book what",
                             "book check", "book check a b", "book moves"};
    for (const char* args : refused) EXPECT_EQ(runTool(folder, args).status, 2) << args;
    EXPECT_EQ(runTool(folder, "book build " + folder.path("none.pgn")).status, 1);
    EXPECT_EQ(runTool(folder, "book build " + folder.dir).status, 1);
    EXPECT_EQ(runTool(folder, "book moves " + folder.dir).status, 1);
    for (const char* args : {"book build --help", "book check --help", "book moves --help", "book --help"}) {
        ToolRun help = runTool(folder, args);
        EXPECT_EQ(help.status, 0) << args;
        // rfind with start 0 can match only at the very beginning, so this checks that the help
        // opens with the usage line.
        EXPECT_EQ(help.out.rfind("usage: zorvik book ", 0), 0u) << args << help.out;
    }
}

// the set-up game is read from its position; the bad one is named
TEST(BookMoves, PrintsWhatTheReaderReadsOfEachGame) {
    EngineFolder folder;
    ToolRun run = runTool(folder, "book moves " + Games);
    EXPECT_EQ(run.status, 0);
    // The bad game keeps its place in the order as a "#" line, and the set-up game begins with
    // Black's e7e5. Only moves and such notes are on standard output; the count goes to the error
    // stream.
    EXPECT_EQ(run.out,
              "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6\n"
              "e2e4 e7e5 g1f3 b8c6 f1c4 f8c5\n"
              "e2e4 c7c5 g1f3 d7d6 d2d4 c5d4\n"
              "e2e4 c7c5 g1f3 d7d6 d2d4 c5d4\n"
              "d2d4 d7d5 c2c4 e7e6\n"
              "# bad game at line 21: move 2 (w): Qxd5\n"
              "e7e5 g1f3 b8c6\n"
              "d2d4 g8f6 c2c4 e7e6\n");
    EXPECT_EQ(run.err, "games read: 8\n");
}

TEST(BookCheck, ReportsTheEnginesErrorLines) {
    EngineFolder folder;
    // e2e5 is an illegal reply and Nf3 is not in the from-to form. The g1f3 after e2e5 brings no
    // error of its own: a line is given up at its first bad word, hence 2 errors in all.
    folder.write("bad.boo", "# a comment\ne2e4 e7e5\ne2e4 e2e5 g1f3\n\ne2e4 Nf3\nd2d4 d7d5\n");
    ToolRun run = runTool(folder, "book check " + folder.path("bad.boo"));
    EXPECT_EQ(run.status, 1);
    // the lines of the file, the comment and the blank line counted
    EXPECT_NE(run.out.find("\n# error: line 3, lexem e2e5\n# error: line 5, lexem Nf3\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\nerror lines: 2\n"), std::string::npos) << run.out;
    EXPECT_EQ(runTool(folder, "book check " + folder.path("none.boo")).status, 1);
}

// what the engine's load refuses or calls an error, the check does too
TEST(BookCheck, FoldersAndBytesThatAreNoText) {
    EngineFolder folder;
    ToolRun dir = runTool(folder, "book check " + folder.dir);
    EXPECT_EQ(dir.status, 1);
    EXPECT_NE(dir.out.find("# ... error: not a regular file"), std::string::npos) << dir.out;
    // The length 21 is given because a string made from the bare literal would end at the zero
    // byte. It counts 5 + 5 bytes for the first two lines and 11 for the third, its zero byte and
    // newline included; change it together with the text.
    folder.write("nul.boo", std::string("e2e4\n# ok\nd2d4\0 d7d5\n", 21));
    ToolRun nul = runTool(folder, "book check " + folder.path("nul.boo"));
    EXPECT_EQ(nul.status, 1);
    EXPECT_NE(nul.out.find("\n# error: line 3, byte 0x00 is no text\n"), std::string::npos) << nul.out;
    EXPECT_NE(nul.out.find("\nerror lines: 1\n"), std::string::npos) << nul.out;
    // and the engine, starting without a learn file, says it as it loads
    folder.write("zorvik.boo", std::string("e2e4\n# ok\nd2d4\0 d7d5\n", 21));
    EngineRun run = runEngineProcess(folder, "quit\n");
    EXPECT_NE(run.out.find("\n# error: line 3, byte 0x00 is no text\n"), std::string::npos) << run.out;
}

TEST(BookCheck, TheShippedBookHasNoErrorLines) {
    EngineFolder folder;
    ToolRun run = runTool(folder, std::string("book check ") + ZORVIK_SOURCE_DIR + "/book/zorvik.boo");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("\nerror lines: 0\n"), std::string::npos) << run.out;
}

}  // namespace
