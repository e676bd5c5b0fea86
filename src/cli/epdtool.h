// epdtool.h: `zorvik epd`, which searches the positions of an EPD test suite
// and counts those where the engine finds the best move (bm) or avoids the
// move to avoid (am).
#pragma once

// constants

constexpr double EPD_DEFAULT_SECONDS = 1.0;   // time per position when no limit is named

// functions

// zorvik epd FILE [--time S | --depth D | --nodes N]
extern int epdCommand(int argc, char** argv);
