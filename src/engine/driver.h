// driver.h: start-up and shutdown around the command loop.
#pragma once

// functions

// Start-up, the command loop, shutdown; dir is the folder of the executable
// (with its separator, or "" for the working directory).
extern void runEngine(const char* dir);
