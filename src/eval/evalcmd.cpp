// evalcmd.cpp: placeholder tools until the evaluation lands.
#include "eval/evalcmd.h"

#include <cstdio>

int evalCommand(int, char**) { std::fprintf(stderr, "eval: not built yet\n"); return 1; }
int evalBenchCommand(int, char**) { std::fprintf(stderr, "evalbench: not built yet\n"); return 1; }
