// bench.cpp: placeholder until the search lands.
#include "search/bench.h"

#include <cstdio>

int benchCommand(int, char**) { std::fprintf(stderr, "bench: not built yet\n"); return 1; }
