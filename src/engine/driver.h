// driver.h: start-up, the command loop and shutdown.
#pragma once

// functions

extern void runEngine(const char* programDir);
