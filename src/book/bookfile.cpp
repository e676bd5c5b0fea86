// bookfile.cpp: placeholder until the book reader lands.
#include "book/bookfile.h"

void loadBook(const char*) {}
