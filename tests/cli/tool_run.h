// tool_run.h: runs a tool of the real binary (zorvik ARGS) and collects its
// standard output, standard error and exit status.
#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "support/engine_process.h"

struct ToolRun {
    std::string out, err;
    int status;
};

// Runs `zorvik ARGS` with its standard error into a file of the folder.
inline ToolRun runTool(const EngineFolder& folder, const std::string& args) {
    std::string errFile = folder.path("stderr.txt");
    std::string command = std::string(ZORVIK_BINARY) + " " + args + " 2>" + errFile;
    ToolRun run{"", "", -1};
    FILE* p = popen(command.c_str(), "r");
    if (!p) return run;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) run.out += buf;
    int status = pclose(p);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = folder.read("stderr.txt");
    return run;
}

