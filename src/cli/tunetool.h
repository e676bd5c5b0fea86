// tunetool.h: `zorvik tune`, the command line of the weight fit.
#pragma once

// functions

// zorvik tune DATA --out FILE [--threads N] [--epochs N] [--passes N]
//             [--rate R] [--groups G,G...]
extern int tuneCommand(int argc, char** argv);
