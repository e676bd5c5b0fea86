// numbers.h: the one reader of whole numbers on the tools' command lines.
#pragma once

// includes

#include <cstdlib>

// functions

// True, with the value in *out, when text is a whole number from least to
// most with nothing after its digits.
inline bool readWholeNumber(const char* text, long least, long most, long* out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end != 0 || v < least || v > most) return false;
    *out = v;
    return true;
}
