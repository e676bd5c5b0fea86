// gamerecord.h: the game record appended at shutdown.
#pragma once

// includes

#include "engine/files.h"
#include "engine/game.h"

// functions

// Appends the game to the game record when it began at the standard start
// text, at the record's path of files. 0 when the record could not be
// written (errno tells why), else 1.
extern int writeGameRecord(const GameRecord& game, const FilePaths& files);
