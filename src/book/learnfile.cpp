// learnfile.cpp: placeholder until the learn file lands.
#include "book/learnfile.h"

int loadLearnFile(const char*) { return 0; }
int saveLearnFile(const char*) { return 0; }
