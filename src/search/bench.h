// bench.h: the `bench` command: a fixed-depth search signature.
#pragma once

// functions

extern int benchCommand(int argc, char** argv);
