// bookfile.h: reading the opening book file into the position table.
#pragma once

// functions

extern void loadBook(const char* path);
