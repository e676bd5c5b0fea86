// wboptions.h: the engine's settings in the WinBoard protocol: the option
// features the interface's settings dialog is built from, and the "option"
// command that changes them.
#pragma once

// includes

#include <string>

#include "engine/settings.h"

// functions

// A "feature option=..." line per setting, with its current value.
extern void printOptionFeatures(const Settings& settings);
// "option NAME=VALUE" (a button: "option NAME"), given the text after the
// command word; the name may hold blanks. A refusal is told with an
// "Error (...)" line, and nothing changes.
extern void winboardOption(Settings& settings, const std::string& text);
