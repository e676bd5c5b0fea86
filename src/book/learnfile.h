// learnfile.h: the binary learn file that carries the position table across runs.
#pragma once

// functions

extern int loadLearnFile(const char* path);
extern int saveLearnFile(const char* path);
