// main.cpp: process entry. With no arguments the program is the engine (an
// interface never passes any); --help and --version answer and end, perft,
// eval, evalbench, bench and tbprobe are developer tools; book, epd and learn the
// owner's tools.
#include <cstring>
#include <string>

#include "board/platform.h"
#include "protocol/driver.h"
#include "engine/files.h"
#include "cli/booktool.h"
#include "cli/epdtool.h"
#include "cli/learntool.h"
#include "cli/tbtool.h"
#include "cli/tools.h"
#include "cli/tunetool.h"
#include "cli/datagen.h"

int main(int argc, char** argv) {
    if (argc > 1) {
        if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
            printUsage();
            return 0;
        }
        if (std::strcmp(argv[1], "--version") == 0) {
            printVersion();
            return 0;
        }
        if (std::strcmp(argv[1], "perft") == 0) return perftCommand(argc - 2, argv + 2);
        if (std::strcmp(argv[1], "eval") == 0) return evalCommand(argc - 2, argv + 2);
        if (std::strcmp(argv[1], "evalbench") == 0) return evalBenchCommand(argc - 2, argv + 2);
        if (std::strcmp(argv[1], "bench") == 0) return benchCommand(argc - 2, argv + 2);
        if (std::strcmp(argv[1], "book") == 0) return bookCommand(argc - 2, argv + 2);
        if (std::strcmp(argv[1], "epd") == 0) return epdCommand(argc - 2, argv + 2);
        if (std::strcmp(argv[1], "tune") == 0) return tuneCommand(argc - 2, argv + 2);
        if (std::strcmp(argv[1], "datagen") == 0) return datagenCommand(argc - 2, argv + 2, argv[0]);
        if (std::strcmp(argv[1], "tbprobe") == 0) return tbprobeCommand(argc - 2, argv + 2);
    }
    // the folder of the executable, where its files live
    std::string dir = deriveProgramDir(executablePath(argc > 0 ? argv[0] : "").c_str());
    if (argc > 1 && std::strcmp(argv[1], "learn") == 0) return learnCommand(argc - 2, argv + 2, dir.c_str());
    runEngine(dir.c_str());
    endProcess(0);
}
