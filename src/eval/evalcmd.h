// evalcmd.h: the `eval` and `evalbench` command-line tools.
#pragma once

// functions

extern int evalCommand(int argc, char** argv);      // zorvik eval FEN...
extern int evalBenchCommand(int argc, char** argv); // zorvik evalbench
