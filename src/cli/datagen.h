// datagen.h: `zorvik datagen`, fast games of the engine against itself
// that write positions with the game's result, the data the weight fit
// (`zorvik tune`) reads.
#pragma once

// functions

// zorvik datagen --games N --nodes K --out FILE [--threads T] [--seed S]
//                [--openings FILE] [--positions P] [--search modern|classic]
// argv0 is how the program was started: with several threads it starts
// copies of itself, one per thread.
extern int datagenCommand(int argc, char** argv, const char* argv0);
