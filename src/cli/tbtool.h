// tbtool.h: the developer's tablebase probe of the command line.
#pragma once

// functions

// zorvik tbprobe PATH FEN: the tables' result, distance to zero and the
// moves that win, draw and lose, in the form fathom's prober prints them.
extern int tbprobeCommand(int argc, char** argv);
