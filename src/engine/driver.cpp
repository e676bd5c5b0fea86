// driver.cpp: placeholder until the protocol driver lands.
#include "engine/driver.h"

void runEngine(const char*) {}
